// Times norda-cli on batches: export of 200 full 60-room job files to Excel
// (the whole run's wall time, and the median of one workbook written in the
// process), the data sheets of one full project to PDF end to end, and how
// soon a FIFO and /dev/zero given as job files are refused (bar 1 s).
//   build/bench/norda_cli_bench [build/src/norda-cli]
#include "load_average.h"
#include "project/job_file.h"
#include "reports/export.h"
#include "sample_project.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/stat.h>

namespace {
// The run's wall time; the exit status it must end with is checked.
double runMs(const QString& cli, const QStringList& args, const QString& folder,
             int expectedStatus = 0) {
    QProcess p;
    p.setWorkingDirectory(folder);
    QElapsedTimer t;
    t.start();
    p.start(cli, args);
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != expectedStatus)
        std::fprintf(stderr, "norda-cli %s: status %d, expected %d\n", qPrintable(args.join(u' ')),
                     p.exitCode(), expectedStatus);
    return ms;
}
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QString cli =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QCoreApplication::applicationDirPath() + QStringLiteral("/../src/norda-cli");
    QTemporaryDir dir;
    const JobContents full = makeFullProject();
    QStringList files;
    for (int i = 0; i < 200; ++i) {
        const QString name = QStringLiteral("job%1.nrd").arg(i, 3, 10, QLatin1Char('0'));
        if (kakidasi(full, dir.filePath(name)) != FileStatus::Ok)
            return 1;
        files << name;
    }
    std::vector<double> one;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer t;
        t.start();
        exporting::writeWorkbook(full, dir.filePath(QStringLiteral("one.xlsx")));
        one.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("one workbook of 60 full rooms, in process: median %.1f ms\n", median(one));
    std::vector<double> batch;
    for (int i = 0; i < 3; ++i)
        batch.push_back(
            runMs(cli, QStringList{QStringLiteral("export"), QStringLiteral("--overwrite")} + files,
                  dir.path()));
    std::printf(
        "norda-cli export of 200 files: median %.0f ms over 3 runs (bar 2000 ms), %.1f ms a file\n",
        median(batch), median(batch) / 200);
    std::vector<double> pdf;
    for (int i = 0; i < 9; ++i)
        pdf.push_back(runMs(cli,
                            {QStringLiteral("pdf"), files[0], QStringLiteral("-o"),
                             QStringLiteral("all.pdf"), QStringLiteral("--overwrite")},
                            dir.path()));
    std::printf("norda-cli pdf, 60 data sheets end to end: median %.0f ms (bar 300 ms)\n",
                median(pdf));
    // Special files: refused without waiting for a writer or reading forever.
    const QString fifo = dir.filePath(QStringLiteral("fifo.nrd"));
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    for (const QString& special : {fifo, QStringLiteral("/dev/zero")}) {
        std::vector<double> refused;
        for (int i = 0; i < 5; ++i)
            refused.push_back(runMs(cli, {QStringLiteral("check"), special}, dir.path(), 3));
        std::printf("norda-cli check %s refused: median %.0f ms, slowest %.0f ms (bar 1000 ms)\n",
                    qPrintable(special == fifo ? QStringLiteral("FIFO") : special), median(refused),
                    *std::max_element(refused.begin(), refused.end()));
    }
    printLoadAverage();
    return 0;
}
