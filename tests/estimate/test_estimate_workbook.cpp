// Guards the priced bill handed to a spreadsheet: every name in its place with
// the quantity as shown, its price and an amount formula of the right rule
// whose value is the program's own, subtotals and totals that add up the rows,
// unpriced names flagged, figures that do not fit never written as inf or nan;
// read back by a reader that is not ours.
#include "estimate/estimate_workbook.h"
#include "estimate_fixtures.h"
#include "reports/export.h"
#include "reports/tally.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace money;
using namespace layout;

namespace {

// What openpyxl reads of the first sheet of each workbook.
struct Sheet {
    // Names of every sheet in the workbook, in the order the reader lists them.
    QStringList sheets;
    QString title;                            // the document's
    // Each cell is the reader's array: [0] row, [1] column, [2] the stored value or formula text,
    // [3] the value a spreadsheet shows, [4] the number format and [6] whether the text is red.
    QHash<QPair<int, int>, QJsonArray> cells; // (row, column), 1-based
    QJsonObject setup;
    // A cell that is absent gives an empty array, so its value is undefined, its text is empty and
    // its shown number is zero.
    QJsonValue value(int row, int col) const { return cells.value({row, col}).at(2); }
    QJsonValue shown(int row, int col) const { return cells.value({row, col}).at(3); }
    QString text(int row, int col) const { return value(row, col).toString(); }
    // Turns the shown figure into hundredths, so a quantity shown as 68.16 gives 6816 and a price
    // of 4812.5 gives 481250, which is how the estimate holds them.
    qint64 shownCents(int row, int col) const { return qRound64(shown(row, col).toDouble() * 100); }
    bool red(int row, int col) const { return cells.value({row, col}).at(6).toBool(); }
    bool has(int row, int col) const { return cells.contains({row, col}); }
};

// Standard error of the last reader run. READ_BACK uses it to tell a missing openpyxl from other
// failures, and prints it when the book count is wrong.
QString g_readError;
// Reads every book in one python3 run and expects a JSON array on stdout with one object per book,
// in the order given. A run that takes more than 120 s yields an empty list, which READ_BACK's
// count check then rejects.
QList<Sheet> readBack(const QStringList& books) {
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(NORDA_SOURCE_DIR "/tests/estimate/read_estimate.py")} +
                     books);
    QList<Sheet> out;
    if (!reader.waitForFinished(120000))
        return out;
    g_readError = QString::fromUtf8(reader.readAllStandardError());
    // Output that is not a JSON array makes this loop run zero times, so the list comes back
    // empty.
    for (const QJsonValue& book : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
        Sheet s;
        for (const QJsonValue& n : book[QStringLiteral("sheets")].toArray())
            s.sheets << n.toString();
        for (const QJsonValue& c : book[QStringLiteral("cells")].toArray()) {
            const QJsonArray a = c.toArray();
            // Cells are keyed by their first two entries; if the reader repeated a coordinate, the
            // last array would win.
            s.cells.insert({a[0].toInt(), a[1].toInt()}, a);
        }
        s.setup = book[QStringLiteral("setup")].toObject();
        s.title = book[QStringLiteral("title")].toString();
        out << s;
    }
    return out;
}

// Declares the list under the caller's name in the caller's scope, so it must stand as a plain
// statement in a void test slot. QSKIP and QVERIFY2 return from that slot. A missing interpreter
// or module skips the test rather than failing it.
#define READ_BACK(sheets, books)                                                                   \
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))                                        \
        QSKIP("no /usr/bin/python3 to read the workbook with");                                    \
    const QList<Sheet> sheets = readBack(books);                                                   \
    if (sheets.isEmpty() && g_readError.contains(QStringLiteral("No module named 'openpyxl'")))    \
        QSKIP("python3-openpyxl is not installed");                                                \
    QVERIFY2(sheets.size() == books.size(), qPrintable(g_readError))

