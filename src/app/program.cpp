#include "program.h"

#include "translation.h"
#include "widgets/fonts.h"

#include <QFileInfo>

// Without a session bus (no address given and none at its usual place), the
// D-Bus library would try to start one for the program (dbus-launch) each
// time it starts; the desktop services Qt looks for there would not be on
// such a bus anyway. The program then goes without one.
Program::Environment::Environment() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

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
    QObject::connect(&keeper, &RecoveryKeeper::failed, &navigator, &Navigator::showRecoveryTrouble);
    QObject::connect(&keeper, &RecoveryKeeper::recovered, &navigator,
                     [this] { navigator.showRecoveryTrouble(QString()); });
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1)
        navigator.setStartupFile(QFileInfo(args.at(1)).absoluteFilePath());
}

int Program::run() {
    navigator.start();
    const int code = app.exec();
    keeper.stop(); // ended normally: nothing to recover
    return code;
}
