// Guards the money of an estimate: amounts rounded to whole yen exactly as the
// rule says (never through binary fractions), a price list read strictly and
// written back unchanged, and a bill that lists every name and adds up.
#include "estimate/estimate.h"
#include "estimate/money.h"
#include "estimate/price_list.h"
#include "project/numbers.h"
#include "reports/tally.h"
#include "sample_project.h"

#include <QTemporaryDir>
#include <QTest>

using namespace money;
using namespace layout;

namespace {

// Puts one floor name and its quantity into slot 0 of category 0 in room `r`, replacing whatever
// was there; the unpriced and overflow tests build their small jobs with it.
void floorRoom(JobContents& p, int r, const QString& roomName, const QString& name, double amount) {
    p.situmei[r] = roomName;
    p.rooms[r].siagemei[mainName(0, 0)] = CellValue(name);
    p.rooms[r].suuryou[mainQuantity(0)] = CellValue::number(amount);
}

} // namespace

// Qt Test runs each private slot in turn, and each slot ending in `_data` supplies the rows for
// the slot of the same name.
class TestEstimate : public QObject {
    Q_OBJECT
private slots:
    void rounding_data();
    void rounding();
    void tax_data();
    void tax();
    void prices_data();
    void prices();
    void formats();
    void listRoundTrips();
    void badListsSayWhere_data();
    void badListsSayWhere();
    void jobListComesFirst();
    void billAddsUp();
    void unpricedNamesAreListed();
    void overflowIsFlagged();
};

// Each row is a quantity as the tally sums it, a price as typed, and the whole yen each rule must
// give. Worked: 0.01 x 50 is 1 hundredth times 5000 sen, 5000 / 10000 = 0.5 yen, so 0, 1, 1. The
// sign is kept and rounding goes by size: -2.5 gives -2 down and -3 up.
void TestEstimate::rounding_data() {
    QTest::addColumn<double>("quantity"); // the tally's sum
    QTest::addColumn<QString>("price");
    QTest::addColumn<qint64>("down");
    QTest::addColumn<qint64>("half");
    QTest::addColumn<qint64>("up");
    // 0.29 x 100 is 28.999999999999996 in binary fractions.
    QTest::newRow("0.29 x 100") << 0.29 << "100" << 29LL << 29LL << 29LL;
    QTest::newRow("x.5 yen") << 2.5 << "1" << 2LL << 3LL << 3LL;
    QTest::newRow("just under half") << 2.49 << "1" << 2LL << 2LL << 3LL;
    QTest::newRow("0.01 x price") << 0.01 << "0.01" << 0LL << 0LL << 1LL;
    QTest::newRow("0.01 x 50") << 0.01 << "50" << 0LL << 1LL << 1LL;
    // 2.675 is held a shade under 2.675 in binary, yet even Down gives 268: the quantity is first
    // taken at its shown 2.68, whatever the amount's rule.
    QTest::newRow("shown quantity is used") << 2.675 << "100" << 268LL << 268LL << 268LL;
    QTest::newRow("1.005 shows 1.01") << 1.005 << "1000" << 1010LL << 1010LL << 1010LL;
    QTest::newRow("negative correction") << -2.5 << "1" << -2LL << -3LL << -3LL;
    // The comma is part of the typed price. 1234 hundredths x 123456 sen / 10000 = 15234.4704 yen,
    // so only Up reaches 15235.
    QTest::newRow("price with sen") << 12.34 << "1,234.56" << 15234LL << 15234LL << 15235LL;
    // 999999999 hundredths x 1000001 sen is 100,000,099,899.9999 yen, which must stay exact in
    // 64-bit integers.
    QTest::newRow("large") << 9999999.99 << "10000.01" << 100000099899LL << 100000099900LL
                           << 100000099900LL;
    QTest::newRow("to 99,999,999,999")
        << 10.0 << "9999999999.99" << 99999999999LL << 100000000000LL << 100000000000LL;
    QTest::newRow("zero price") << 123.45 << "0" << 0LL << 0LL << 0LL;
}