// The amount formula of a rule over x.
QString formula(Rounding rounding, const QString& x) {
    // Each rule first rounds the product to 4 places. Down truncates toward zero (-3.75 gives -3).
    // HalfUp rounds to the nearest whole (2.5 gives 3). Up rounds away from zero: 12.3 gives
    // INT(-12.3) = -13 and then 13, and -12.3 gives -13. QString::arg fills every %1, so x appears
    // twice in the Up formula.
    switch (rounding) {
    case Rounding::Down:
        return QStringLiteral("=TRUNC(ROUND(%1,4))").arg(x);
    case Rounding::HalfUp:
        return QStringLiteral("=ROUND(ROUND(%1,4),0)").arg(x);
    case Rounding::Up:
        return QStringLiteral("=-SIGN(%1)*INT(-ABS(ROUND(%1,4)))").arg(x);
    }
    // Reached for no listed rule; the empty string then fails any comparison.
    return {};
}

// Walks the sheet as the bill lays it out and checks every cell of it; the
// amounts of the rows are added up on the way and compared with the totals.
void checkBill(const Sheet& s, const Estimate& e) {
    // Rows 1 to 5 are the heading: the title, the work name, e.gappi in column 2 of row 3, the
    // tally mode, and the column names. The bill itself starts at row 6.
    QCOMPARE(s.text(1, 1), QStringLiteral("見積内訳書"));
    QCOMPARE(s.text(2, 1), QStringLiteral("工事名"));
    QCOMPARE(s.text(2, 2), e.kouji);
    QCOMPARE(s.text(3, 2), e.gappi);
    QCOMPARE(s.text(4, 1), tally::modeHeading(e.mode));
    const QStringList heads{"区分", "名称", "数量", "単位", "単価", "金額", "備考"};
    for (int col = 1; col <= 7; ++col)
        QCOMPARE(s.text(5, col), heads[col - 1]);
    int row = 6;
    qint64 rowsTotal = 0;
    QStringList subtotalCells;
    // Each group takes a heading row, one row per line, a subtotal row and one blank row.
    for (const EstimateGroup& g : e.groups) {
        const QString category = tally::categoryName(g.category);
        QCOMPARE(s.text(row++, 1), QStringLiteral("【%1】").arg(category));
        const int first = row;
        for (const EstimateLine& l : g.lines) {
            const QByteArray where = QStringLiteral("row %1 %2").arg(row).arg(l.name).toUtf8();
            // Column 1 repeats the category on every line so that filters and sorts keep it.
            QVERIFY2(s.text(row, 1) == category, where);
            QVERIFY2(s.text(row, 2) == l.name, where);
            // The quantity must show to the hundredth and carry a two-decimal format with
            // separators.
            QVERIFY2(s.shownCents(row, 3) == *l.quantityHundredths, where);
            QCOMPARE(s.cells.value({row, 3}).at(4).toString(), QStringLiteral("#,##0.00"));
            QVERIFY2(s.text(row, 4) == l.unit, where);
            if (l.price) {
                QVERIFY2(s.shownCents(row, 5) == *l.price, where);
                QVERIFY2(s.shown(row, 6).toDouble() == double(*l.amount), where);
                rowsTotal += *l.amount;
                const QString x = QStringLiteral("C%1*E%1").arg(row);
                // The cut-off is the product in hundredths times hundredths. For 68.16 m² at
                // 4812.5, 6816 × 481250 = 3,280,200,000, which is far below it, so the row keeps
                // its formula and shows 328020.
                if (qAbs(*l.quantityHundredths * *l.price) < 999'999'999'999'999LL)
                    QVERIFY2(s.text(row, 6) == formula(e.rounding, x) && s.text(row, 7) == l.remark,
                             where);
                else // a figure past 15 digits: the program's value, said so
                    QVERIFY2(!s.text(row, 6).startsWith(u'=') &&
                                 s.text(row, 7).contains(QStringLiteral("値で記入")) &&
                                 s.red(row, 7),
                             where);
            } else {
                // An unpriced line writes no price or amount cell at all, not even an empty one.
                // Its remark is the flag followed by the line's own remark, in red.
                QVERIFY2(!s.has(row, 5) && !s.has(row, 6), where);
                QVERIFY2(s.text(row, 7).startsWith(QStringLiteral("単価未設定")), where);
                QVERIFY2(s.text(row, 7).endsWith(l.remark), where);
                QVERIFY2(s.red(row, 7), where);
            }
            ++row;
        }
        QCOMPARE(s.text(row, 2), QStringLiteral("小計"));
        // The subtotal spans only the line rows. With a heading at 6 and lines at 7 to 9, the
        // subtotal at 10 is =SUM(F7:F9), and the next heading is at 12.
        QCOMPARE(s.text(row, 6), QStringLiteral("=SUM(F%1:F%2)").arg(first).arg(row - 1));
        QCOMPARE(s.shown(row, 6).toDouble(), double(g.subtotal));
        subtotalCells << QStringLiteral("F%1").arg(row);
        row += 2;
    }
    QCOMPARE(s.text(row, 2), QStringLiteral("合計"));
    // The subtotal cells are listed one by one because heading and blank rows lie between them.
    QCOMPARE(s.text(row, 6), QStringLiteral("=SUM(%1)").arg(subtotalCells.join(u',')));
    // rowsTotal adds only priced amounts; the sheet's total and e.total must both equal it.
    QCOMPARE(qint64(s.shown(row, 6).toDouble()), rowsTotal);
    QCOMPARE(rowsTotal, e.total);
    QCOMPARE(s.text(row + 1, 2), taxLabel(e.taxRate));
    // Tax is the total times the rate over 10000, rounded by the same rule as the rows.
    QCOMPARE(s.text(row + 1, 6),
             formula(e.rounding, QStringLiteral("F%1*%2/10000").arg(row).arg(e.taxRate)));
    QCOMPARE(qint64(s.shown(row + 1, 6).toDouble()), e.tax);
    QCOMPARE(s.text(row + 2, 2), QStringLiteral("総合計"));
    QCOMPARE(s.text(row + 2, 6), QStringLiteral("=SUM(F%1:F%2)").arg(row).arg(row + 1));
    QCOMPARE(qint64(s.shown(row + 2, 6).toDouble()), e.total + e.tax);
    QCOMPARE(e.grandTotal, e.total + e.tax);
    // The unpriced count sits two rows under the grand total, after a blank row, and is absent
    // when every line has a price.
    if (e.unpriced > 0) {
        QCOMPARE(s.text(row + 4, 2), QStringLiteral("単価未設定 %1 件").arg(e.unpriced));
        QVERIFY(s.red(row + 4, 2));
    } else {
        QVERIFY(!s.has(row + 4, 2));
    }
}

} // namespace

