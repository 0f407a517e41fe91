#include "program.h"

#include "fonts.h"
#include "translation.h"

Program::Program(int& argc, char** argv) : app(argc, argv) {
    app.setQuitOnLastWindowClosed(false); // screens are hidden, not closed
    fonts::setUp();
    installQtTranslation();
    // exit(), not quit(): quit() first asks every window to close, and screens
    // without a close box refuse.
    QObject::connect(&navigator, &Navigator::finished, &app, [] { QCoreApplication::exit(0); });
}

int Program::run() {
    navigator.start();
    return app.exec();
}
