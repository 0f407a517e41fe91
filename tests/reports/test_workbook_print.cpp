// Guards the workbook as a printed bill of quantities: converted by LibreOffice
// (a spreadsheet that is not ours) it prints in a few A4 pages with 内訳書 and
// its heading on page 1, each room's sheet on a page of its own, and a page
// number in every footer, for the sample and for a project of 60 rooms.
#include "reports/run_tool.h"

#include "project/numbers.h"
#include "reports/export.h"
#include "sample_project.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace layout;

namespace {

// The sample's twelve rooms five times over: 60 rooms as a real project has.
JobContents sixtyRooms() {
    const JobContents sample = makeSampleProject();
    JobContents p = sample;
    int filled = 0;
    for (int r = 0; r < kRooms && filled < kRooms; ++r)
        if (!sample.situmei[r].isEmpty())
            ++filled;
    for (int r = 0; r < kRooms; ++r) {
        const int from = r % filled;
        p.situmei[r] = sample.situmei[from] +
                       (r < filled ? QString() : QStringLiteral("（%1）").arg(r / filled + 1));
        p.rooms[r] = sample.rooms[from];
    }
    return p;
}

} // namespace

class TestWorkbookPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsAsBill_data();
    void printsAsBill();

private:
    QString m_soffice;
    QTemporaryDir m_home; // LibreOffice's profile and HOME, never the user's
};

void TestWorkbookPrint::initTestCase() {
    m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (m_soffice.isEmpty())
        QSKIP("LibreOffice (libreoffice-calc-nogui) is not installed");
    QVERIFY(m_home.isValid());
}

void TestWorkbookPrint::printsAsBill_data() {
    QTest::addColumn<int>("which");      // 0 the sample, 1 sixty rooms
    QTest::addColumn<int>("otherPages"); // at most, beside one page per room
    QTest::addColumn<int>("maxPages");
    QTest::newRow("sample") << 0 << 8 << 8 + 12;
    QTest::newRow("60 rooms") << 1 << 10 << 70;
}

void TestWorkbookPrint::printsAsBill() {
    QFETCH(int, which);
    QFETCH(int, otherPages);
    QFETCH(int, maxPages);
    const JobContents p = which == 0 ? makeSampleProject() : sixtyRooms();
    const int rooms = namedRoomCount(p);
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("bill.xlsx"));
    QCOMPARE(exporting::writeWorkbook(p, book), FileStatus::Ok);

    QProcess soffice;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home.path());
    soffice.setProcessEnvironment(env);
    soffice.start(m_soffice,
                  {QStringLiteral("-env:UserInstallation=file://") + m_home.filePath("profile"),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), book});
    QVERIFY(soffice.waitForFinished(240000));
    const QString pdf = dir.filePath(QStringLiteral("bill.pdf"));
    QVERIFY2(QFile::exists(pdf), soffice.readAllStandardError().constData());

    const int total = pdfPages(pdf);
    qInfo("%s: %d rooms, %d pages", QTest::currentDataTag(), rooms, total);
    QVERIFY(total > 0);
    QVERIFY2(total <= maxPages, qPrintable(QString::number(total)));

    // Page 1: the bill with its heading, the project and the page number.
    const QString first = pdfPageText(pdf, 1);
    QVERIFY2(first.contains(QStringLiteral("内訳書")), qPrintable(first));
    for (const char* head : {"区分", "名称", "数量", "単位", "備考"})
        QVERIFY2(first.contains(QString::fromUtf8(head)), head);
    QVERIFY(first.contains(p.kouji.toText()));
    QVERIFY2(first.contains(QStringLiteral("1 / %1 ページ").arg(total)), qPrintable(first));

    // Each page names its sheet in the header: a room's sheet takes one page,
    // the three tables together at most otherPages.
    QHash<QString, int> perSheet;
    const QStringList names = exporting::sheetNames(p);
    for (int page = 1; page <= total; ++page) {
        const QString text = pdfPageText(pdf, page);
        QString sheet;
        for (const QString& n : names) // the longest name found in the page's first lines
            if (text.section(u'\n', 0, 2).contains(n) && n.size() > sheet.size())
                sheet = n;
        QVERIFY2(!sheet.isEmpty(), qPrintable(QStringLiteral("page %1").arg(page)));
        ++perSheet[sheet];
    }
    for (int k = 3; k < names.size(); ++k)
        QVERIFY2(perSheet.value(names[k]) == 1, qPrintable(names[k]));
    const int tables =
        perSheet.value(names[0]) + perSheet.value(names[1]) + perSheet.value(names[2]);
    qInfo("内訳書 %d, 集計表 %d, 部屋一覧 %d pages", perSheet.value(names[0]),
          perSheet.value(names[1]), perSheet.value(names[2]));
    QCOMPARE(tables + rooms, total);
    QVERIFY2(tables <= otherPages, qPrintable(QString::number(tables)));
}

QTEST_GUILESS_MAIN(TestWorkbookPrint)
#include "test_workbook_print.moc"