// Each slot writes into a temporary directory and checks the result through the outside reader,
// except csv, which inspects bytes.
class TestEstimateWorkbook : public QObject {
    Q_OBJECT
private slots:
    void sampleBill_data();
    void sampleBill();
    void roundingEdges();
    void csv();
    void extremes();
    void frontSheetNames();
};

// Rows cover the three rounding rules; the last also tallies only marked items.
void TestEstimateWorkbook::sampleBill_data() {
    QTest::addColumn<Rounding>("rounding");
    QTest::addColumn<int>("mode");
    QTest::newRow("切り捨て") << Rounding::Down << int(TallyMode::All);
    QTest::newRow("四捨五入") << Rounding::HalfUp << int(TallyMode::All);
    QTest::newRow("切り上げ, ＊部分") << Rounding::Up << int(TallyMode::Marked);
}

void TestEstimateWorkbook::sampleBill() {
    QFETCH(Rounding, rounding);
    QFETCH(int, mode);
    const JobContents p = makeSampleProject();
    PriceList prices = samplePrices();
    QVERIFY(!prices.entries.isEmpty());
    prices.rounding = rounding;
    const Estimate e = buildEstimate(p, TallyMode(mode), prices);
    QVERIFY(!e.overflow);
    // The count of 2 unpriced lines is pinned only for the full tally; a marked tally may leave
    // out some of them.
    if (mode == int(TallyMode::All))
        QCOMPARE(e.unpriced, 2);
    QVERIFY(e.total > 0);
    QTemporaryDir dir;
    // The Japanese file name also puts a non-ASCII path through the writer.
    const QString book = dir.filePath(QStringLiteral("見積.xlsx"));
    QCOMPARE(exporting::writeEstimateWorkbook(p, e, book), FileStatus::Ok);
    READ_BACK(read, QStringList{book});
    const Sheet& s = read[0];
    // First, before the workbook's own sheets, which stay as they are.
    QCOMPARE(s.sheets, QStringList{QStringLiteral("見積内訳書")} + exporting::sheetNames(p));
    // The document says what it is, in a file browser or a document list.
    QCOMPARE(s.title, p.kouji.toText() + QStringLiteral(" 見積内訳書"));
    checkBill(s, e);
    // Paper size 9 is A4 in the spreadsheet format. A fitToHeight of 0 lets the sheet run to any
    // number of pages while fitting the width. Rows 1 to 5 repeat on each page and stay frozen on
    // screen. &A prints the sheet name, and &P / &N the page and page count.
    QCOMPARE(s.setup[QStringLiteral("paper")].toString(), QStringLiteral("9"));
    QCOMPARE(s.setup[QStringLiteral("orientation")].toString(), QStringLiteral("portrait"));
    QVERIFY(s.setup[QStringLiteral("fitToPage")].toBool());
    QCOMPARE(s.setup[QStringLiteral("fitToHeight")].toString(), QStringLiteral("0"));
    QCOMPARE(s.setup[QStringLiteral("titleRows")].toString(), QStringLiteral("$1:$5"));
    QCOMPARE(s.setup[QStringLiteral("freeze")].toString(), QStringLiteral("A6"));
    QCOMPARE(s.setup[QStringLiteral("header")].toString(), QStringLiteral("&A"));
    QCOMPARE(s.setup[QStringLiteral("footer")].toString(), QStringLiteral("&P / &N ページ"));
}

