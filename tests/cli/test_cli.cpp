// Guards norda-cli end to end, as an office's scripts run it: what it finds,
// mends, prints and writes, and its exit codes.
#include "cli/text_width.h"
#include "estimate/estimate.h"
#include "estimate/price_list.h"
#include "project/job_file.h"
#include "project/numbers.h"
#include "reports/export.h"
#include "reports/run_tool.h"
#include "reports/tally.h"
#include "sample_project.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Locale = QList<std::pair<QString, QString>>;

// Holds one run's outcome. A code of -1 means the child did not exit normally, and -2 means it
// timed out. The out and err fields are decoded as UTF-8 for text checks, while bytes keeps
// standard output undecoded so the CSV can be compared byte for byte.
struct Result {
    int code = -1;
    QString out, err;
    QByteArray bytes; // standard output as written
};

// The child's locale: LANG as given, LC_ALL and LC_MESSAGES unset unless given;
// no display, as on a server.
Result run(const QStringList& args, const QString& folder,
           const QList<std::pair<QString, QString>>& locale = {{"LANG", "C"}},
           int timeoutMs = 120000) {
    // Each call starts a fresh process whose working directory is the given folder, so the
    // relative file names in args resolve inside the test's temporary folder.
    QProcess p;
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Clearing every locale and display variable before inserting the given pairs stops the parent
    // shell's settings from leaking into the child. An empty list therefore means no locale at
    // all, as the "no locale" help row needs.
    for (const char* name :
         {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : locale)
        env.insert(name, value);
    p.setProcessEnvironment(env);
    // NORDA_CLI is a macro from the build that names the program under test.
    p.start(QStringLiteral(NORDA_CLI), args);
    // On a timeout the child is killed and reaped so no process outlives the test. The distinct -2
    // lets callers tell a hang from a crash.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {-2, {}, QStringLiteral("timed out"), {}};
    }
    // The output is drained once, so the decoded string and the raw bytes both come from this one
    // buffer.
    const QByteArray bytes = p.readAllStandardOutput();
    // A crash yields -1 whatever exitCode() reports, so a crash can never pass as success or as an
    // expected failure code.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(bytes),
            QString::fromUtf8(p.readAllStandardError()), bytes};
}

// Only LANG is set here. Because run() removes LC_ALL and LC_MESSAGES first, this alone selects
// Japanese.
const QList<std::pair<QString, QString>> kJapanese{{"LANG", "ja_JP.UTF-8"}};

// A file that cannot be opened reads as the literal marker "(missing)". A file the tool deleted
// then differs from its earlier bytes, while two reads of an absent file compare equal.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// QVERIFY and QCOMPARE inside a helper record the failure and return from this helper only. The
// calling test keeps running and is still marked failed.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// 30,000 lines of notes in code page 932, no commas or quotes: the first
// 23042 of them read as the items of a job file.
QByteArray notesOf30000Lines() {
    QByteArray bytes;
    // The running number makes every line distinct, and each line ends in CRLF.
    for (int i = 0; i < 30000; ++i)
        bytes +=
            "\x83\x81\x83\x82 " + QByteArray::number(i) + " \x8d\x73\x96\xda\r\n"; // メモ n 行目
    return bytes;
}

// 33 floor names in 33 rooms, among them half-width katakana and kanji: more
// than the 30 the tally screen holds.
JobContents manyFloorNames(double* total) {
    // Each room r gets q = 10.25 + r in its first main quantity, and *total collects the sum. For
    // 33 rooms that is 33 × 10.25 + (0 + … + 32) = 338.25 + 528 = 866.25.
    JobContents p;
    *total = 0;
    // The fifth name carries a tab and an escape sequence. The tally test needs these to show how
    // control characters come out in the table.
    const QStringList special{QStringLiteral("ｶｰﾍﾟｯﾄ"), QStringLiteral("床シート"),
                              QStringLiteral("ﾋﾞﾆﾙ床ﾀｲﾙ 2mm"), QStringLiteral("Pタイル"),
                              QStringLiteral("長尺\tシート\x1b[2J")};
    // Rooms 0 to 4 take the special names in order, and the other 28 rooms take "床材n" with n = r +
    // 1. Every room's first name is therefore distinct.
    for (int r = 0; r < 33; ++r) {
        p.situmei[r] = QStringLiteral("室%1").arg(r + 1);
        p.rooms[r].siagemei[0] =
            CellValue(r < special.size() ? special[r] : QStringLiteral("床材%1").arg(r + 1));
        const double q = 10.25 + r;
        p.rooms[r].suuryou[layout::mainQuantity(0)] = CellValue::number(q);
        *total += q;
    }
    return p;
}

} // namespace

// QTest calls init() before every test function and before every data row. Each slot and row
// starts with a new temporary folder holding only sample.nrd.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void init();
    void checkFindsWhatIsNotAsCalculated();
    void recalcMendsIt();
    void tallyAsTheTallyScreenShowsIt();
    void tallyListsEveryNameInAlignedColumns();
    void pdfPages_data();
    void pdfPages();
    void exportManyFiles();
    void estimateTotalsAreTheBills_data();
    void estimateTotalsAreTheBills();
    void estimateFiles();
    void estimateBadPriceList();
    void badUsage_data();
    void badUsage();
    void unreadableInputs_data();
    void unreadableInputs();
    void nothingDestroyed_data();
    void nothingDestroyed();
    void overwriteReplaces();
    void helpInTheUsersLanguage_data();
    void helpInTheUsersLanguage();
    void eachCommandHasItsOwnHelp_data();
    void eachCommandHasItsOwnHelp();
    void versionFromTheBuild();
    void everyTextTranslated();

