#include "program.h"

#include "fonts.h"

Program::Program(int& argc, char** argv) : app(argc, argv) {
    app.setQuitOnLastWindowClosed(false); // screens are hidden, not closed
    fonts::setUp();
    QObject::connect(&navigator, &Navigator::finished, &app, &QApplication::quit);
}

int Program::run() {
    navigator.start();
    return app.exec();
}