// Writes one book per rounding rule over the fixture's edge products, checks each amount against
// the fixture's expected values, then reads all three books in one run.
void TestEstimateWorkbook::roundingEdges() {
    QTemporaryDir dir;
    QStringList books;
    QList<Estimate> estimates;
    for (Rounding r : {Rounding::Down, Rounding::HalfUp, Rounding::Up}) {
        PriceList prices;
        const JobContents p = edgeProject(&prices, r);
        estimates << buildEstimate(p, TallyMode::All, prices);
        QVERIFY(!estimates.back().overflow);
        // The index is taken before appending, so edge0, edge1 and edge2 line up with
        // estimates[0..2].
        books << dir.filePath(QStringLiteral("edge%1.xlsx").arg(books.size()));
        QCOMPARE(exporting::writeEstimateWorkbook(p, estimates.back(), books.back()),
                 FileStatus::Ok);
        // The edge project puts every row in the first group, in the fixture's order.
        const QList<EstimateLine>& lines = estimates.back().groups[0].lines;
        QCOMPARE(lines.size(), kEdgeRows.size());
        for (int k = 0; k < lines.size(); ++k) {
            const EdgeRow& edge = kEdgeRows[k];
            QVERIFY2(*lines[k].amount == (r == Rounding::Down     ? edge.down
                                          : r == Rounding::HalfUp ? edge.half
                                                                  : edge.up),
                     edge.tag);
        }
    }
    READ_BACK(read, books);
    for (int k = 0; k < read.size(); ++k)
        checkBill(read[k], estimates[k]);
}

