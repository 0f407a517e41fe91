// Guards the printed sheets, drawn on a recording surface: every text at its
// twips position and every rule, for the cases a client would notice.
#include "reports/data_sheet.h"
#include "reports/tally.h"
#include "reports/tally_sheet.h"
#include "sample_project.h"

#include <QTest>

using namespace layout;

namespace {

// Origin of the sheet in twips, 22 mm × 56; expected positions below are offsets from it, and only
// slopedRoom draws from its own 600.
constexpr double X0 = 1232, Y0 = 1232;

// The sample project with room `index` in the working copy, as the print
// dialog prepares it.
ProjectData printing(int index) {
    ProjectData p;
    p.job = makeSampleProject();
    p.currentRoom = index;
    yobidasi(p);
    // Room numbers print one-based: index 8 shows as " 9 " in the title row.
    p.print.printRoomNumber = index + 1;
    p.print.printRoomName = p.job.situmei[index];
    // This path appears on the sheet at x 6350, y 280.
    p.file.jobFilePath = QStringLiteral("/home/estimator/sample.nrd");
    return p;
}

// Renders the data sheet for the working copy onto a fresh recording surface, which the tests then
// query by position or by counting its lines.
RecordingSurface drawn(const ProjectData& p) {
    RecordingSurface s;
    detahyou(p, s);
    return s;
}

} // namespace

class TestSheets : public QObject {
    Q_OBJECT
private slots:
    void dataSheetTexts_data();
    void dataSheetTexts();
    void dataSheetRulesAndPartialTable();
    void noPartialTableWithoutPartials();
    void f7Overflow();
    void slopedRoom();
    void tallySheet_data();
    void tallySheet();
};

// Each row names a position relative to X0, Y0 and the exact text drawn there, blanks included;
// figures are right-aligned in seven columns, as "   9.00".
void TestSheets::dataSheetTexts_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("text");
    QTest::newRow("工事名") << 125.0 << 0.0 << "工事名";
    QTest::newRow("kouji") << 1075.0 << 0.0 << "ノルダ町共同住宅・事務所改修工事";
    QTest::newRow("gappi") << 3650.0 << 280.0 << "令和８年１２月１３日";
    QTest::newRow("path") << 6350.0 << 280.0 << "/home/estimator/sample.nrd";
    QTest::newRow("room number") << 1075.0 << 280.0 << " 9 ";
    QTest::newRow("room name") << 1825.0 << 280.0 << "【 ＊事務室 】";
    QTest::newRow("label NO") << 195.0 << 640.0 << "  ＮＯ";
    // Labels step 875 twips per column, so the eleventh starts at 195 + 8750 = 8945.
    QTest::newRow("label 回縁") << 195.0 + 875 * 10 << 640.0 << "回　縁";
    QTest::newRow("shape row 1") << 350.0 << 920.0 << " 1 ";
    QTest::newRow("W") << 1050.0 << 920.0 << "   9.00";
    QTest::newRow("floor") << 4550.0 << 920.0 << "  64.80";
    QTest::newRow("opening symbol") << 175.0 << 2320.0 << "   SD-2";
    QTest::newRow("opening count") << 175.0 + 875 * 4 << 2320.0 << "   2.00";
    // An empty opening field is still drawn as seven blanks, one 280-twip row below 2600.
    QTest::newRow("empty opening field") << 175.0 << 2600.0 + 280 * 1 << "       ";
    QTest::newRow("wall deduction") << 4550.0 + 875 * 2 << 2320.0 << "   3.78";
    QTest::newRow("single-room total floor") << 4550.0 << 5400.0 << "  64.80";
    QTest::newRow("label 20") << 2800.0 << 5400.0 << "仕上面積単室合計";
    QTest::newRow("room count as stored") << 1350.0 << 5120.0 << " 1 ";
    QTest::newRow("main floor quantity") << 8925.0 << 5680.0 << "  56.16";
    // A zero main quantity prints as 0.00, while zero quantities of the grid stay blank.
    QTest::newRow("zero main quantity shows") << 8925.0 << 5680.0 + 280 * 1 << "   0.00";
    QTest::newRow("floor name 2") << 1075.0 + 2625 << 5680.0 << "フリーアクセスフロア";
    QTest::newRow("remark") << 1075.0 << 7360.0 << "ＯＡフロア　Ｈ＝１００";
    QTest::newRow("partial title")
        << 195.0 << 8480.0
        << "部分仕上表　（増減欄が、１は全体仕上げに部分仕上げが加算され、０は減算されます。）";
    // Partial rows start at 9040 and are 280 apart, so row 3 sits at 9600.
    QTest::newRow("row 1 initial") << 130.0 << 9040.0 << "床";
    QTest::newRow("row 1 W") << 538.0 << 9040.0 << "   3.60";
    QTest::newRow("row 1 flag") << 1880.0 << 9040.0 << " 0 ";
    QTest::newRow("row 1 amount") << 8952.0 << 9040.0 << "   8.64";
    QTest::newRow("row 2 wall added") << 1880.0 << 9320.0 << " 1 ";
    QTest::newRow("row 3 baseboard W blank") << 538.0 << 9600.0 << "       ";
    QTest::newRow("row 3 baseboard L") << 1194.0 << 9600.0 << "  12.50";
    QTest::newRow("row 3 name") << 2238.0 << 9600.0 << "ステンレス巾木";
}