// All three rules start from the same hundredths and sen, so a row that differs between rules
// isolates the rounding step.
void TestEstimate::rounding() {
    QFETCH(double, quantity);
    QFETCH(QString, price);
    QFETCH(qint64, down);
    QFETCH(qint64, half);
    QFETCH(qint64, up);
    const std::optional<qint64> q = quantityHundredths(quantity);
    QVERIFY(q);
    const ParsedPrice p = parsePrice(price);
    QVERIFY2(p.ok, qPrintable(p.error));
    QCOMPARE(amountYen(*q, p.sen, Rounding::Down), down);
    QCOMPARE(amountYen(*q, p.sen, Rounding::HalfUp), half);
    QCOMPARE(amountYen(*q, p.sen, Rounding::Up), up);
}

// The rate is typed text. 1999 yen at 8% is 159.92, so Down gives 159 and the others 160; 5 yen at
// 10% is exactly half a yen.
void TestEstimate::tax_data() {
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<qint64>("down");
    QTest::addColumn<qint64>("half");
    QTest::addColumn<qint64>("up");
    QTest::newRow("10 % whole") << 12340LL << "10" << 1234LL << 1234LL << 1234LL;
    QTest::newRow("10 % of 5 yen") << 5LL << "10" << 0LL << 1LL << 1LL;
    // Full-width digits and the full-width percent sign must be accepted.
    QTest::newRow("8 %") << 1999LL << "８％" << 159LL << 160LL << 160LL;
    QTest::newRow("8.5 %") << 1000LL << "8.5" << 85LL << 85LL << 85LL;
    QTest::newRow("0 %") << 1000LL << "0" << 0LL << 0LL << 0LL;
    QTest::newRow("large") << 99999999999LL << "10" << 9999999999LL << 10000000000LL
                           << 10000000000LL;
}

void TestEstimate::tax() {
    QFETCH(qint64, total);
    QFETCH(QString, rate);
    QFETCH(qint64, down);
    QFETCH(qint64, half);
    QFETCH(qint64, up);
    // The parsed rate is in hundredths of a percent: 10 becomes 1000, as billAddsUp passes to
    // taxYen.
    const std::optional<int> r = parseRate(rate);
    QVERIFY(r);
    QCOMPARE(taxYen(total, *r, Rounding::Down), down);
    QCOMPARE(taxYen(total, *r, Rounding::HalfUp), half);
    QCOMPARE(taxYen(total, *r, Rounding::Up), up);
}

// Typed prices become sen. Commas, full-width digits and sums are accepted, and trailing zeros
// past two decimals do no harm. A third real decimal, a sign, text, an empty field, an incomplete
// sum and 10,000,000,000 yen or more are refused.
void TestEstimate::prices_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("sen");
    QTest::newRow("plain") << "1200" << true << 120000LL;
    QTest::newRow("commas") << "1,234.5" << true << 123450LL;
    QTest::newRow("full-width") << "１，２００．０５" << true << 120005LL;
    QTest::newRow("sum") << "1200+350" << true << 155000LL;
    QTest::newRow("sum with sen") << "0.1+0.2" << true << 30LL;
    QTest::newRow("trailing zeros") << "12.500" << true << 1250LL;
    QTest::newRow("three decimals") << "12.345" << false << 0LL;
    QTest::newRow("negative") << "-5" << false << 0LL;
    QTest::newRow("text") << "abc" << false << 0LL;
    QTest::newRow("number and text") << "12円" << false << 0LL;
    QTest::newRow("empty") << "" << false << 0LL;
    QTest::newRow("too large") << "10000000000" << false << 0LL;
    QTest::newRow("largest") << "9999999999.99" << true << 999999999999LL;
    QTest::newRow("bad sum") << "12+" << false << 0LL;
}

