// Guards what reaches paper: a room's partial rows that do not fit one A4 page
// continue on another (none dropped below the edge), and no printed text is
// drawn over another or over its column's neighbour, however long the names
// and figures of a project get.
#include <QStringList>

#include "app/stress_project.h"
#include "catalogue/catalogue_file.h"
#include "reports/data_sheet.h"
#include "reports/pdf_output.h"
#include "reports/print_sink.h"
#include "reports/sheet_text.h"
#include "reports/tally.h"
#include "reports/tally_sheet.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace layout;

namespace {

constexpr double kTwipsPerMm = 56;
constexpr double kA4Height = 16838;

// The extreme project's room 1 (all 30 partial rows) in the working copy.
ProjectData stressRoom(double x0, double y0) {
    MaterialCatalogue catalogue;
    loadCatalogue(catalogue, QStringLiteral(NORDA_SOURCE_DIR "/data"));
    ProjectData p;
    p.job = stress::project(catalogue);
    p.currentRoom = 0;
    yobidasi(p);
    p.print.printRoomNumber = 1;
    p.print.printRoomName = p.job.situmei[0];
    p.print.printOffsetX = x0;
    p.print.printOffsetY = y0;
    p.file.jobFilePath =
        QStringLiteral("/home/estimator/見積/２０２６年度/ノルダ町第二庁舎・市民交流センター.nrd");
    return p;
}

// Pairs of texts whose ink overlaps, described for the failure message.
QStringList overlaps(const RecordingSurface& s) {
    QStringList found;
    for (qsizetype i = 0; i < s.texts.size(); ++i) {
        const QRectF a = RecordingSurface::box(s.texts[i]);
        for (qsizetype j = i + 1; j < s.texts.size() && !a.isEmpty(); ++j) {
            const QRectF b = RecordingSurface::box(s.texts[j]);
            // Rows are 280 apart and texts 150 high: only texts of one row can meet.
            if (!b.isEmpty() && a.intersected(b).width() > 0.5 && a.intersected(b).height() > 0.5)
                found << QStringLiteral("「%1」 over 「%2」").arg(s.texts[i].text, s.texts[j].text);
        }
    }
    return found;
}

} // namespace

class TestSheetFit : public QObject {
    Q_OBJECT
private slots:
    void partialRowsContinue_data();
    void partialRowsContinue();
    void noTextOverAnother_data();
    void noTextOverAnother();
    void progressCountsPages();
    void continuationInThePdf();
    void tallyTextsInTheirColumns();
    void fitRule_data();
    void fitRule();
};

void TestSheetFit::partialRowsContinue_data() {
    QTest::addColumn<double>("mmAcross");
    QTest::addColumn<double>("mmDown");
    QTest::newRow("offsets 0/0") << 0.0 << 0.0;
    QTest::newRow("offsets 40/50") << 40.0 << 50.0;
    QTest::newRow("default offsets") << 22.0 << 22.0;
}

void TestSheetFit::partialRowsContinue() {
    QFETCH(double, mmAcross);
    QFETCH(double, mmDown);
    const double x0 = mmAcross * kTwipsPerMm, y0 = mmDown * kTwipsPerMm;
    const ProjectData p = stressRoom(x0, y0);
    const int pages = dataSheetPages(p);
    QCOMPARE(pages, 2);
    QSet<double> amountsY; // one amount per partial row drawn
    int rows = 0;
    for (int page = 0; page < pages; ++page) {
        RecordingSurface s;
        detahyou(p, s, page);
        for (const RecordingSurface::Text& t : s.texts) {
            // Nothing below the page's bottom margin.
            QVERIFY2(
                t.y + sheettext::kTextTwips <= kA4Height - 283,
                qPrintable(QStringLiteral("page %1: 「%2」 at %3").arg(page).arg(t.text).arg(t.y)));
            if (t.x == x0 + 8952 && !t.text.trimmed().isEmpty())
                ++rows;
        }
        for (const RecordingSurface::Line& l : s.lines)
            QVERIFY(l.y1 <= kA4Height - 283 && l.y2 <= kA4Height - 283);
        if (page == 1) {
            // The continuation says whose rows these are.
            QCOMPARE(s.textAt(x0 + 3650, y0 + 280), QStringLiteral("（続き）"));
            QVERIFY(s.textAt(x0 + 1825, y0 + 280).startsWith(QStringLiteral("【 高性能")));
            QCOMPARE(s.textAt(x0 + 1075, y0 + 280), QStringLiteral(" 1 "));
            QVERIFY(!s.textAt(x0 + 195, y0 + 860 - 220).isNull()); // the table's title again
        } else {
            QVERIFY(s.textAt(x0 + 3650, y0 + 280) != QStringLiteral("（続き）"));
        }
    }
    QCOMPARE(rows, kPartialRowsAll); // every row, once
    const QByteArray folder = qgetenv("NORDA_SCREENSHOTS");
    if (!folder.isEmpty()) { // the pages as printed, to look at
        ProjectData copy = p;
        QVERIFY(writeDataSheetsPdf(
            copy, {0},
            QString::fromLocal8Bit(folder) +
                QStringLiteral("/data_sheet_%1_%2.pdf").arg(mmAcross).arg(mmDown)));
    }
}

void TestSheetFit::noTextOverAnother_data() {
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("y0");
    QTest::newRow("default offsets") << 1232.0 << 1232.0;
    QTest::newRow("offsets 0/0") << 0.0 << 0.0;
}

