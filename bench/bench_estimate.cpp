// Times the priced bill of the largest project a job file holds (60 rooms,
// every finish name different: 6,480 names) with a price for each name: the
// bill worked out, printed to PDF and written as a workbook.
//   QT_QPA_PLATFORM=offscreen build/bench/norda_estimate_bench
#include "estimate/estimate.h"
#include "estimate/estimate_sheet.h"
#include "estimate/estimate_workbook.h"
#include "reports/tally.h"
#include "sample_project.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {
// Median and fastest of `runs` runs, in milliseconds.
void measure(const char* what, int runs, const std::function<bool()>& work) {
    std::vector<double> times;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        if (!work())
            std::exit(1);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.1f ms, fastest %.1f ms (%d runs)\n", what, times[times.size() / 2],
                times.front(), runs);
}
} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const JobContents p = makeFullProject();
    PriceList prices;
    qint64 sen = 1234;
    int names = 0;
    for (int cat = 0; cat < layout::kCategories; ++cat)
        for (const TallyEntry& t : fullTally(p, TallyMode::All, cat)) {
            prices.entries.append({cat, t.name, {}, sen += 5501, {}});
            ++names;
        }
    Estimate e;
    measure("the bill worked out", 11, [&] {
        e = buildEstimate(p, TallyMode::All, prices);
        return e.groups.size() > 0;
    });
    std::printf("%d names, %d pages, 総合計 %s 円\n", names, estimatePageCount(e),
                qPrintable(money::formatYen(e.grandTotal)));
    measure("the bill printed to PDF", 5,
            [&] { return writeEstimatePdf(e, dir.filePath(QStringLiteral("bill.pdf"))); });
    measure("the workbook with the bill first", 5, [&] {
        return exporting::writeEstimateWorkbook(p, e, dir.filePath(QStringLiteral("bill.xlsx"))) ==
               FileStatus::Ok;
    });
    return 0;
}
