#pragma once

#include "navigator.h"
#include "prompts.h"

#include <QApplication>

// The whole program: the application object, the one project, the real
// dialogs and the screens. main() makes one and runs it.
struct Program {
    QApplication app;
    ProjectData project;
    QtPrompts prompts;
    Navigator navigator{project, prompts};

    Program(int& argc, char** argv);
    int run(); // shows the title screen and runs until the program ends
};
