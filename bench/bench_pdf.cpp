// Times printing the data sheets of 60 rooms to one PDF, one page each, and of
// a full project whose partial rows continue on a second page:
//   QT_QPA_PLATFORM=offscreen build/bench/norda_pdf_bench
#include "load_average.h"
#include "reports/pdf_output.h"
#include "sample_project.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// Median and fastest of 11 runs after a first one, which loads and measures the font.
void measure(const char* what, const ProjectData& p, int pages, const QString& path) {
    QList<int> rooms;
    for (int r = 0; r < layout::kRooms; ++r)
        rooms << r;
    std::vector<double> times;
    QElapsedTimer t;
    for (int i = 0; i < 12; ++i) {
        t.start();
        if (!writeDataSheetsPdf(p, rooms, path))
            std::exit(1);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    const double cold = times.front();
    times.erase(times.begin());
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%s, first in the process (cold): %.1f ms\n", what, cold);
    const double per60 = median * 60 / pages;
    std::printf("%s: median %.1f ms (%.1f ms per 60 pages: bar 200 ms, %s), fastest %.1f ms, "
                "%lld bytes\n",
                what, median, per60, per60 < 200 ? "ok" : "OVER", times.front(),
                static_cast<long long>(QFileInfo(path).size()));
}
} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    // 60 rooms of the sample, each one page.
    ProjectData sample;
    const JobContents rooms = makeSampleProject();
    for (int r = 0; r < layout::kRooms; ++r) {
        sample.job.rooms[r] = rooms.rooms[r % 12];
        sample.job.situmei[r] = rooms.situmei[r % 12];
    }
    measure("60 data sheets of one page each to PDF", sample, 60,
            dir.filePath(QStringLiteral("a.pdf")));
    // The full project: every room with 30 partial rows, each sheet two pages.
    ProjectData full;
    full.job = makeFullProject();
    measure("60 full data sheets (120 pages) to PDF", full, 120,
            dir.filePath(QStringLiteral("b.pdf")));
    printLoadAverage();
    return 0;
}
