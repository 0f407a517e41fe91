// Starts and ends at once, for timing from process start until the first screen
// is on show: `norda_startup_bench norda` shows the title screen as the program
// does; `norda_startup_bench bare` shows a plain Qt Widgets window instead.
#include "shell/program.h"

#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    if (bare) {
        QApplication app(argc, argv);
        QWidget window;
        window.resize(537, 509);
        window.show();
        QTimer::singleShot(0, &app, &QApplication::quit);
        return app.exec();
    }
    Program program(argc, argv);
    QTimer::singleShot(0, &program.app, [] { QCoreApplication::exit(0); });
    return program.run();
}
