// norda-cli: job files in batches, without the screens. Each command takes one
// or many job files; many are processed in parallel on all cores.
//   check FILE...     reports files that are no job file and rooms whose stored
//                     quantities differ from a fresh calculation
//   recalc FILE...    recomputes those rooms and rewrites the file (--dry-run lists)
//   tally FILE        the tally as a table (or --csv), --mode all|marked|unmarked
//   pdf FILE          data sheets (--rooms A-B) and/or tally sheets (--tally)
//   export FILE...    the workbook (--xlsx, the default) or CSV files (--csv)
// Exit codes: 0 success, 1 some file failed, 2 bad usage.
#include "document/recalculation.h"
#include "project/job_file.h"
#include "project/numbers.h"
#include "reports/export.h"
#include "reports/pdf_output.h"
#include "reports/print_sink.h"
#include "reports/tally.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QtConcurrent>

#include <atomic>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

namespace {

enum Exit { kOk = 0, kFileFailed = 1, kUsage = 2 };

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
void err(const QString& line) {
    static QMutex lock;
    QMutexLocker guard(&lock);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// One file's outcome: what to print and whether it went well.
struct Outcome {
    bool ok = true;
    QStringList lines;
};

// Runs work on every file, in parallel, with a progress line on a terminal;
// prints each file's lines in the order the files were given.
int overFiles(const QStringList& files, const std::function<Outcome(const QString&)>& work) {
    const bool terminal = isatty(2);
    std::atomic<int> done{0};
    const QList<Outcome> outcomes = QtConcurrent::blockingMapped(files, [&](const QString& file) {
        Outcome o = work(file);
        const int n = ++done;
        if (terminal)
            std::fprintf(stderr, "\r%d / %lld", n, static_cast<long long>(files.size()));
        return o;
    });
    if (terminal)
        std::fprintf(stderr, "\n");
    bool ok = true;
    for (const Outcome& o : outcomes) {
        for (const QString& line : o.lines)
            (o.ok ? out() << line << '\n' : (out().flush(), err(line), out()));
        ok = ok && o.ok;
    }
    out().flush();
    return ok ? kOk : kFileFailed;
}

bool readJob(const QString& file, JobContents& p, Outcome& o) {
    if (yomikomi(p, file))
        return true;
    o.ok = false;
    o.lines << QStringLiteral("%1: not a job file, or it cannot be read").arg(file);
    return false;
}

QString roomList(const JobContents& p, const QList<int>& rooms) {
    QStringList names;
    for (int r : rooms)
        names << QStringLiteral("%1 %2").arg(r + 1).arg(p.situmei[r]);
    return names.join(QStringLiteral(", "));
}

int check(const QStringList& files) {
    return overFiles(files, [](const QString& file) {
        Outcome o;
        JobContents p;
        if (!readJob(file, p, o))
            return o;
        const QList<int> rooms = roomsNotAsCalculated(p);
        if (rooms.isEmpty()) {
            o.lines << QStringLiteral("%1: clean").arg(file);
        } else {
            o.ok = false;
            o.lines << QStringLiteral("%1: quantities differ from a fresh calculation in room %2")
                           .arg(file, roomList(p, rooms));
        }
        return o;
    });
}

int recalc(const QStringList& files, bool dryRun) {
    return overFiles(files, [dryRun](const QString& file) {
        Outcome o;
        JobContents p;
        if (!readJob(file, p, o))
            return o;
        const QList<int> rooms = recalculateRooms(p);
        if (rooms.isEmpty()) {
            o.lines << QStringLiteral("%1: unchanged").arg(file);
            return o;
        }
        const QString which = roomList(p, rooms);
        if (dryRun) {
            o.lines << QStringLiteral("%1: would recalculate room %2").arg(file, which);
        } else if (kakidasi(p, file) == FileStatus::Ok) {
            o.lines << QStringLiteral("%1: recalculated room %2").arg(file, which);
        } else {
            o.ok = false;
            o.lines << QStringLiteral("%1: cannot be written").arg(file);
        }
        return o;
    });
}

QString padRight(const QString& s, int width) {
    return s + QString(std::max(0, width - exporting::displayWidth(s)), u' ');
}

int tallyCommand(const QString& file, TallyMode mode, bool csv) {
    JobContents p;
    Outcome o;
    if (!readJob(file, p, o)) {
        err(o.lines.first());
        return kFileFailed;
    }
    if (csv) {
        const QByteArray bytes = exporting::tallyCsv(p, {mode});
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        return kOk;
    }
    std::array<TallyList, layout::kCategories> lists;
    zaisyukei(p, mode, lists);
    int nameWidth = 8;
    for (const TallyList& list : lists)
        for (int i = 0; i < tallyCount(list); ++i)
            nameWidth = std::max(nameWidth, exporting::displayWidth(list[i].name));
    for (int cat = 0; cat < layout::kCategories; ++cat) {
        out() << QStringLiteral("【%1】").arg(tally::categoryName(cat)) << '\n';
        for (int i = 0; i < tallyCount(lists[cat]); ++i)
            out() << QStringLiteral("%1  %2  %3")
                         .arg(i + 1, 2)
                         .arg(padRight(lists[cat][i].name, nameWidth))
                         .arg(numbers::format(lists[cat][i].quantity), 16)
                  << '\n';
    }
    out().flush();
    return kOk;
}

int pdfCommand(const QString& file, const QString& rooms, bool tallySheets, TallyMode mode,
               QString output) {
    ProjectData p;
    Outcome o;
    if (!readJob(file, p.job, o)) {
        err(o.lines.first());
        return kFileFailed;
    }
    p.file = {true, QFileInfo(file).absoluteFilePath()};
    QList<int> chosen;
    const bool dataSheets = !rooms.isEmpty() || !tallySheets;
    if (dataSheets) {
        int first = 1, last = layout::kRooms;
        if (!rooms.isEmpty()) {
            const QStringList range = rooms.split(u'-');
            bool a = false, b = true;
            first = range.value(0).toInt(&a);
            last = range.size() > 1 ? range.value(1).toInt(&b) : first;
            if (!a || !b || first < 1 || last > layout::kRooms || first > last) {
                err(QStringLiteral("--rooms: a range of room numbers such as 3-12, within 1-60"));
                return kUsage;
            }
        }
        for (int r = first - 1; r < last; ++r)
            chosen << r;
    }
    if (output.isEmpty())
        output = pdfPathFor(p.file.jobFilePath, QDir::currentPath(),
                            dataSheets ? QStringLiteral("データ表") : QStringLiteral("集計表"));
    PdfSink sink(output);
    bool ok = !dataSheets || printDataSheets(p, chosen, sink);
    if (ok && tallySheets) {
        p.tally.tallyMode = mode;
        zaisyukei(p.job, mode, p.tally.tallies);
        ok = printTallySheets(p, {0, 1, 2, 3, 4, 5}, false, sink);
    }
    if (!ok || !sink.finish()) {
        err(QStringLiteral("%1: the PDF %2 cannot be written").arg(file, output));
        return kFileFailed;
    }
    out() << (sink.destination().isEmpty() ? QStringLiteral("%1: no page to print").arg(file)
                                           : QStringLiteral("%1: %2").arg(file, output))
          << '\n';
    out().flush();
    return kOk;
}

int exportCommand(const QStringList& files, bool csv, const QString& folder) {
    // The folder given for the output is made when it is not there yet.
    if (!folder.isEmpty() && !QDir().mkpath(folder)) {
        err(QStringLiteral("%1: the folder cannot be made").arg(folder));
        return 1;
    }
    return overFiles(files, [csv, folder](const QString& file) {
        Outcome o;
        JobContents p;
        if (!readJob(file, p, o))
            return o;
        const QFileInfo job(file);
        const QDir dir(folder.isEmpty() ? job.absolutePath() : folder);
        const QString base = job.completeBaseName();
        QStringList written;
        bool ok = true;
        if (csv) {
            const QString tally = dir.filePath(base + QStringLiteral("_集計.csv"));
            const QString list = dir.filePath(base + QStringLiteral("_部屋一覧.csv"));
            ok = exporting::writeCsv(exporting::tallyCsv(p), tally) == FileStatus::Ok &&
                 exporting::writeCsv(exporting::roomListCsv(p), list) == FileStatus::Ok;
            written << tally << list;
        } else {
            const QString book = dir.filePath(base + QStringLiteral("_集計.xlsx"));
            ok = exporting::writeWorkbook(p, book) == FileStatus::Ok;
            written << book;
        }
        o.ok = ok;
        o.lines << (ok ? QStringLiteral("%1: %2").arg(file, written.join(QStringLiteral(", ")))
                       : QStringLiteral("%1: cannot write %2")
                             .arg(file, written.join(QStringLiteral(", "))));
        return o;
    });
}

} // namespace

int main(int argc, char* argv[]) {
    // Qt's own notes about the session it runs in are no business of a batch tool.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && !message.startsWith(QStringLiteral("QStandardPaths:")))
            err(message);
    });
    // The printed sheets need fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("norda-cli"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Job files of ノルダ in batches.\n\nCommands:\n"
                       "  check FILE...    files that are no job file, rooms whose quantities are "
                       "not as calculated\n"
                       "  recalc FILE...   recompute those rooms and rewrite the files\n"
                       "  tally FILE       the material tally as a table or CSV\n"
                       "  pdf FILE         data sheets and/or tally sheets to PDF\n"
                       "  export FILE...   workbook (.xlsx) or CSV files\n\n"
                       "norda-cli COMMAND --help tells more."));
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("check, recalc, tally, pdf or export"));
    const QCommandLineOption help = parser.addHelpOption();
    parser.parse(QCoreApplication::arguments());
    const QStringList positional = parser.positionalArguments();
    const QString command = positional.value(0);
    const QStringList known{"check", "recalc", "tally", "pdf", "export"};
    if (!known.contains(command)) {
        if (parser.isSet(help))
            parser.showHelp(kOk);
        err(command.isEmpty()
                ? QStringLiteral("norda-cli: a command is needed (norda-cli --help)")
                : QStringLiteral("norda-cli: unknown command %1 (norda-cli --help)").arg(command));
        return kUsage;
    }

    parser.clearPositionalArguments();
    parser.addPositionalArgument(command, QStringLiteral("The command."));
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Job files (.nrd)."),
                                 command == "tally" || command == "pdf"
                                     ? QStringLiteral("FILE")
                                     : QStringLiteral("FILE..."));
    QCommandLineOption dryRun(QStringLiteral("dry-run"),
                              QStringLiteral("List the rooms, write nothing."));
    QCommandLineOption mode(QStringLiteral("mode"),
                            QStringLiteral("Rooms tallied: all, marked (＊) or unmarked."),
                            QStringLiteral("mode"), QStringLiteral("all"));
    QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("CSV (UTF-8) instead."));
    QCommandLineOption xlsx(QStringLiteral("xlsx"),
                            QStringLiteral("An Excel workbook (the default)."));
    QCommandLineOption rooms(QStringLiteral("rooms"),
                             QStringLiteral("Data sheets of rooms A to B."), QStringLiteral("A-B"));
    QCommandLineOption tallyOption(QStringLiteral("tally"),
                                   QStringLiteral("The tally sheets of the six categories."));
    QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        command == "export"
            ? QStringLiteral("The folder to write into (default: beside each file).")
            : QStringLiteral("The PDF file to write."),
        QStringLiteral("path"));
    if (command == "recalc")
        parser.addOption(dryRun);
    if (command == "tally")
        parser.addOptions({mode, csv});
    if (command == "pdf")
        parser.addOptions({rooms, tallyOption, mode, output});
    if (command == "export")
        parser.addOptions({xlsx, csv, output});
    if (!parser.parse(QCoreApplication::arguments())) {
        err(QStringLiteral("norda-cli %1: %2").arg(command, parser.errorText()));
        return kUsage;
    }
    if (parser.isSet(help))
        parser.showHelp(kOk);
    const QStringList files = parser.positionalArguments().mid(1);
    const bool single = command == "tally" || command == "pdf";
    if (files.isEmpty() || (single && files.size() != 1)) {
        err(QStringLiteral("norda-cli %1: %2 (norda-cli %1 --help)")
                .arg(command,
                     single ? QStringLiteral("one job file") : QStringLiteral("job files")));
        return kUsage;
    }
    TallyMode tallyMode = TallyMode::All;
    if (command == "tally" || command == "pdf") {
        const QString m = parser.value(mode);
        if (m == "marked")
            tallyMode = TallyMode::Marked;
        else if (m == "unmarked")
            tallyMode = TallyMode::Unmarked;
        else if (m != "all") {
            err(QStringLiteral("norda-cli %1: --mode is all, marked or unmarked").arg(command));
            return kUsage;
        }
    }
    if (command == "export" && parser.isSet(csv) && parser.isSet(xlsx)) {
        err(QStringLiteral("norda-cli export: --xlsx or --csv, not both"));
        return kUsage;
    }
    if (command == "check")
        return check(files);
    if (command == "recalc")
        return recalc(files, parser.isSet(dryRun));
    if (command == "tally")
        return tallyCommand(files[0], tallyMode, parser.isSet(csv));
    if (command == "pdf")
        return pdfCommand(files[0], parser.value(rooms), parser.isSet(tallyOption), tallyMode,
                          parser.value(output));
    return exportCommand(files, parser.isSet(csv), parser.value(output));
}
