// Times printing the data sheets of all 60 rooms of a full project to one PDF:
//   QT_QPA_PLATFORM=offscreen build/bench/norda_pdf_bench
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
    for (int i = 0; i < 9; ++i) {
        t.start();
        if (!writeDataSheetsPdf(p, rooms, dir.filePath(QStringLiteral("all.pdf"))))
            return 1;
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "60 data sheets to PDF: median %.1f ms, fastest %.1f ms (bar 1000 ms), %lld bytes\n",
        times[times.size() / 2], times.front(),
        static_cast<long long>(QFileInfo(dir.filePath(QStringLiteral("all.pdf"))).size()));
    return 0;
}