private:
    // Gives the absolute path inside the temporary folder, for checks made from this process. The
    // child instead receives bare names, because it runs inside that folder.
    QString job(const QString& name) const { return m_dir->filePath(name); }
    // Writes tampered.nrd as the sample project with one stored quantity of room index 3 set to
    // 999. That room is reported as room 4, because the tool numbers rooms from 1. The check,
    // recalc and nothingDestroyed tests rely on this single difference.
    void tampered() {
        JobContents p = makeSampleProject();
        p.rooms[3].suuryou[layout::mainQuantity(2)] = CellValue::number(999); // 和室, wall
        QCOMPARE(kakidasi(p, job(QStringLiteral("tampered.nrd"))), FileStatus::Ok);
    }
    // Held by pointer so that init() can replace it. The previous folder is destroyed then, and
    // QTemporaryDir removes it from disk by default.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCli::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // The sample comes from the source tree, not the build tree. QFile::copy refuses to overwrite,
    // which the fresh folder makes moot.
    QVERIFY(QFile::copy(QStringLiteral(NORDA_SOURCE_DIR "/data/sample.nrd"),
                        job(QStringLiteral("sample.nrd"))));
}

void TestCli::checkFindsWhatIsNotAsCalculated() {
    // The shipped sample must already be as calculated: exit 0 and nothing on standard output.
    Result r = run({"check", "sample.nrd"}, m_dir->path());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QString()); // nothing found, nothing on standard output

    tampered();
    // With one clean file and one tampered file, the exit code is 1 and exactly one line is
    // printed, so the clean file adds nothing.
    r = run({"check", "sample.nrd", "tampered.nrd"}, m_dir->path());
    QCOMPARE(r.code, 1);
    // One line a room, tab-separated: file, room number, room name, what differs.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    const QStringList fields = lines[0].split(u'\t');
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields[0], QStringLiteral("tampered.nrd"));
    // Room index 3 appears as "4", confirming that the tool numbers rooms from 1.
    QCOMPARE(fields[1], QStringLiteral("4"));
    QCOMPARE(fields[2], QStringLiteral("和室"));
    // The description of the difference must include the stored 999, formatted with two decimals.
    QVERIFY2(fields[3].contains(QStringLiteral("999.00")), qPrintable(fields[3]));

    // A file that cannot be read: status 3, on standard error, whatever else was found.
    QFile junk(job(QStringLiteral("notes.nrd")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a job file at all\r\n");
    junk.close();
    // An unreadable file raises the exit code to 3, above the 1 of a difference. The tampered
    // file's line is still printed and the junk file never appears on standard output.
    r = run({"check", "tampered.nrd", "notes.nrd"}, m_dir->path());
    QCOMPARE(r.code, 3);
    QVERIFY(r.err.contains(QStringLiteral("notes.nrd: not a job file")));
    QVERIFY(!r.out.contains(QStringLiteral("notes.nrd")));
    QVERIFY(r.out.startsWith(QStringLiteral("tampered.nrd\t4\t")));

    // A dimension that overflows a quantity is named as such, in Japanese too.
    JobContents huge = makeSampleProject();
    // A width and depth of 200 nines each cannot yield a representable quantity. The tool must say
    // so for room index 0, printed as room 1, and not print a wrong figure.
    huge.rooms[0].sunpou[layout::kMainWidth] = CellValue(QString(200, u'9'));
    huge.rooms[0].sunpou[layout::kMainDepth] = CellValue(QString(200, u'9'));
    QCOMPARE(kakidasi(huge, job(QStringLiteral("huge.nrd"))), FileStatus::Ok);
    r = run({"check", "huge.nrd"}, m_dir->path());
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.startsWith(QStringLiteral("huge.nrd\t1\t")), qPrintable(r.out));
    QVERIFY2(r.out.contains(QStringLiteral("too large for a number")), qPrintable(r.out));
    // The same overflow, described in the Japanese message under a Japanese locale.
    r = run({"check", "huge.nrd"}, m_dir->path(), kJapanese);
    QVERIFY2(r.out.contains(QStringLiteral("桁あふれ")), qPrintable(r.out));
}

void TestCli::recalcMendsIt() {
    tampered();
    const QString path = job(QStringLiteral("tampered.nrd"));
    // The raw bytes are kept so that a byte-exact comparison can prove --dry-run wrote nothing.
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray tamperedBytes = before.readAll();
    before.close();

    // A dry run reports what it would do and still exits 0.
    Result r = run({"recalc", "--dry-run", "tampered.nrd"}, m_dir->path());
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains(QStringLiteral("would recalculate room 4 和室")));
    QFile same(path);
    QVERIFY(same.open(QIODevice::ReadOnly));
    QCOMPARE(same.readAll(), tamperedBytes);
    same.close();

    // One file mended and one already right gives exit 0. Each file is reported, either with the
    // rooms it changed or as unchanged.
    r = run({"recalc", "tampered.nrd", "sample.nrd"}, m_dir->path());
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains(QStringLiteral("tampered.nrd: recalculated room 4 和室")));
    QVERIFY(r.out.contains(QStringLiteral("sample.nrd: unchanged")));
    // After the recalc a check must pass, and the mended value must equal the sample's original as
    // formatted. Comparing formatted values avoids floating-point noise.
    QCOMPARE(run({"check", "tampered.nrd"}, m_dir->path()).code, 0);
    JobContents mended;
    QVERIFY(yomikomi(mended, path));
    QCOMPARE(numbers::format(mended.rooms[3].suuryou[layout::mainQuantity(2)]),
             numbers::format(makeSampleProject().rooms[3].suuryou[layout::mainQuantity(2)]));
}

