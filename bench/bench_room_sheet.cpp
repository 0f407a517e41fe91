// Times Enter in a field of a fully filled room on the room input sheet: the
// calculation and the redraw of the whole sheet. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/norda_room_sheet_bench
#include "app/program.h"
#include "load_average.h"
#include "sample_project.h"
#include "takeoff/ui/room_sheet.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    Program program(argc, argv);
    program.project.replaceJob(makeFullProject(), QStringLiteral("full.nrd"));
    program.project.selectRoom(0);
    RoomSheet sheet(program.project, program.prompts);
    sheet.showScreen();
    auto* field = sheet.findChild<QLineEdit*>(QStringLiteral("txtSun(10)"));
    if (!field)
        return 1;

    std::vector<double> times;
    QElapsedTimer t;
    for (int i = 0; i < 2001; ++i) {
        field->setFocus();
        field->setText(QString::number(1.0 + (i % 7) * 0.25, 'f', 2)); // a new value each time
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        t.start();
        QApplication::sendEvent(field, &enter);
        QApplication::processEvents(); // the repaint the sheet asked for
        times.push_back(t.nsecsElapsed() / 1000.0);
    }
    // The first Enter of the process lays out and draws with fonts not used yet.
    std::printf("Enter in a full room, first in the process (cold): %.1f us\n", times.front());
    times.erase(times.begin());
    std::sort(times.begin(), times.end());
    std::printf("Enter in a full room (Keisan + hyouji + repaint): median %.1f us, fastest %.1f us "
                "(bar 2000 us)\n",
                times[times.size() / 2], times.front());
    printLoadAverage();
    return 0;
}
