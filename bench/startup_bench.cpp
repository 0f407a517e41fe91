// Starts and leaves as soon as the first window has been painted, for timing from
// process start to the first screen on show:
//   norda_startup_bench norda   the title screen, as the program starts;
//   norda_startup_bench label   the floor: a bare Qt window showing one
//                               Japanese label in the screens' face and size.
// bench/startup.sh times both with hyperfine under Xvfb.
#include "app/program.h"

#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Ends the program once the first window has been painted.
class ExitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window's widgets are painted together, in one pass: ending after
        // the first paint event lets that pass finish first.
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !m_done) {
            m_done = true;
            // Start-up ends there: the process leaves at once, without the
            // tear-down, which the user does not wait for at start.
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char* argv[]) {
    ExitAfterFirstPaint exitAfterFirstPaint;
    if (argc > 1 && std::strcmp(argv[1], "label") == 0) {
        QApplication app(argc, argv);
        app.installEventFilter(&exitAfterFirstPaint);
        QLabel label(QStringLiteral("ノルダ　積算"));
        label.setFont(QFont(QStringLiteral("IPAPGothic"), 9));
        label.resize(537, 509);
        label.show();
        return app.exec();
    }
    int programArgc = 1; // the program alone: a further argument is a file to open
    Program program(programArgc, argv);
    program.app.installEventFilter(&exitAfterFirstPaint);
    return program.run();
}
