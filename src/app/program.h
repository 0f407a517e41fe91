#pragma once

#include "navigator.h"
#include "recovery_keeper.h"
#include "reports/ui/printer_sink.h"
#include "widgets/prompts.h"

#include <QApplication>

#include <optional>

class QSettings;
namespace inputmethod {
struct Environment;
}

// Once at start, when the input method the environment asks for cannot be
// loaded: says which work and how to switch, unless told 今後表示しない for
// that input method before (kept in `settings`). True when it said so.
bool adviseOnInputMethod(Prompts& prompts, const inputmethod::Environment& environment,
                         QSettings& settings);

// The whole program: the application object, the one project, the real
// dialogs, the screens and the recovery copy. main() makes one and runs it.
struct Program {
    // Made before the application object: the process environment Qt starts in.
    struct Environment {
        Environment();
    } environment;
    QApplication app;
    Project project;
    PrinterSetup printers; // the user's choice of printer, kept between sessions
    QtPrompts prompts{[this](const QString& pdfPath) { return printers.sink(pdfPath); },
                      [this](QWidget* parent) { return printers.ask(parent); }};
    Navigator navigator{project, prompts};
    RecoveryStore recovery{RecoveryStore::defaultFolder()};
    RecoveryKeeper keeper{project, recovery};

    // The command line: `norda [FILE]`, FILE a job file to open once the title
    // screen is left.
    Program(int& argc, char** argv);
    int run(); // shows the title screen and runs until the program ends

    // `norda --help` and `norda --version`: printed, and the exit code, with no
    // application object made (so without a display); nothing for other
    // command lines.
    static std::optional<int> answerWithoutWindow(int argc, char** argv);
    static QString helpText();
};
