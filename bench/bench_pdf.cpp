// Times printing the data sheets of all 60 rooms of a full project to one PDF:
//   QT_QPA_PLATFORM=offscreen build/bench/norda_pdf_bench
#include "load_average.h"
#include "reports/pdf_output.h"
#include "sample_project.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    ProjectData p;
    p.job = makeFullProject();
    QList<int> rooms;
    for (int r = 0; r < layout::kRooms; ++r)
        rooms << r;
    QTemporaryDir dir;
    std::vector<double> times;
    QElapsedTimer t;
    for (int i = 0; i < 12; ++i) {
        t.start();
        if (!writeDataSheetsPdf(p, rooms, dir.filePath(QStringLiteral("all.pdf"))))
            return 1;
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    // The first document of a process loads and measures the font.
    const double cold = times.front();
    times.erase(times.begin());
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("60 data sheets to PDF, first in the process (cold): %.1f ms\n", cold);
    std::printf(
        "60 data sheets to PDF: median %.1f ms, fastest %.1f ms (bar 200 ms) %s, %lld bytes\n",
        median, times.front(), median < 200 ? "ok" : "OVER",
        static_cast<long long>(QFileInfo(dir.filePath(QStringLiteral("all.pdf"))).size()));
    printLoadAverage();
    return 0;
}