void TestCli::tallyAsTheTallyScreenShowsIt() {
    const JobContents p = makeSampleProject();
    // Each --mode word is paired with the TallyMode the library uses. The expected lists come from
    // zaisyukei in this process, so the command's text must agree with the library for all three
    // modes.
    for (const auto& [arg, mode] :
         {std::pair{"all", TallyMode::All}, std::pair{"marked", TallyMode::Marked},
          std::pair{"unmarked", TallyMode::Unmarked}}) {
        const Result r = run({"tally", "sample.nrd", "--mode", arg}, m_dir->path());
        QCOMPARE(r.code, 0);
        std::array<TallyList, layout::kCategories> lists;
        zaisyukei(p, mode, lists);
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.value(0).contains(QStringLiteral("Unit")), qPrintable(lines.value(0)));
        int at = 1;
        for (int cat = 0; cat < layout::kCategories; ++cat) {
            // Each category prints its 【name】 heading, even with no entries, followed by one line
            // for each entry in the library's order. Each such line ends with the formatted
            // quantity, two spaces and the category's unit.
            QCOMPARE(lines.value(at++), QStringLiteral("【%1】").arg(tally::categoryName(cat)));
            for (int i = 0; i < tallyCount(lists[cat]); ++i, ++at) {
                const QString line = lines.value(at);
                QVERIFY2(line.contains(lists[cat][i].name), qPrintable(line));
                QVERIFY2(line.endsWith(numbers::format(lists[cat][i].quantity) +
                                       QStringLiteral("  ") + tally::unitName(cat)),
                         qPrintable(line));
            }
        }
        // The final position must equal the line count, so there is nothing after the last
        // expected line.
        QCOMPARE(at, int(lines.size()));
    }
    // The CSV is the export's own, in the mode asked for.
    const Result csv = run({"tally", "sample.nrd", "--csv", "--mode", "marked"}, m_dir->path());
    QCOMPARE(csv.code, 0);
    // The --csv output must equal exporting::tallyCsv byte for byte, including its encoding and
    // line endings, for the mode asked for.
    QCOMPARE(csv.bytes, exporting::tallyCsv(p, {TallyMode::Marked}));
}

void TestCli::tallyListsEveryNameInAlignedColumns() {
    double total = 0;
    const JobContents p = manyFloorNames(&total);
    QCOMPARE(kakidasi(p, job(QStringLiteral("many.nrd"))), FileStatus::Ok);
    const Result r = run({"tally", "many.nrd"}, m_dir->path());
    QCOMPARE(r.code, 0);
    // No escape or tab from a name may reach the terminal.
    QVERIFY(!r.out.contains(u'\x1b') && !r.out.contains(u'\t'));
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // The floor rows are taken as the lines between the 【床】 heading and the next heading, 【腰壁】.
    const int floor = int(lines.indexOf(QStringLiteral("【床】")));
    const int next = int(lines.indexOf(QStringLiteral("【腰壁】")));
    QVERIFY(floor > 0 && next > floor);
    QCOMPARE(next - floor - 1, 33); // every name, not only 30
    double sum = 0;
    int nameColumn = -1, unitColumn = -1;
    // Row i is matched to room index i - floor - 1. This relies on each room's distinct floor name
    // giving one row, in room order.
    for (int i = floor + 1; i < next; ++i) {
        const QString line = lines[i];
        // Control characters (a tab, an escape) are blanks in the table.
        const QString name =
            QString(p.rooms[i - floor - 1].siagemei[0].textValue())
                .replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")), QStringLiteral(" "));
        // The first row expects 10.25 and the last expects 42.25.
        const double q = 10.25 + (i - floor - 1);
        // Number, name, quantity and unit, each column starting at the same
        // terminal column whatever the width of the characters before it.
        const int at = int(line.indexOf(name));
        QVERIFY2(at > 0, qPrintable(line));
        // Alignment is measured in terminal columns with cli::columnsOf, not in character indexes.
        // A row of wide or half-width characters can then still be checked against the others.
        const int nameAt = cli::columnsOf(line.left(at));
        // The unit column is taken as the width up to and including the last space on the line.
        const int unitAt = cli::columnsOf(line.left(line.lastIndexOf(u' ') + 1));
        // The first row sets the reference columns, and every later row must start its name and
        // its unit at the same columns.
        QVERIFY2(nameColumn < 0 || nameAt == nameColumn, qPrintable(line));
        QVERIFY2(unitColumn < 0 || unitAt == unitColumn, qPrintable(line));
        nameColumn = nameAt;
        unitColumn = unitAt;
        QVERIFY2(line.endsWith(numbers::format(q) + QStringLiteral("  ㎡")), qPrintable(line));
        // The second-to-last space-separated field is the printed quantity. Summing those fields
        // must give 866.25, and QCOMPARE on doubles allows for rounding noise.
        sum += numbers::value(QStringView(line.section(u' ', -2, -2, QString::SectionSkipEmpty)));
    }
    QCOMPARE(sum, total);
    // The heading's columns are the rows' columns.
    QCOMPARE(cli::columnsOf(lines[0].left(lines[0].indexOf(QStringLiteral("Name")))), nameColumn);
    QCOMPARE(cli::columnsOf(lines[0].left(lines[0].indexOf(QStringLiteral("Unit")))), unitColumn);
}

void TestCli::pdfPages_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("pages");
    // Each row ends with "-o name", and the test reads the output path from args.last().
    QTest::newRow("every named room") << QStringList{"pdf", "sample.nrd", "-o", "all.pdf"} << 12;
    QTest::newRow("rooms 2 to 4") << QStringList{"pdf", "sample.nrd", "--rooms",
                                                 "2-4", "-o",         "some.pdf"}
                                  << 3;
    QTest::newRow("tally sheets") << QStringList{"pdf", "sample.nrd", "--tally", "-o", "tally.pdf"}
                                  << 6;
    QTest::newRow("both") << QStringList{"pdf",     "sample.nrd", "--rooms", "1-1",
                                         "--tally", "-o",         "both.pdf"}
                          << 7;
}

void TestCli::pdfPages() {
    QFETCH(QStringList, args);
    QFETCH(int, pages);
    const Result r = run(args, m_dir->path());
    QCOMPARE(r.code, 0);
    // A negative count is taken to mean the page counter could not run, so the row is skipped, not
    // failed.
    const int got = ::pdfPages(job(args.last()));
    if (got < 0)
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QCOMPARE(got, pages);
}

