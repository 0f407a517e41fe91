// Guards norda-cli end to end, as an office's scripts run it: what it finds,
// mends, prints and writes, and its exit codes.
#include "project/job_file.h"
#include "project/numbers.h"
#include "reports/tally.h"
#include "sample_project.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Result {
    int code = -1;
    QString out, err;
};

Result run(const QStringList& args, const QString& folder) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(NORDA_CLI), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

int pages(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(30000))
        return -1;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void init();
    void checkFindsWhatIsNotAsCalculated();
    void recalcMendsIt();
    void tallyAsTheTallyScreenShowsIt();
    void pdfPages_data();
    void pdfPages();
    void exportManyFiles();
    void badUsage_data();
    void badUsage();

private:
    QString job(const QString& name) const { return m_dir->filePath(name); }
    void tampered() {
        JobContents p = makeSampleProject();
        p.rooms[3].suuryou[layout::mainQuantity(2)] = CellValue::number(999); // 和室, wall
        QCOMPARE(kakidasi(p, job(QStringLiteral("tampered.nrd"))), FileStatus::Ok);
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCli::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::copy(QStringLiteral(NORDA_SOURCE_DIR "/data/sample.nrd"),
                        job(QStringLiteral("sample.nrd"))));
}

void TestCli::checkFindsWhatIsNotAsCalculated() {
    Result r = run({"check", "sample.nrd"}, m_dir->path());
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains(QStringLiteral("sample.nrd: clean")));

    tampered();
    r = run({"check", "sample.nrd", "tampered.nrd"}, m_dir->path());
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("tampered.nrd")) &&
                 r.err.contains(QStringLiteral("4 和室")),
             qPrintable(r.err));
    QVERIFY(!r.err.contains(QStringLiteral("1 ＬＤＫ")));

    QFile junk(job(QStringLiteral("notes.nrd")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a job file at all\r\n");
    junk.close();
    r = run({"check", "notes.nrd"}, m_dir->path());
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("notes.nrd: not a job file")));
}

void TestCli::recalcMendsIt() {
    tampered();
    const QString path = job(QStringLiteral("tampered.nrd"));
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray tamperedBytes = before.readAll();
    before.close();

    Result r = run({"recalc", "--dry-run", "tampered.nrd"}, m_dir->path());
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains(QStringLiteral("would recalculate room 4 和室")));
    QFile same(path);
    QVERIFY(same.open(QIODevice::ReadOnly));
    QCOMPARE(same.readAll(), tamperedBytes);
    same.close();

    r = run({"recalc", "tampered.nrd", "sample.nrd"}, m_dir->path());
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains(QStringLiteral("tampered.nrd: recalculated room 4 和室")));
    QVERIFY(r.out.contains(QStringLiteral("sample.nrd: unchanged")));
    QCOMPARE(run({"check", "tampered.nrd"}, m_dir->path()).code, 0);
    JobContents mended;
    QVERIFY(yomikomi(mended, path));
    QCOMPARE(numbers::format(mended.rooms[3].suuryou[layout::mainQuantity(2)]),
             numbers::format(makeSampleProject().rooms[3].suuryou[layout::mainQuantity(2)]));
}

void TestCli::tallyAsTheTallyScreenShowsIt() {
    const JobContents p = makeSampleProject();
    for (const auto& [arg, mode] :
         {std::pair{"all", TallyMode::All}, std::pair{"marked", TallyMode::Marked},
          std::pair{"unmarked", TallyMode::Unmarked}}) {
        const Result r = run({"tally", "sample.nrd", "--mode", arg}, m_dir->path());
        QCOMPARE(r.code, 0);
        std::array<TallyList, layout::kCategories> lists;
        zaisyukei(p, mode, lists);
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        int at = 0;
        for (int cat = 0; cat < layout::kCategories; ++cat) {
            QVERIFY(lines.value(at++).startsWith(QStringLiteral("【")));
            for (int i = 0; i < tallyCount(lists[cat]); ++i, ++at) {
                const QString line = lines.value(at);
                QVERIFY2(line.contains(lists[cat][i].name), qPrintable(line));
                QVERIFY2(line.endsWith(numbers::format(lists[cat][i].quantity)), qPrintable(line));
            }
        }
        QCOMPARE(at, int(lines.size()));
    }
    const Result csv = run({"tally", "sample.nrd", "--csv"}, m_dir->path());
    QVERIFY(csv.out.section(u'\n', 0, 0).endsWith(QStringLiteral("集計,区分,番号,材料名,数量\r")));
    std::array<TallyList, layout::kCategories> all;
    zaisyukei(p, TallyMode::All, all);
    int lines = 1; // the heading, then a line per material
    for (const TallyList& list : all)
        lines += tallyCount(list);
    QCOMPARE(int(csv.out.count(QStringLiteral("\r\n"))), lines);
}

void TestCli::pdfPages_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("pages");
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
    const int got = ::pages(job(args.last()));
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
    r = run({"export", "--csv", "sample.nrd", "b.nrd", "missing.nrd"}, m_dir->path());
    QCOMPARE(r.code, 1); // one file failed; the others were written
    QVERIFY(r.err.contains(QStringLiteral("missing.nrd")));
    for (const char* base : {"sample", "b"})
        for (const char* kind : {"_集計.csv", "_部屋一覧.csv"})
            QVERIFY(QFile::exists(job(QString::fromLatin1(base) + QString::fromUtf8(kind))));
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
}

void TestCli::badUsage() {
    QFETCH(QStringList, args);
    const Result r = run(args, m_dir->path());
    QCOMPARE(r.code, 2);
    QVERIFY(!r.err.isEmpty());
}

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