// Sen is checked only when parsing succeeded; a refusal must still carry a message for the user.
void TestEstimate::prices() {
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(qint64, sen);
    const ParsedPrice p = parsePrice(typed);
    QCOMPARE(p.ok, ok);
    if (ok)
        QCOMPARE(p.sen, sen);
    else
        QVERIFY(!p.error.isEmpty());
}

void TestEstimate::formats() {
    QCOMPARE(formatYen(1234567), QStringLiteral("1,234,567"));
    QCOMPARE(formatYen(-1234), QStringLiteral("-1,234"));
    QCOMPARE(formatYen(0), QStringLiteral("0"));
    QCOMPARE(formatYen(999), QStringLiteral("999"));
    // formatPrice drops a trailing zero of the sen unless its second argument asks for both
    // decimals.
    QCOMPARE(formatPrice(123450), QStringLiteral("1,234.5"));
    QCOMPARE(formatPrice(120005), QStringLiteral("1,200.05"));
    QCOMPARE(formatPrice(120000), QStringLiteral("1,200"));
    QCOMPARE(formatPrice(-150), QStringLiteral("-1.5"));
    QCOMPARE(formatPrice(-50), QStringLiteral("-0.5"));
    QCOMPARE(formatPrice(120000, true), QStringLiteral("1,200.00"));
    QCOMPARE(formatPrice(123450, true), QStringLiteral("1,234.50"));
    // The file form has no thousands separators.
    QCOMPARE(priceFileText(123450), QStringLiteral("1234.5"));
    QCOMPARE(taxLabel(1000), QStringLiteral("消費税（10%）"));
    QCOMPARE(taxLabel(850), QStringLiteral("消費税（8.5%）"));
}

// The entries cover full-width text, a name beginning with `=`, one beginning with an apostrophe,
// a missing price (nullopt), a zero price, and a remark with CRLF, quotes and a comma. Together
// they exercise quoting, the formula guard and its undoing on read.
void TestEstimate::listRoundTrips() {
    PriceList list;
    list.rounding = Rounding::HalfUp;
    list.taxRate = 800;
    list.entries = {
        {0, QStringLiteral("フローリング　１２ｔ"), {}, 480000, QStringLiteral("材工共")},
        {2, QStringLiteral("=cmd|' /C calc'!A0"), QStringLiteral("枚"), 5, QStringLiteral("-注意")},
        {3,
         QStringLiteral("'引用符"),
         {},
         std::nullopt,
         QStringLiteral("改行\r\nと\"引用\",カンマ")},
        {5, QStringLiteral("回り縁 ＰＶＣ"), {}, 0, {}},
    };
    const QByteArray bytes = priceListBytes(list);
    // The bytes open with the UTF-8 byte order mark and a CRLF-ended header row.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF区分,名称,単位,単価,備考\r\n"));
    // A spreadsheet opening the file sees no formula.
    QVERIFY(bytes.contains(",'=cmd|' /C calc'!A0,"));
    const PriceListRead back = parsePriceList(bytes);
    QVERIFY2(back.status == ReadStatus::Ok, qPrintable(back.error));
    // The comparison covers rounding and tax rate too, so both settings must survive the file.
    QCOMPARE(back.list, list);

    // The same round trip goes through a real file whose name is not ASCII.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("単価表.csv"));
    QCOMPARE(writePriceList(list, path), FileStatus::Ok);
    QCOMPARE(readPriceList(path).list, list);
}