void TestCli::exportManyFiles() {
    for (const char* name : {"b.nrd", "c.nrd"})
        QVERIFY(QFile::copy(job(QStringLiteral("sample.nrd")), job(QString::fromLatin1(name))));
    // The output folder, two levels of it, is made when it is not there.
    Result r = run({"export", "sample.nrd", "b.nrd", "c.nrd", "-o", "out/一式"}, m_dir->path());
    QCOMPARE(r.code, 0);
    for (const char* base : {"sample", "b", "c"})
        QVERIFY(QFile::exists(
            job(QStringLiteral("out/一式/%1_集計.xlsx").arg(QString::fromLatin1(base)))));
    // Without -o the CSVs are written beside the inputs, two for each job. A missing input makes
    // the exit code 3, but the readable files are still exported.
    r = run({"export", "--csv", "sample.nrd", "b.nrd", "missing.nrd"}, m_dir->path());
    QCOMPARE(r.code, 3); // one file could not be read; the others were written
    QVERIFY(r.err.contains(QStringLiteral("missing.nrd: file not found")));
    for (const char* base : {"sample", "b"})
        for (const char* kind : {"_集計.csv", "_部屋一覧.csv"})
            QVERIFY(QFile::exists(job(QString::fromLatin1(base) + QString::fromUtf8(kind))));
}

namespace {

// A price for every name of the sample's tally but the last of each category,
// with sen, different for each name.
PriceList samplePrices() {
    const JobContents p = makeSampleProject();
    PriceList prices;
    // sen grows by 55501 before each use, so the first price is 56735 and the second 112236. No
    // two names share a price.
    qint64 sen = 1234;
    for (int cat = 0; cat < layout::kCategories; ++cat) {
        const QList<TallyEntry> entries = fullTally(p, TallyMode::All, cat);
        // The i + 1 bound leaves each category's last name unpriced, so every estimate has
        // unpriced names. A category with one name or none gets no price at all.
        for (int i = 0; i + 1 < entries.size(); ++i)
            prices.entries.append({cat, entries[i].name, {}, sen += 55501, {}});
    }
    return prices;
}

// The figure at the end of the line that begins with `label`.
QString lastFigure(const QString& table, const QString& label) {
    // Returns the last space-separated field of the first line that starts with label. If there is
    // no such line, it returns a sentence that makes the comparison fail with a readable message.
    for (const QString& line : table.split(u'\n'))
        if (line.startsWith(label))
            return line.split(u' ', Qt::SkipEmptyParts).last();
    return QStringLiteral("(no line %1)").arg(label);
}

} // namespace

// Each row pairs command-line options with the settings the program should then use. With no
// options, the list's own rule must be rounding down at 1000. The tax column is the percent times
// 100, as the 8 % row's 800 shows.
void TestCli::estimateTotalsAreTheBills_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<TallyMode>("mode");
    QTest::addColumn<money::Rounding>("rounding");
    QTest::addColumn<int>("tax");
    QTest::newRow("the list's rule")
        << QStringList{} << TallyMode::All << money::Rounding::Down << 1000;
    QTest::newRow("half, 8 %") << QStringList{"--rounding", "half", "--tax", "8"} << TallyMode::All
                               << money::Rounding::HalfUp << 800;
    QTest::newRow("up, marked rooms") << QStringList{"--rounding", "up", "--mode", "marked"}
                                      << TallyMode::Marked << money::Rounding::Up << 1000;
}

void TestCli::estimateTotalsAreTheBills() {
    // The batch tool's totals are the program's own, and the sum of its rows.
    QFETCH(QStringList, options);
    QFETCH(TallyMode, mode);
    QFETCH(money::Rounding, rounding);
    QFETCH(int, tax);
    // The same list object is written to 単価.csv for the command, then given this row's rounding
    // and tax, so buildEstimate computes the expected figures in this process.
    PriceList prices = samplePrices();
    QCOMPARE(writePriceList(prices, job(QStringLiteral("単価.csv"))), FileStatus::Ok);
    const Result r =
        run(QStringList{"estimate", "sample.nrd", "--prices", "単価.csv"} + options, m_dir->path());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    JobContents p;
    QVERIFY(yomikomi(p, job(QStringLiteral("sample.nrd"))));
    prices.rounding = rounding;
    prices.taxRate = tax;
    const Estimate e = buildEstimate(p, mode, prices);
    // Unpriced names do not fail the run, but their count must be reported on standard error.
    QVERIFY(e.unpriced > 0);
    QVERIFY(r.err.contains(QStringLiteral("%1 names without a price").arg(e.unpriced)));
    QCOMPARE(lastFigure(r.out, QStringLiteral("Total")), money::formatYen(e.total));
    QCOMPARE(lastFigure(r.out, QStringLiteral("Consumption tax")), money::formatYen(e.tax));
    QCOMPARE(lastFigure(r.out, QStringLiteral("Grand total")), money::formatYen(e.grandTotal));
    // The rows add up to the total.
    qint64 rows = 0;
    int subtotals = 0;
    // Subtotal lines are counted, one per group. Lines with fewer than five cells, the "Name"
    // heading and lines whose last cell holds a decimal point are skipped. Every other line's last
    // cell is parsed as yen after removing thousands commas, so "1,234,567" becomes 1234567.
    for (const QString& line : r.out.split(u'\n')) {
        const QStringList cells = line.split(u' ', Qt::SkipEmptyParts);
        if (line.startsWith(QStringLiteral("Subtotal"))) {
            ++subtotals;
            continue;
        }
        if (cells.size() < 5 || line.startsWith(QStringLiteral("Name")) ||
            cells.last().contains(u'.'))
            continue; // the heads, unpriced lines (their last figure is a quantity)
        bool ok = false;
        const qint64 amount = QString(cells.last()).remove(u',').toLongLong(&ok);
        // The Total, Consumption tax and Grand total lines are left out, since adding them would
        // count the rows twice.
        if (ok && !line.startsWith(QStringLiteral("Total")) &&
            !line.startsWith(QStringLiteral("Consumption")) &&
            !line.startsWith(QStringLiteral("Grand")))
            rows += amount;
    }
    QCOMPARE(rows, e.total);
    QCOMPARE(subtotals, e.groups.size());
}