void TestEstimateWorkbook::csv() {
    const JobContents p = makeSampleProject();
    PriceList prices = samplePrices();
    prices.rounding = Rounding::HalfUp;
    const Estimate e = buildEstimate(p, TallyMode::All, prices);
    const QByteArray bytes = exporting::estimateCsv(e);
    // The file starts with the UTF-8 byte order mark and uses CRLF line ends, header included.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF区分,名称,数量,単位,単価,金額,備考\r\n"));
    QVERIFY(bytes.endsWith("\r\n"));
    // mid(3) drops the three mark bytes.
    const QString text = QString::fromUtf8(bytes.mid(3));
    // Quoted as RFC 4180 wants, a remark that looks like a formula guarded.
    QVERIFY(text.contains(
        QStringLiteral("\r\n床,タイルカーペット,68.16,㎡,4812.5,328020,\"50角,グレー\"\r\n")));
    // A remark starting with '-' gets a leading apostrophe.
    QVERIFY(text.contains(QStringLiteral(",'-既存撤去含む\r\n")));
    // Unpriced rows leave price and amount empty and put the flag in the remark.
    QVERIFY(text.contains(QStringLiteral("\r\n壁,繊維壁,33.14,㎡,,,単価未設定\r\n")));
    QVERIFY(text.contains(QStringLiteral("\r\n回縁,竿縁,16.38,ｍ,,,単価未設定　要見積\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The closing CRLF leaves one empty element after the split.
    QCOMPARE(lines.takeLast(), QString());
    int names = 0;
    qint64 rows = 0;
    for (const EstimateGroup& g : e.groups)
        names += g.lines.size();
    for (int k = 1; k <= names; ++k)
        rows += lines[k].section(u',', 5, 5).toLongLong();
    // CSV layout: the header, every item, one subtotal per group after all items, then total, tax
    // and grand total.
    QCOMPARE(lines.size(), 1 + names + e.groups.size() + 3);
    for (int k = 0; k < e.groups.size(); ++k)
        QCOMPARE(lines[1 + names + k], QStringLiteral("%1,小計,,,,%2,")
                                           .arg(tally::categoryName(e.groups[k].category))
                                           .arg(e.groups[k].subtotal));
    QCOMPARE(rows, e.total);
    QCOMPARE(lines[lines.size() - 3], QStringLiteral(",合計,,,,%1,").arg(e.total));
    QCOMPARE(lines[lines.size() - 2], QStringLiteral(",消費税（10%）,,,,%1,").arg(e.tax));
    QCOMPARE(lines[lines.size() - 1], QStringLiteral(",総合計,,,,%1,").arg(e.grandTotal));
}

void TestEstimateWorkbook::extremes() {
    // Names that break a sheet or a CSV, a quantity and an amount that do not
    // fit, a negative quantity.
    JobContents p;
    // The work name carries a formula and a control character into the title cell.
    p.kouji = CellValue(QStringLiteral("=HYPERLINK(\"x\")\x01工事"));
    // 1e300 overflows the quantity, -2.5 is negative, 9e12 at the maximum price overflows the
    // amount, and "+81" has no price.
    const QList<QPair<QString, double>> rooms{{QStringLiteral("=1+1"), 1e300},
                                              {QStringLiteral("a\x01"
                                                              "b\tc\nd"),
                                               -2.5},
                                              {QStringLiteral("@SUM(A1)"), 9e12},
                                              {QStringLiteral("+81"), 3}};
    PriceList prices;
    for (int r = 0; r < rooms.size(); ++r) {
        p.situmei[r] = QStringLiteral("室%1").arg(r + 1);
        p.rooms[r].siagemei[mainName(0, 0)] = CellValue(rooms[r].first);
        p.rooms[r].suuryou[mainQuantity(0)] = CellValue::number(rooms[r].second);
        // Prices are in hundredths, so 150 is written as 1.5.
        if (r != 3)
            prices.entries.append({0, rooms[r].first, {}, r == 2 ? kMaxPriceSen : 150, {}});
    }
    const Estimate e = buildEstimate(p, TallyMode::All, prices);
    // The overflow flag must be set.
    QVERIFY(e.overflow);

    const QString csv = QString::fromUtf8(exporting::estimateCsv(e));
    for (QChar c : csv)
        QVERIFY2(c.unicode() >= 0x20 || c == u'\r' || c == u'\n' || c == u'\t',
                 qPrintable(QString::number(c.unicode())));
    QVERIFY(!csv.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
    QVERIFY(!csv.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    // The overflowing quantity and the amount that depends on it both read as 桁あふれ. Formula-like
    // names get an apostrophe.
    QVERIFY(csv.contains(QStringLiteral("\r\n床,'=1+1,桁あふれ,㎡,1.5,桁あふれ,\r\n")));
    // With the default rounding, which the TRUNC formula at row 8 shows is Down, 1.5 × -2.5 =
    // -3.75 becomes -3. The name is quoted because of its tab and newline.
    QVERIFY(csv.contains(QStringLiteral("\r\n床,\"a\uFFFDb\tc\nd\",-2.50,㎡,1.5,-3,\r\n")));
    QVERIFY(csv.contains(
        QStringLiteral("\r\n床,'@SUM(A1),9000000000000.00,㎡,9999999999.99,桁あふれ,\r\n")));
    QVERIFY(csv.contains(QStringLiteral("\r\n床,'+81,3.00,㎡,,,単価未設定\r\n")));
    // Overflowed amounts add nothing, so the total is the one negative row.
    QVERIFY(csv.contains(QStringLiteral("\r\n,合計,,,,-3,\r\n")));

    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("extreme.xlsx"));
    QCOMPARE(exporting::writeEstimateWorkbook(p, e, book), FileStatus::Ok);
    READ_BACK(read, QStringList{book});
    const Sheet& s = read[0];
    int overflowCells = 0;
    for (const QJsonArray& c : s.cells) {
        const QString text = c[2].toString();
        for (QChar ch : text)
            QVERIFY(ch.unicode() >= 0x20 || ch == u'\t' || ch == u'\n');
        QVERIFY(!text.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
        QVERIFY(!text.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
        if (text == exporting::kOverflowText) {
            QVERIFY(c[6].toBool()); // red
            ++overflowCells;
        }
    }
    // Room 1 contributes its quantity and amount, and room 3 its amount.
    QCOMPARE(overflowCells, 3);                     // one quantity, two amounts
    // Row 6 is the group heading, so rows 7 to 10 hold the four rooms.
    QCOMPARE(s.text(7, 2), QStringLiteral("=1+1")); // a text, not a formula
    QCOMPARE(s.text(7, 3), exporting::kOverflowText);
    QCOMPARE(s.text(8, 6), QStringLiteral("=TRUNC(ROUND(C8*E8,4))"));
    QCOMPARE(s.shown(8, 6).toDouble(), -3.0); // -2.5 x 1.5 = -3.75, toward zero
    // Row 11 holds the subtotal and row 12 is blank, giving the total at 13, tax at 14 and grand
    // total at 15. After blank row 16 come the unpriced count at 17 and the overflow note at 18.
    QCOMPARE(s.text(13, 2), QStringLiteral("合計"));
    QCOMPARE(s.shown(13, 6).toDouble(), -3.0);
    QCOMPARE(s.text(17, 2), QStringLiteral("単価未設定 1 件"));
    QVERIFY(s.text(18, 2).startsWith(QStringLiteral("桁あふれ")));
    QVERIFY(s.red(18, 2));
}

void TestEstimateWorkbook::frontSheetNames() {
    // A sheet put in front takes a name Excel accepts, never one of the others'.
    const JobContents p = makeSampleProject();
    // Two front sheets share a name and one has forbidden and control characters.
    QList<exporting::FrontSheet> front(3);
    front[0].name = QStringLiteral("内訳書");
    // ':' and '*' become their full-width forms and the control character a space, giving "見積：内訳＊書
    // ".
    front[1].name = QStringLiteral("見積:内訳*書\x01");
    // Both sheets named 内訳書 come out numbered, (2) and (3), so neither keeps the plain name.
    front[2].name = QStringLiteral("内訳書");
    for (exporting::FrontSheet& f : front)
        f.rows = {{exporting::SheetCell::textCell(QStringLiteral("x"))}};
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("front.xlsx"));
    // The front sheets go ahead of the workbook's own sheets, whose names stay as sheetNames gives
    // them.
    QCOMPARE(exporting::writeWorkbook(p, book, {TallyMode::All}, front), FileStatus::Ok);
    READ_BACK(read, QStringList{book});
    QCOMPARE(read[0].sheets,
             QStringList({QStringLiteral("内訳書(2)"), QStringLiteral("見積：内訳＊書 "),
                          QStringLiteral("内訳書(3)")}) +
                 exporting::sheetNames(p));
    // A front sheet's first cell lands at A1.
    QCOMPARE(read[0].text(1, 1), QStringLiteral("x"));
}

// Runs under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestEstimateWorkbook)
#include "test_estimate_workbook.moc"