void TestEstimate::badListsSayWhere_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("error");
    const QByteArray head = "区分,名称,単位,単価,備考\n";
    QTest::newRow("no header") << QByteArray("床,a,,1,\n") << "1行目：見出しの行";
    QTest::newRow("bad price") << head + "床,a,,1,\n壁,b,,abc,\n"
                               << "3行目：単価「abc」は数ではありません";
    QTest::newRow("three decimals") << head + "床,a,,1.234,\n"
                                    << "2行目：単価は小数第2位";
    QTest::newRow("fields") << head + "床,a,,1\n"
                            << "2行目：項目が 4 個";
    QTest::newRow("category") << head + "\n\n床材,a,,1,\n"
                              << "4行目：区分「床材」";
    QTest::newRow("twice") << head + "床,a,,1,\n床,a,,2,\n"
                           << "3行目：床「a」が2度";
    QTest::newRow("open quote") << head + "床,\"a,,1,\n"
                                << "2行目：引用符";
    QTest::newRow("rounding") << head + "設定,端数処理,,,丸め\n"
                              << "2行目：端数処理「丸め」";
    QTest::newRow("tax") << head + "設定,消費税率,%,120,\n"
                         << "2行目：消費税率「120」";
    QTest::newRow("not UTF-8") << head + "床,\x8f\xb0,,1,\n"
                               << "1行目：UTF-8";
    QTest::newRow("multi-line record") << head + "床,\"a\nb\",,1,\n壁,c,,x,\n"
                                       << "4行目：単価「x」";
}

// A bad list is reported as NotJobFile, only the message prefix is compared, and no entries leak
// out of a failed read.
void TestEstimate::badListsSayWhere() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, error);
    const PriceListRead r = parsePriceList(csv);
    QCOMPARE(r.status, ReadStatus::NotJobFile);
    QVERIFY2(r.error.startsWith(error), qPrintable(r.error));
    QVERIFY(r.list.entries.isEmpty()); // nothing half-read
}

// A job's own list sits beside the job file as `<base>_単価表.csv`. With no list at all the returned
// path is empty. The common list is used until a job list appears, and the job list then wins even
// for the same name.
void TestEstimate::jobListComesFirst() {
    QTemporaryDir dir;
    const QString job = dir.filePath(QStringLiteral("現場A.nrd"));
    QCOMPARE(jobPriceListPath(job), dir.filePath(QStringLiteral("現場A_単価表.csv")));
    QVERIFY(loadPriceListFor(job, dir.path()).path.isEmpty());
    PriceList common, own;
    common.entries = {{0, QStringLiteral("a"), {}, 100, {}}};
    own.entries = {{0, QStringLiteral("a"), {}, 200, {}}};
    QCOMPARE(writePriceList(common, commonPriceListPath(dir.path())), FileStatus::Ok);
    PriceListSource s = loadPriceListFor(job, dir.path());
    QCOMPARE(s.read.list, common);
    QVERIFY(!s.jobOwn);
    QCOMPARE(writePriceList(own, jobPriceListPath(job)), FileStatus::Ok);
    s = loadPriceListFor(job, dir.path());
    QCOMPARE(s.read.list, own);
    QVERIFY(s.jobOwn);
}

// Every tally name of the sample gets its own price. The price is raised before each use, so the
// first is 90122 sen. The test checks lines, subtotals, total and tax against the money functions.
void TestEstimate::billAddsUp() {
    const JobContents p = makeSampleProject();
    PriceList prices;
    qint64 price = 12345; // 123.45 yen, then different for each name
    for (int cat = 0; cat < kCategories; ++cat)
        for (const TallyEntry& t : fullTally(p, TallyMode::All, cat))
            prices.entries.append({cat, t.name, {}, price += 77777, {}});
    prices.rounding = Rounding::HalfUp;
    const Estimate e = buildEstimate(p, TallyMode::All, prices);
    QVERIFY(!e.overflow);
    QCOMPARE(e.unpriced, 0);
    qint64 total = 0;
    int lines = 0;
    for (const EstimateGroup& g : e.groups) {
        qint64 subtotal = 0;
        for (const EstimateLine& l : g.lines) {
            QCOMPARE(l.category, g.category);
            // A line's hundredths must show as the tally's quantity does.
            QCOMPARE(numbers::format(double(*l.quantityHundredths) / 100),
                     numbers::format(l.quantity));
            QCOMPARE(*l.amount,
                     amountYen(*l.quantityHundredths, *l.price, Rounding::HalfUp).value());
            subtotal += *l.amount;
            ++lines;
        }
        QCOMPARE(g.subtotal, subtotal);
        total += subtotal;
    }
    // Every name got exactly one entry and none is unpriced, so lines and entries must match one
    // for one.
    QCOMPARE(lines, prices.entries.size());
    QCOMPARE(e.total, total);
    // The list's rate is never set, so its default must act as 10%.
    QCOMPARE(e.tax, taxYen(total, 1000, Rounding::HalfUp).value());
    QCOMPARE(e.grandTotal, e.total + e.tax);
}