void TestCli::estimateFiles() {
    // Each format is written where asked, and says the grand total.
    QCOMPARE(writePriceList(samplePrices(), job(QStringLiteral("sample_単価表.csv"))),
             FileStatus::Ok);
    // Without --prices the command must pick up sample_単価表.csv beside the job. Each format must
    // report the grand total on standard output.
    for (const char* format : {"--xlsx", "--csv", "--pdf"}) {
        // Without --prices the job's own list beside it is used.
        const Result r =
            run({"estimate", "sample.nrd", QString::fromLatin1(format)}, m_dir->path());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("grand total")), qPrintable(r.out));
    }
    // An xlsx file is a ZIP archive and so starts with "PK". A PDF starts with "%PDF".
    QVERIFY(bytesOf(job(QStringLiteral("sample_見積内訳書.xlsx"))).startsWith("PK"));
    QVERIFY(bytesOf(job(QStringLiteral("sample_見積内訳書.pdf"))).startsWith("%PDF"));
    QVERIFY(::pdfPages(job(QStringLiteral("sample_見積内訳書.pdf"))) >= 1);
    const QString csv = QString::fromUtf8(bytesOf(job(QStringLiteral("sample_見積内訳書.csv"))));
    QVERIFY(csv.contains(QStringLiteral("総合計")));
    // A second run is refused: the outputs exist.
    QCOMPARE(run({"estimate", "sample.nrd", "--csv"}, m_dir->path()).code, 4);
}

void TestCli::estimateBadPriceList() {
    // A list that does not read is named with the line at fault, and nothing is written.
    writeBytes(job(QStringLiteral("bad.csv")),
               "区分,名称,単位,単価,備考\n床,フローリング,,1200,\n壁,クロス,,千円,\n");
    Result r = run({"estimate", "sample.nrd", "--prices", "bad.csv", "--csv", "-o", "out.csv"},
                   m_dir->path());
    QCOMPARE(r.code, 3);
    QVERIFY2(r.err.contains(QStringLiteral("3行目")), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(job(QStringLiteral("out.csv"))));
    // A price list that does not exist is also a read failure, exit 3, and the message names the
    // file.
    r = run({"estimate", "sample.nrd", "--prices", "missing.csv"}, m_dir->path());
    QCOMPARE(r.code, 3);
    QVERIFY2(r.err.contains(QStringLiteral("missing.csv")), qPrintable(r.err));
}

void TestCli::badUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"frobnicate", "sample.nrd"};
    QTest::newRow("no file") << QStringList{"check"};
    QTest::newRow("two files to tally") << QStringList{"tally", "sample.nrd", "sample.nrd"};
    QTest::newRow("bad mode") << QStringList{"tally", "sample.nrd", "--mode", "some"};
    QTest::newRow("bad room range") << QStringList{"pdf", "sample.nrd", "--rooms", "5-61"};
    QTest::newRow("unknown option") << QStringList{"check", "--fast", "sample.nrd"};
    QTest::newRow("option of another command") << QStringList{"check", "--overwrite", "sample.nrd"};
    QTest::newRow("xlsx and csv") << QStringList{"export", "--xlsx", "--csv", "sample.nrd"};
    QTest::newRow("estimate, two formats")
        << QStringList{"estimate", "--pdf", "--csv", "sample.nrd", "--prices", "p.csv"};
    QTest::newRow("estimate, bad rounding")
        << QStringList{"estimate", "sample.nrd", "--rounding", "nearest"};
    QTest::newRow("estimate, bad tax") << QStringList{"estimate", "sample.nrd", "--tax", "-8"};
    QTest::newRow("estimate, -o without a format")
        << QStringList{"estimate", "sample.nrd", "-o", "x.xlsx"};
}

// Every usage error must exit 2 and say something on standard error.
void TestCli::badUsage() {
    QFETCH(QStringList, args);
    const Result r = run(args, m_dir->path());
    QCOMPARE(r.code, 2);
    QVERIFY(!r.err.isEmpty());
}

void TestCli::unreadableInputs_data() {
    // What failed, in the user's language, for every command that reads job files.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");
    QTest::newRow("missing") << "missing.nrd"
                             << "file not found" << QStringLiteral("ファイルが見つかりません");
    QTest::newRow("folder") << "folder.nrd"
                            << "a folder" << QStringLiteral("フォルダーです");
    QTest::newRow("FIFO") << "fifo.nrd"
                          << "not a regular file" << QStringLiteral("通常のファイルではありません");
    QTest::newRow("/dev/zero") << "/dev/zero"
                               << "not a regular file"
                               << QStringLiteral("通常のファイルではありません");
    QTest::newRow("over 64 MB") << "huge.nrd"
                                << "too large" << QStringLiteral("大きすぎます");
    QTest::newRow("30,000 lines of notes")
        << "memo.nrd"
        << "not a job file" << QStringLiteral("ジョブファイルではありません");
    QTest::newRow("no permission") << "locked.nrd"
                                   << "no permission" << QStringLiteral("読み取れません（権限");
}