void TestSheetFit::noTextOverAnother() {
    QFETCH(double, x0);
    QFETCH(double, y0);
    const ProjectData p = stressRoom(x0, y0);
    for (int page = 0; page < dataSheetPages(p); ++page) {
        RecordingSurface s;
        detahyou(p, s, page);
        const QStringList found = overlaps(s);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        for (const RecordingSurface::Text& t : s.texts) {
            const QRectF b = RecordingSurface::box(t);
            // Within the ruled width of the sheet.
            QVERIFY2(b.isEmpty() || b.right() <= x0 + 9625 + 1,
                     qPrintable(t.text + QStringLiteral(" ends at %1").arg(b.right() - x0)));
        }
        if (page == 0) {
            // The room name never reaches the date, and is cut where it must be.
            const auto name = std::find_if(s.texts.begin(), s.texts.end(), [&](const auto& t) {
                return t.x == x0 + 1825 && t.y == y0 + 280;
            });
            QVERIFY(name != s.texts.end());
            QVERIFY(RecordingSurface::box(*name).right() < x0 + 3650);
            QVERIFY(name->text.endsWith(QStringLiteral("… 】")));
        }
    }
}

// Printing rooms 1 to 3 of the extreme project: room 1 takes two pages, and
// the progress counts every page, not every room.
void TestSheetFit::progressCountsPages() {
    struct Pages : PrintSink {
        QList<RecordingSurface> pages;
        DrawingSurface* beginDocument(const QString&) override { return &pages.emplace_back(); }
        bool endDocument() override { return true; }
        bool finish() override { return true; }
        QString destination() const override { return {}; }
    } sink;
    ProjectData p = stressRoom(1232, 1232);
    QList<int> totals;
    QVERIFY(printDataSheets(p, {0, 1, 2}, sink, [&](int, int total) {
        totals << total;
        return true;
    }));
    QCOMPARE(sink.pages.size(), 4);
    QCOMPARE(totals, QList<int>(4, 4));
    QCOMPARE(sink.pages[1].textAt(1232 + 3650, 1232 + 280), QStringLiteral("（続き）"));
    QCOMPARE(sink.pages[2].textAt(1232 + 1075, 1232 + 280), QStringLiteral(" 2 "));
}

// End to end: the PDF holds both pages, and the second says it continues.
void TestSheetFit::continuationInThePdf() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("room.pdf"));
    ProjectData p = stressRoom(40 * kTwipsPerMm, 50 * kTwipsPerMm);
    QVERIFY(writeDataSheetsPdf(p, {0}, pdf));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
    QCOMPARE(pages.size() - 1, 2); // each page ends with a form feed
    QVERIFY(!pages[0].contains(QStringLiteral("（続き）")));
    QVERIFY(pages[1].contains(QStringLiteral("（続き）")));
    QVERIFY(pages[1].contains(QStringLiteral("和室回縁（桧）（部分5-1）")));
}

void TestSheetFit::tallyTextsInTheirColumns() {
    MaterialCatalogue catalogue;
    loadCatalogue(catalogue, QStringLiteral(NORDA_SOURCE_DIR "/data"));
    ProjectData p;
    p.job = stress::project(catalogue);
    p.print.printOffsetX = 1232;
    p.print.printOffsetY = 1232;
    zaisyukei(p.job, TallyMode::All, p.tally.tallies);
    const QByteArray folder = qgetenv("NORDA_SCREENSHOTS");
    if (!folder.isEmpty()) // the sheets as printed, to look at
        QVERIFY(writeTallySheetsPdf(p, {0, 2}, true,
                                    QString::fromLocal8Bit(folder) + QStringLiteral("/tally.pdf")));
    for (int cat = 0; cat < kCategories; ++cat) {
        RecordingSurface s;
        SyukeiHyou(p, cat, true, s);
        const QStringList found = overlaps(s);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        const double columns[] = {0, 950, 4750, 6650, 9450};
        for (const RecordingSurface::Text& t : s.texts) {
            const QRectF b = RecordingSurface::box(t);
            if (b.isEmpty() || t.y < 1232 + 1200)
                continue;
            // A row's text stays between the rules of its column.
            for (double rule : columns)
                QVERIFY2(!(b.left() < 1232 + rule && b.right() > 1232 + rule),
                         qPrintable(t.text + QStringLiteral(" crosses the rule at %1").arg(rule)));
        }
    }
}

void TestSheetFit::fitRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<bool>("narrowed");
    QTest::newRow("fits") << "  12.50" << 675.0 << "  12.50" << false;
    QTest::newRow("figure narrowed, whole with sign")
        << "-19,974.08" << 675.0 << "-19,974.08" << true;
    QTest::newRow("padded figure loses its blanks")
        << sheettext::padLeft(QStringLiteral("-9,999,999.99"), 8) << 675.0 << "-9,999,999.99"
        << true;
    QTest::newRow("name narrowed")
        << "ビニル床シート長尺" << 1000.0 << "ビニル床シート長尺" << true;
    QTest::newRow("name cut") << QString(40, u'長') << 1000.0 << QString(12, u'長') + "…" << true;
}

void TestSheetFit::fitRule() {
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QString, drawn);
    QFETCH(bool, narrowed);
    const sheettext::Fitted f = sheettext::fitted(text, width);
    QCOMPARE(f.text, drawn);
    QCOMPARE(!f.fit.isDefault(), narrowed);
    const double used =
        sheettext::columns(f.text) * sheettext::kColumnTwips * f.fit.stretch * f.fit.size;
    QVERIFY2(used <= width + 1e-6, qPrintable(QString::number(used)));
    QVERIFY(f.fit.stretch >= sheettext::kNarrowest);
}

QTEST_MAIN(TestSheetFit)
#include "test_sheet_fit.moc"
