// Times the core's hot paths and prints the median of many runs:
//   job file write and read of a full 60-room project, Keisan of one room,
//   the material tally over 60 full rooms; the first read in a fresh process
//   (run as norda_bench --first-read FILE) apart from the warm reads.
#include "load_average.h"
#include "project/job_file.h"
#include "project/recovery.h"
#include "reports/tally.h"
#include "sample_project.h"
#include "takeoff/keisan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Timing {
    double median, fastest;
};

Timing measure(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    times.reserve(runs);
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return {times[runs / 2], times.front()};
}

void report(const char* what, const Timing& t, double barMicros) {
    std::printf("%-44s median %10.3f us  fastest %10.3f us  (bar %6.0f us) %s\n", what, t.median,
                t.fastest, barMicros, t.median < barMicros ? "ok" : "OVER");
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--first-read") == 0) {
        JobContents first; // the program holds its project before it reads one
        QElapsedTimer t;
        t.start();
        const bool ok = yomikomi(first, QString::fromLocal8Bit(argv[2]));
        std::printf("%.3f\n", ok ? t.nsecsElapsed() / 1000.0 : -1.0);
        return ok ? 0 : 1;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.nrd"));
    const JobContents full = makeFullProject();
    if (kakidasi(full, path) != FileStatus::Ok)
        return 1;
    std::printf("full project file: %lld bytes\n", static_cast<long long>(QFileInfo(path).size()));

    (void)measure(50, [&] { (void)kakidasi(full, path); }); // warm-up: caches, allocator
    report("job file write (60 full rooms)", measure(300, [&] { (void)kakidasi(full, path); }),
           2000);
    QByteArray bytes;
    report("  of which: the file's bytes", measure(300, [&] { bytes = jobFileBytes(full); }), 2000);
    report("  of which: durable save (temp, fsync, rename)",
           measure(300, [&] { (void)writeWholeFile(path, bytes); }), 2000);
    RecoveryStore recovery(dir.filePath(QStringLiteral("recovery")));
    report("recovery copy write (60 full rooms)",
           measure(300, [&] { (void)recovery.write(jobFileBytes(full), path); }), 2000);
    recovery.remove();
    JobContents read;
    report("job file read (60 full rooms)", measure(300, [&] { (void)yomikomi(read, path); }),
           2000);

    SheetFields fields;
    for (int i = 0; i < layout::kSheetFields; ++i)
        fields[i] = QString::number(1.0 + i * 0.05, 'f', 2);
    fields[3] = QStringLiteral("0.9");
    RoomBuffer buffer;
    const RemarkFields remarks{QStringLiteral("備考１"), QStringLiteral("備考２"), QString()};
    report("Keisan, one room (all fields filled)",
           measure(20000, [&] { Keisan(buffer, fields, remarks); }), 5);

    std::array<TallyList, layout::kCategories> lists;
    report("zaisyukei over 60 full rooms",
           measure(500, [&] { zaisyukei(full, TallyMode::All, lists); }), 1000);
    const JobContents sample = makeSampleProject();
    report("zaisyukei over the sample project",
           measure(500, [&] { zaisyukei(sample, TallyMode::All, lists); }), 1000);
    // The first read in a process pays for everything made on first use and
    // for the memory it touches first: timed in fresh processes of this program.
    {
        std::vector<double> times;
        for (int i = 0; i < 31; ++i) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--first-read"), path});
            child.waitForFinished();
            times.push_back(child.readAllStandardOutput().trimmed().toDouble());
        }
        std::sort(times.begin(), times.end());
        report("job file read, first in a process (cold)", {times[times.size() / 2], times.front()},
               2000);
    }
    printLoadAverage();
    return 0;
}