void TestCli::unreadableInputs() {
    QFETCH(QString, input);
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    // Every row builds all the fixtures, because init() gives each row a fresh folder and the
    // row's input is one of them.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.nrd")));
    // Opening a FIFO for reading blocks until a writer appears. This is why each run below gets a
    // 20-second limit.
    QCOMPARE(::mkfifo(QFile::encodeName(job(QStringLiteral("fifo.nrd"))).constData(), 0600), 0);
    {
        QFile huge(job(QStringLiteral("huge.nrd")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(64 * 1024 * 1024 + 1)); // sparse: no disk used
    }
    writeBytes(job(QStringLiteral("memo.nrd")), notesOf30000Lines());
    QVERIFY(QFile::copy(job(QStringLiteral("sample.nrd")), job(QStringLiteral("locked.nrd"))));
    // Only the owner's write bit is left, so the file has no read permission. Root ignores this,
    // and that row is skipped.
    QVERIFY(QFile::setPermissions(job(QStringLiteral("locked.nrd")), QFileDevice::WriteOwner));
    if (input == QLatin1String("locked.nrd") && ::geteuid() == 0)
        QSKIP("root reads any file");
    // A FIFO or /dev/zero is not read back for comparison, since reading a FIFO would block and
    // /dev/zero never ends.
    const bool special = input == QLatin1String("fifo.nrd") || input == QLatin1String("/dev/zero");
    const QByteArray before = special ? QByteArray() : bytesOf(job(input));
    const QList<QStringList> commands{
        {"check"}, {"recalc", "--force"}, {"tally"}, {"pdf", "-o", "x.pdf"}, {"export"}};
    for (const QStringList& command : commands) {
        // A stalled read would block here: a few seconds are a hang, not slowness
        // (how fast it is refused is the benchmark's business).
        const Result r = run(command + QStringList{input}, m_dir->path(), {{"LANG", "C"}}, 20000);
        QVERIFY2(r.code != -2, qPrintable(command[0] + QStringLiteral(" hangs")));
        // Every command must exit 3, with "input: reason" on standard error and nothing on
        // standard output.
        QCOMPARE(r.code, 3);
        QVERIFY2(r.err.contains(input + QStringLiteral(": ") + english),
                 qPrintable(command[0] + u' ' + r.err));
        QCOMPARE(r.out, QString());
    }
    // Only check is run under the Japanese locale, to see the same reason translated.
    const Result ja = run({"check", input}, m_dir->path(), kJapanese, 20000);
    QCOMPARE(ja.code, 3);
    QVERIFY2(ja.err.contains(japanese), qPrintable(ja.err));
    // Even the failed recalc must leave a readable input's bytes as they were.
    if (!special)
        QCOMPARE(bytesOf(job(input)), before);
    // No pdf run may leave an x.pdf behind.
    QVERIFY(!QFile::exists(job(QStringLiteral("x.pdf"))));
}

void TestCli::nothingDestroyed_data() {
    // Each command that writes refuses, before any work, to destroy a file.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("unchanged"); // these keep their bytes
    QTest::addColumn<QStringList>("absent");    // these are not made
    QTest::addColumn<QString>("message");
    QTest::newRow("pdf over its job file")
        << QStringList{"pdf", "s.nrd", "-o", "s.nrd"} << 4 << QStringList{"s.nrd"} << QStringList{}
        << "would replace the input s.nrd";
    QTest::newRow("pdf over its job file, --overwrite")
        << QStringList{"pdf", "s.nrd", "--overwrite", "-o", "./sub/../s.nrd"} << 4
        << QStringList{"s.nrd"} << QStringList{} << "would replace the input";
    QTest::newRow("pdf through a link to its job file")
        << QStringList{"pdf", "s.nrd", "--overwrite", "-o", "link.pdf"} << 4 << QStringList{"s.nrd"}
        << QStringList{} << "would replace the input";
    QTest::newRow("pdf over a hard link of its job file")
        << QStringList{"pdf", "s.nrd", "--overwrite", "-o", "hard.pdf"} << 4 << QStringList{"s.nrd"}
        << QStringList{} << "would replace the input";
    QTest::newRow("pdf to another job file")
        << QStringList{"pdf", "s.nrd", "--overwrite", "-o", "other.nrd"} << 4
        << QStringList{"other.nrd"} << QStringList{} << ".nrd, .zai";
    QTest::newRow("pdf to a new .NRD name")
        << QStringList{"pdf", "s.nrd", "-o", "new.NRD"} << 4 << QStringList{}
        << QStringList{"new.NRD"} << ".nrd, .zai";
    QTest::newRow("pdf to the catalogue")
        << QStringList{"pdf", "s.nrd", "--overwrite", "-o", "kenzai.zai"} << 4
        << QStringList{"kenzai.zai"} << QStringList{} << ".nrd, .zai";
    QTest::newRow("pdf over an existing file")
        << QStringList{"pdf", "s.nrd", "-o", "old.pdf"} << 4 << QStringList{"old.pdf"}
        << QStringList{} << "--overwrite";
    QTest::newRow("pdf to its default name, existing")
        << QStringList{"pdf", "s.nrd"} << 4 << QStringList{"s_データ表.pdf"} << QStringList{}
        << "--overwrite";
    QTest::newRow("export, one file twice")
        << QStringList{"export", "s.nrd", "./s.nrd"} << 4 << QStringList{}
        << QStringList{"s_集計.xlsx"} << "same file";
    QTest::newRow("export, two files of one name")
        << QStringList{"export", "a/本社.nrd", "b/本社.nrd", "-o", "out"} << 4 << QStringList{}
        << QStringList{"out"} << "a/本社.nrd and b/本社.nrd would both be written to";
    QTest::newRow("export, two files of one name beside them, csv")
        << QStringList{"export", "--csv", "a/本社.nrd", "c.nrd", "-o", "a"} << 0 << QStringList{}
        << QStringList{} << QString();
    QTest::newRow("export over existing outputs")
        << QStringList{"export", "--csv", "s.nrd", "c.nrd"} << 4
        << QStringList{"s_集計.csv", "s_部屋一覧.csv"} << QStringList{"c_集計.csv"}
        << "--overwrite";
    QTest::newRow("export into a file")
        << QStringList{"export", "s.nrd", "-o", "old.pdf"} << 4 << QStringList{"old.pdf"}
        << QStringList{} << "not a folder";
    QTest::newRow("estimate over its price list")
        << QStringList{"estimate", "s.nrd",       "--prices", "p.csv",
                       "--csv",    "--overwrite", "-o",       "p.csv"}
        << 4 << QStringList{"p.csv"} << QStringList{} << "would replace the input p.csv";
    QTest::newRow("estimate to a job file name")
        << QStringList{"estimate", "s.nrd", "--prices", "p.csv", "--xlsx", "-o", "見積.nrd"} << 4
        << QStringList{} << QStringList{"見積.nrd"} << ".nrd, .zai";
    QTest::newRow("estimate over an existing file")
        << QStringList{"estimate", "s.nrd", "--prices", "p.csv", "--pdf", "-o", "old.pdf"} << 4
        << QStringList{"old.pdf"} << QStringList{} << "--overwrite";
    QTest::newRow("recalc of notes not named .nrd")
        << QStringList{"recalc", "memo.txt"} << 4 << QStringList{"memo.txt"} << QStringList{}
        << "ending in .nrd";
    QTest::newRow("recalc of notes, --force")
        << QStringList{"recalc", "--force", "memo.txt"} << 3 << QStringList{"memo.txt"}
        << QStringList{} << "not a job file";
    QTest::newRow("recalc of notes named .nrd")
        << QStringList{"recalc", "memo.nrd"} << 3 << QStringList{"memo.nrd"} << QStringList{}
        << "not a job file";
    QTest::newRow("recalc of a job file not named .nrd")
        << QStringList{"recalc", "tampered.job"} << 4 << QStringList{"tampered.job"}
        << QStringList{} << "ending in .nrd";
    QTest::newRow("recalc --dry-run of it")
        << QStringList{"recalc", "--dry-run", "tampered.job"} << 4 << QStringList{"tampered.job"}
        << QStringList{} << "ending in .nrd";
    QTest::newRow("recalc, one file twice")
        << QStringList{"recalc", "tampered.nrd", "sub/../tampered.nrd"} << 4
        << QStringList{"tampered.nrd"} << QStringList{} << "same file";
}

void TestCli::nothingDestroyed() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QStringList, unchanged);
    QFETCH(QStringList, absent);
    QFETCH(QString, message);
    QDir dir(m_dir->path());
    for (const char* folder : {"sub", "a", "b"})
        QVERIFY(dir.mkdir(QString::fromLatin1(folder)));
    for (const QString& copy :
         {QStringLiteral("s.nrd"), QStringLiteral("other.nrd"), QStringLiteral("a/本社.nrd"),
          QStringLiteral("b/本社.nrd"), QStringLiteral("c.nrd")})
        QVERIFY(QFile::copy(job(QStringLiteral("sample.nrd")), job(copy)));
    QVERIFY(QFile::copy(QStringLiteral(NORDA_SOURCE_DIR "/data/kenzai.zai"),
                        job(QStringLiteral("kenzai.zai"))));
    // The link's relative target "s.nrd" resolves in the link's own folder, so link.pdf points at
    // the job file.
    QVERIFY(QFile::link(QStringLiteral("s.nrd"), job(QStringLiteral("link.pdf"))));
    // A hard link shares the job file's inode, so only an identity check, not a name check, can
    // see that they are the same file.
    QCOMPARE(::link(QFile::encodeName(job(QStringLiteral("s.nrd"))).constData(),
                    QFile::encodeName(job(QStringLiteral("hard.pdf"))).constData()),
             0);
    // These hold placeholder bytes so that any replacement shows in the byte comparison.
    for (const QString& old :
         {QStringLiteral("old.pdf"), QStringLiteral("s_データ表.pdf"), QStringLiteral("p.csv"),
          QStringLiteral("s_集計.csv"), QStringLiteral("s_部屋一覧.csv")})
        writeBytes(job(old), "an earlier output");
    writeBytes(job(QStringLiteral("memo.txt")), notesOf30000Lines());
    writeBytes(job(QStringLiteral("memo.nrd")), notesOf30000Lines());
    tampered();
    QVERIFY(QFile::copy(job(QStringLiteral("tampered.nrd")), job(QStringLiteral("tampered.job"))));

    // The protected files' bytes are taken just before the run, after every fixture is in place.
    QMap<QString, QByteArray> before;
    for (const QString& f : unchanged)
        before[f] = bytesOf(job(f));
    const Result r = run(args, m_dir->path());
    QVERIFY2(r.code == code, qPrintable(QStringLiteral("%1: %2").arg(r.code).arg(r.err)));
    if (!message.isEmpty())
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Every refusal with code 4 must also say that nothing was done.
    if (code == 4)
        QVERIFY2(r.err.contains(QStringLiteral("nothing was done")), qPrintable(r.err));
    for (const QString& f : unchanged)
        QVERIFY2(bytesOf(job(f)) == before[f], qPrintable(f));
    for (const QString& f : absent)
        QVERIFY2(!QFileInfo::exists(job(f)), qPrintable(f));
}