// Room 0's name carries the ＊ that TallyMode::Marked selects.
void TestEstimate::unpricedNamesAreListed() {
    JobContents p;
    floorRoom(p, 0, QStringLiteral("＊事務室"), QStringLiteral("タイルカーペット"), 10.005);
    floorRoom(p, 1, QStringLiteral("廊下"), QStringLiteral("長尺シート"), 4);
    PriceList prices;
    prices.entries = {{0, QStringLiteral("タイルカーペット"), QStringLiteral("枚"), 350000,
                       QStringLiteral("50角")}};
    const Estimate e = buildEstimate(p, TallyMode::All, prices);
    QCOMPARE(e.groups.size(), 1);
    const QList<EstimateLine>& lines = e.groups[0].lines;
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].unit, QStringLiteral("枚"));
    QCOMPARE(lines[0].remark, QStringLiteral("50角"));
    QCOMPARE(*lines[0].amount, 35035); // 10.01 x 3,500
    QCOMPARE(lines[1].name, QStringLiteral("長尺シート"));
    // A name missing from the list still gets a line, with the ㎡ unit and no price or amount.
    QCOMPARE(lines[1].unit, QStringLiteral("㎡"));
    QVERIFY(!lines[1].price && !lines[1].amount);
    QCOMPARE(e.unpriced, 1);
    QCOMPARE(e.total, 35035);
    // 10% of 35035 is 3503.5, and the list's default rounding gives 3503.
    QCOMPARE(e.tax, 3503);
    // Only the marked room.
    const Estimate marked = buildEstimate(p, TallyMode::Marked, prices);
    QCOMPARE(marked.groups[0].lines.size(), 1);
    QCOMPARE(marked.unpriced, 0);
}

// 1e300 cannot become hundredths, while 9e12 can but overflows once multiplied by the highest
// price. Only line b, 5 x 100 sen = 5 yen, reaches the total, and either overflow still flags the
// estimate.
void TestEstimate::overflowIsFlagged() {
    JobContents p;
    floorRoom(p, 0, QStringLiteral("A"), QStringLiteral("a"), 1e300);
    floorRoom(p, 1, QStringLiteral("B"), QStringLiteral("b"), 5);
    floorRoom(p, 2, QStringLiteral("C"), QStringLiteral("c"), 9e12); // fits as a quantity
    PriceList prices;
    prices.entries = {{0, QStringLiteral("a"), {}, 100, {}},
                      {0, QStringLiteral("b"), {}, 100, {}},
                      {0, QStringLiteral("c"), {}, kMaxPriceSen, {}}};
    const Estimate e = buildEstimate(p, TallyMode::All, prices);
    QVERIFY(e.overflow);
    const QList<EstimateLine>& lines = e.groups[0].lines;
    QVERIFY(lines[0].overflow && !lines[0].amount);
    QVERIFY(!lines[1].overflow);
    QCOMPARE(*lines[1].amount, 5);
    QVERIFY(lines[2].overflow && !lines[2].amount);
    QCOMPARE(e.total, 5);
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestEstimate)
#include "test_estimate.moc"