void TestSheets::dataSheetTexts() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, text);
    // Every row draws room 9 (index 8), the one with three partial rows.
    const RecordingSurface s = drawn(printing(8));
    QCOMPARE(s.textAt(X0 + x, Y0 + y), text);
}

void TestSheets::dataSheetRulesAndPartialTable() {
    const RecordingSurface s = drawn(printing(8));
    // Upper sheet 28 + 12 + 7 + 1 + 4 + 1 rules; the partial table of three rows
    // has 3 + 2 horizontal and 9 vertical ones.
    QCOMPARE(s.lines.size(), 53 + 5 + 9);
    // The last rule is the partial table's right edge at the ruled width 9625, ending at 8700 + 4
    // × 280 = 9820: a heading row and three data rows.
    const RecordingSurface::Line last = s.lines.last();
    QCOMPARE(last.x1, X0 + 9625);
    QCOMPARE(last.y2, Y0 + 8700 + 280 * 4);
    // Zero quantities of the grid stay blank.
    QVERIFY(s.textAt(X0 + 4550 + 875, Y0 + 920).isNull());
    QVERIFY(s.textAt(X0 + 130, Y0 + 8760 + 280 * 4).isNull()); // no fourth row
}

void TestSheets::noPartialTableWithoutPartials() {
    // Without partial rows only the 53 rules of the upper sheet are drawn and no text lies below
    // 7920.
    const RecordingSurface s = drawn(printing(1)); // 洋室１
    QVERIFY(s.textAt(X0 + 195, Y0 + 8480).isNull());
    QCOMPARE(s.lines.size(), 53);
    for (const auto& t : s.texts)
        QVERIFY(t.y <= Y0 + 7920);
}

void TestSheets::f7Overflow() {
    ProjectData p = printing(1);
    // Edits go to roomBuffer, the working copy detahyou draws from, so they show on the sheet.
    p.roomBuffer.sunpou[0] = CellValue(QStringLiteral("1000"));
    p.roomBuffer.suuryou[0] = CellValue::number(-12.5);
    p.roomBuffer.sunpou[openingField(1, kOpeningSymbol)] = CellValue(QStringLiteral("AW-12345"));
    const RecordingSurface s = drawn(p);
    // Values wider than seven columns are drawn whole, not cut: 1000 becomes the eight-character
    // 1,000.00, and the eight-character symbol keeps every letter.
    QCOMPARE(s.textAt(X0 + 1050, Y0 + 920), QStringLiteral("1,000.00"));
    QCOMPARE(s.textAt(X0 + 4550, Y0 + 920), QStringLiteral(" -12.50"));
    QCOMPARE(s.textAt(X0 + 175, Y0 + 2320), QStringLiteral("AW-12345"));
}