void TestCli::overwriteReplaces() {
    // --overwrite is what replaces an earlier output; without it nothing is lost.
    writeBytes(job(QStringLiteral("old.pdf")), "an earlier output");
    // Without --overwrite the earlier file keeps its exact bytes. With --overwrite it is replaced
    // by a real PDF.
    Result r = run({"pdf", "sample.nrd", "--rooms", "1", "-o", "old.pdf"}, m_dir->path());
    QCOMPARE(r.code, 4);
    QCOMPARE(bytesOf(job(QStringLiteral("old.pdf"))), QByteArray("an earlier output"));
    r = run({"pdf", "sample.nrd", "--rooms", "1", "-o", "old.pdf", "--overwrite"}, m_dir->path());
    QCOMPARE(r.code, 0);
    QVERIFY(bytesOf(job(QStringLiteral("old.pdf"))).startsWith("%PDF"));

    // The first export creates the outputs, the second is refused because they exist, and
    // --overwrite lets the third replace them.
    QCOMPARE(run({"export", "sample.nrd"}, m_dir->path()).code, 0);
    QCOMPARE(run({"export", "sample.nrd"}, m_dir->path()).code, 4);
    QCOMPARE(run({"export", "sample.nrd", "--overwrite"}, m_dir->path()).code, 0);
}

void TestCli::helpInTheUsersLanguage_data() {
    QTest::addColumn<Locale>("locale");
    QTest::addColumn<bool>("japanese");
    using Env = Locale;
    QTest::newRow("LANG=ja_JP.UTF-8") << Env{{"LANG", "ja_JP.UTF-8"}} << true;
    QTest::newRow("LANG=C") << Env{{"LANG", "C"}} << false;
    QTest::newRow("no locale") << Env{} << false;
    QTest::newRow("LANG=en_US.UTF-8") << Env{{"LANG", "en_US.UTF-8"}} << false;
    // LC_ALL overrides LC_MESSAGES, which overrides LANG, as POSIX lays down.
    QTest::newRow("LC_MESSAGES=ja over LANG=C")
        << Env{{"LANG", "C"}, {"LC_MESSAGES", "ja_JP.UTF-8"}} << true;
    QTest::newRow("LC_ALL=C over LANG=ja")
        << Env{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}} << false;
    QTest::newRow("LC_ALL=ja over LANG=C") << Env{{"LANG", "C"}, {"LC_ALL", "ja_JP.UTF-8"}} << true;
}

