// Times the core's hot paths and prints the median of many runs:
//   job file write and read of a full 60-room project, Keisan of one room,
//   the material tally over 60 full rooms.
#include "project/job_file.h"
#include "reports/tally.h"
#include "sample_project.h"
#include "takeoff/keisan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double medianMicros(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    times.reserve(runs);
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1000.0);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2];
}

void report(const char* what, double micros, double barMicros) {
    std::printf("%-44s median %10.3f us   (bar %8.0f us) %s\n", what, micros, barMicros,
                micros < barMicros ? "ok" : "OVER");
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.nrd"));
    const JobContents full = makeFullProject();
    if (kakidasi(full, path) != FileStatus::Ok)
        return 1;
    std::printf("full project file: %lld bytes\n", static_cast<long long>(QFileInfo(path).size()));

    report("job file write (60 full rooms)",
           medianMicros(200, [&] { (void)kakidasi(full, path); }), 2000);
    JobContents read;
    report("job file read (60 full rooms)", medianMicros(200, [&] { (void)yomikomi(read, path); }),
           2000);

    SheetFields fields;
    for (int i = 0; i < kSheetFieldCount - 1; ++i)
        fields[i] = QString::number(1.0 + i * 0.05, 'f', 2);
    fields[3] = QStringLiteral("0.9");
    RoomBuffer buffer;
    const RemarkFields remarks{QStringLiteral("備考１"), QStringLiteral("備考２"), QString()};
    report("Keisan, one room (all fields filled)",
           medianMicros(20000, [&] { Keisan(buffer, fields, remarks); }), 5);

    std::array<TallyList, layout::kCategories> lists;
    report("zaisyukei over 60 full rooms",
           medianMicros(500, [&] { zaisyukei(full, tally::kAll, lists); }), 1000);
    const JobContents sample = makeSampleProject();
    report("zaisyukei over the sample project",
           medianMicros(500, [&] { zaisyukei(sample, tally::kAll, lists); }), 1000);
    return 0;
}