void TestSheets::slopedRoom() {
    ProjectData p = printing(9); // ＊会議室, stored by the calculation
    // Own offsets replace the defaults, so positions below are reckoned from 600 instead of X0 and
    // Y0.
    p.print.printOffsetX = 600;
    p.print.printOffsetY = 600;
    const RecordingSurface s = drawn(p);
    QCOMPARE(s.textAt(600 + 1050 + 875, 600 + 1200), QStringLiteral("   2.40")); // h under 奥行
    QCOMPARE(s.textAt(600 + 1050, 600 + 1200), QStringLiteral("   0.00"));       // W1 stored as 0
    QCOMPARE(s.textAt(600 + 4550 + 875 * 2, 600 + 920), QStringLiteral("  37.80"));
}

void TestSheets::tallySheet_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("fullPage");
    QTest::addColumn<int>("rows"); // ruled rows below the heading row
    // Without a full page, ruled rows are one more than the entries (0 gives 1, 30 gives 31); a
    // full page rules 32 whatever the count.
    QTest::newRow("empty list") << 0 << false << 1;
    QTest::newRow("3 entries, full page") << 3 << true << 32;
    QTest::newRow("30 entries") << 30 << false << 31;
}

void TestSheets::tallySheet() {
    QFETCH(int, entries);
    QFETCH(bool, fullPage);
    QFETCH(int, rows);
    ProjectData p;
    p.job.kouji = CellValue(QStringLiteral("工事"));
    p.job.gappi = QStringLiteral("日付");
    p.tally.tallyMode = TallyMode::Unmarked;
    // Entry 1 gets an empty quantity cell, which the sheet draws as eight blanks; the others hold
    // 1234.5 × (i + 1).
    for (int i = 0; i < entries; ++i)
        p.tally.tallies[2][i] = {QStringLiteral("材%1").arg(i + 1),
                                 i == 1 ? CellValue() : CellValue::number(1234.5 * (i + 1))};
    RecordingSurface s;
    SyukeiHyou(p, 2, fullPage, s);
    QCOMPARE(s.textAt(X0 + 125, Y0), QStringLiteral("【壁　　　材】"));
    QCOMPARE(s.textAt(X0 + 7725, Y0), QStringLiteral("（＊部分以外の集計）"));
    QCOMPARE(s.textAt(X0 + 1800, Y0 + 800), QStringLiteral("材  　　　　   料  　　　　   名"));
    // Rules grow by one per ruled row on top of a fixed seven: 30 entries give 31 + 7 = 38.
    QCOMPARE(s.lines.size(), (rows + 2) + 5);
    // Rows are 400 twips deep below 1100, so 31 rows end at 1100 + 12400 = 13500.
    QCOMPARE(s.lines.last().y2, Y0 + 1100 + 400 * rows);
    int rowTexts = 0;
    // Each entry puts three texts in the row area and rows left blank on a full page put none, so
    // 3 entries on 32 rows count 9.
    for (const auto& t : s.texts)
        rowTexts += t.y >= Y0 + 1200 ? 1 : 0;
    QCOMPARE(rowTexts, 3 * entries);
    if (entries >= 3) {
        QCOMPARE(s.textAt(X0 + 360, Y0 + 1200), QStringLiteral("  1"));
        QCOMPARE(s.textAt(X0 + 5450, Y0 + 1200), QStringLiteral("1,234.50"));
        QCOMPARE(s.textAt(X0 + 5450, Y0 + 1600), QStringLiteral("        ")); // empty quantity
        // Entry 3 holds 1234.5 × 3 = 3703.5.
        QCOMPARE(s.textAt(X0 + 5450, Y0 + 2000), QStringLiteral("3,703.50"));
    }
    if (entries == 30) {
        QCOMPARE(s.textAt(X0 + 360, Y0 + 1200 + 400 * 29), QStringLiteral(" 30"));
        // 1234.5 × 30 = 37035, nine characters drawn whole.
        QCOMPARE(s.textAt(X0 + 5450, Y0 + 1200 + 400 * 29), QStringLiteral("37,035.00")); // over 8
    }
}

QTEST_GUILESS_MAIN(TestSheets)
#include "test_sheets.moc"
