// Starts and ends as soon as the first window has been painted, for timing from
// process start to the first screen on show:
//   norda_startup_bench norda   the title screen, as the program starts;
//   norda_startup_bench label   the floor: a bare Qt window showing one
//                               Japanese label in the screens' face and size.
// bench/startup.sh times both with hyperfine under Xvfb.
#include "shell/program.h"

#include <QLabel>
#include <QTimer>

#include <cstring>

namespace {

// Ends the program once a window has had its first paint event dealt with.
class ExitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && !m_done) {
            m_done = true;
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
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
    Program program(argc, argv);
    program.app.installEventFilter(&exitAfterFirstPaint);
    return program.run();
}
