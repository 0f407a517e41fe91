#pragma once

#include "navigator.h"
#include "recovery_keeper.h"
#include "reports/ui/printer_sink.h"
#include "widgets/prompts.h"

#include <QApplication>

// The whole program: the application object, the one project, the real
// dialogs, the screens and the recovery copy. main() makes one and runs it.
struct Program {
    // Made before the application object: the process environment Qt starts in.
    struct Environment {
        Environment();
    } environment;
    QApplication app;
    ProjectData project;
    PrinterSetup printers; // the user's choice of printer, kept between sessions
    QtPrompts prompts{[this](const QString& pdfPath) { return printers.sink(pdfPath); },
                      [this](QWidget* parent) { return printers.ask(parent); }};
    Navigator navigator{project, prompts};
    RecoveryStore recovery{RecoveryStore::defaultFolder()};
    RecoveryKeeper keeper{project, recovery, [this] { return navigator.workingCopyLive(); }};

    // The command line: `norda [FILE]`, FILE a job file to open once the title
    // screen is left.
    Program(int& argc, char** argv);
    int run(); // shows the title screen and runs until the program ends
};