void TestCli::helpInTheUsersLanguage() {
    QFETCH(Locale, locale);
    QFETCH(bool, japanese);
    const Result help = run({"--help"}, m_dir->path(), locale);
    QCOMPARE(help.code, 0);
    const QStringList expected =
        japanese ? QStringList{QStringLiteral("使い方:"), QStringLiteral("コマンド:"),
                               QStringLiteral("終了コード:")}
                 : QStringList{QStringLiteral("Usage:"), QStringLiteral("Commands:"),
                               QStringLiteral("Exit status:")};
    for (const QString& word : expected)
        QVERIFY2(help.out.contains(word), qPrintable(help.out));
    // The Japanese help must not also contain the English heading.
    QCOMPARE(help.out.contains(QStringLiteral("Usage:")), !japanese);
    // Messages too, not only the help.
    const Result missing = run({"tally", "missing.nrd"}, m_dir->path(), locale);
    QCOMPARE(missing.code, 3);
    QVERIFY2(missing.err.contains(japanese ? QStringLiteral("ファイルが見つかりません")
                                           : QStringLiteral("file not found")),
             qPrintable(missing.err));
    const Result usage = run({"frobnicate"}, m_dir->path(), locale);
    QCOMPARE(usage.code, 2);
    QVERIFY2(usage.err.contains(japanese ? QStringLiteral("コマンドはありません")
                                         : QStringLiteral("unknown command")),
             qPrintable(usage.err));
}

void TestCli::eachCommandHasItsOwnHelp_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("check") << "check" << QStringList{"--help"};
    QTest::newRow("recalc") << "recalc" << QStringList{"--dry-run", "--force"};
    QTest::newRow("tally") << "tally" << QStringList{"--mode", "--csv"};
    QTest::newRow("pdf") << "pdf" << QStringList{"--rooms", "--tally", "--output", "--overwrite"};
    QTest::newRow("export") << "export"
                            << QStringList{"--xlsx", "--csv", "--output", "--overwrite"};
    QTest::newRow("estimate") << "estimate"
                              << QStringList{"--prices", "--rounding", "--tax", "--pdf", "--mode"};
}

void TestCli::eachCommandHasItsOwnHelp() {
    QFETCH(QString, command);
    QFETCH(QStringList, options);
    // Both locales and both spellings of the help option must give the command's own help, with
    // its usage line and every listed option.
    for (const auto& locale : {QList<std::pair<QString, QString>>{{"LANG", "C"}}, kJapanese}) {
        for (const QString& ask : {QStringLiteral("--help"), QStringLiteral("-h")}) {
            const Result r = run({command, ask}, m_dir->path(), locale);
            QCOMPARE(r.code, 0);
            QVERIFY2(r.out.contains(QStringLiteral("norda-cli %1 [").arg(command)),
                     qPrintable(r.out));
            for (const QString& option : options)
                QVERIFY2(r.out.contains(option), qPrintable(option));
            // An example of this command, and not the list of all commands.
            QVERIFY2(r.out.contains(
                         QRegularExpression(QStringLiteral("\\n  norda-cli %1 \\S").arg(command))),
                     qPrintable(r.out));
            for (const char* other : {"check", "recalc", "tally", "pdf", "export"})
                if (command != QLatin1String(other))
                    QVERIFY2(!r.out.contains(QStringLiteral("norda-cli ") + QLatin1String(other)),
                             other);
            QVERIFY(!r.out.contains(QStringLiteral("The command.")));
        }
    }
    // "help <command>" must print exactly what "<command> --help" prints.
    QCOMPARE(run({"help", command}, m_dir->path()).out,
             run({command, "--help"}, m_dir->path()).out);
    // --help-all holds every command's help.
    const Result all = run({"--help-all"}, m_dir->path());
    QCOMPARE(all.code, 0);
    QVERIFY(all.out.contains(QStringLiteral("Usage: norda-cli %1 [options]").arg(command)));
    for (const QString& option : options)
        QVERIFY(all.out.contains(option));
}

void TestCli::versionFromTheBuild() {
    // Even where the window system is asked for and there is no display.
    for (const QStringList& args : {QStringList{"--version"}, QStringList{"-v"}}) {
        // run() removes DISPLAY and WAYLAND_DISPLAY, so asking for the xcb platform has no display
        // to use. --version and -v must still exit 0.
        const Result r = run(args, m_dir->path(), {{"LANG", "C"}, {"QT_QPA_PLATFORM", "xcb"}});
        QCOMPARE(r.code, 0);
        // The output is exactly the name, a space, the build's NORDA_VERSION and a newline.
        QCOMPARE(r.out, QStringLiteral("norda-cli " NORDA_VERSION "\n"));
    }
    QVERIFY(run({"--help"}, m_dir->path()).out.contains(QStringLiteral(NORDA_VERSION)));
}

void TestCli::everyTextTranslated() {
    // A text left out of the translation shows in English under a Japanese locale.
    QFile ts(QStringLiteral(NORDA_SOURCE_DIR "/src/cli/translations/norda-cli_ja.ts"));
    QVERIFY(ts.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ts.readAll());
    // More than 50 sources must be present, so an empty or wrong file cannot pass the zero counts
    // below.
    QVERIFY(text.count(QStringLiteral("<source>")) > 50);
    // A text marked unfinished, or one with an empty translation in either XML form, would fall
    // back to English under a Japanese locale.
    QCOMPARE(text.count(QStringLiteral("type=\"unfinished\"")), 0);
    QCOMPARE(text.count(QStringLiteral("<translation></translation>")), 0);
    QCOMPARE(text.count(QStringLiteral("<translation/>")), 0);
}

// A QCoreApplication is enough, since the tests only start processes and read files.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
