#include "program.h"

#include "fonts.h"
#include "translation.h"

#include <QFileInfo>

Program::Program(int& argc, char** argv) : app(argc, argv) {
    QCoreApplication::setApplicationName(QStringLiteral("norda"));
    app.setQuitOnLastWindowClosed(false); // screens are hidden, not closed
    fonts::setUp();
    installQtTranslation();
    // exit(), not quit(): quit() first asks every window to close, and screens
    // without a close box refuse.
    QObject::connect(&navigator, &Navigator::finished, &app, [] { QCoreApplication::exit(0); });
    navigator.setRecoveryStore(&recovery);
    QObject::connect(&navigator, &Navigator::recovered, &keeper, &RecoveryKeeper::update);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1)
        navigator.setStartupFile(QFileInfo(args.at(1)).absoluteFilePath());
}

int Program::run() {
    navigator.start();
    keeper.start();
    const int code = app.exec();
    keeper.stop(); // ended normally: nothing to recover
    return code;
}
