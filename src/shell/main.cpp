/*
 * Builds the application, the project data, the prompts and the navigator. It then shows the first
 * screen and runs the event loop until the navigator emits finished.
 */
#include "shell/fonts.h"
#include "shell/navigator.h"
#include "shell/prompts.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false); // screens are hidden, not closed
    fonts::registerSubstitutions();
    ProjectData project;
    QtPrompts prompts;
    Navigator navigator(project, prompts);
    QObject::connect(&navigator, &Navigator::finished, &app, &QApplication::quit);
    navigator.start();
    return app.exec();
}
