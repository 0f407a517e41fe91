// Guards the one numeric-prefix rule and the "#,##0.00" format that every screen,
// calculation and file relies on: a value shown on a sheet must read back as itself.
#include "project/cp932.h"
#include "project/numbers.h"

#include <QTest>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

// The job file's numbers written with one std::to_chars call: 15 significant
// digits as printf's "%.15G" gives them, 0 for either zero. The writer takes
// short cuts for speed (a full save about a third faster); this is the form
// its bytes must match.
QByteArray plainFileText(double v) {
    // Infinities skip the 15-digit path. They take to_chars' shortest form, "inf" or "-inf", which
    // has no exponent letter to change.
    if (!std::isfinite(v)) {
        char buf[16];
        const char* end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        return QByteArray(buf, end - buf);
    }
    // -0.0 == 0 holds, so both zeros give "0". Without this check, to_chars would write "-0" for
    // negative zero.
    if (v == 0)
        return QByteArrayLiteral("0");
    char buf[64];
    // General format with precision 15 gives %.15G's choice. It writes plain digits while the
    // rounded exponent is from -5 to 14, and E form otherwise, with trailing zeros dropped. For
    // example, 10.0 / 3 gives "3.33333333333333" and 1e15 gives "1e+15". 64 bytes is more than the
    // longest such text.
    char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
    // to_chars writes a lower-case 'e' and at least two exponent digits, so 1e-5 becomes "1E-05"
    // as the file form expects.
    std::replace(buf, end, 'e', 'E');
    return QByteArray(buf, end - buf);
}

// Runs the real writer on a string that already holds one byte, so the writer has to append after
// what is there. The prefix is then stripped before the comparison.
QByteArray writtenFileText(double v) {
    std::string out = "x"; // appended, as the writer does
    numbers::appendFileText(out, v);
    return QByteArray(out.data() + 1, qsizetype(out.size() - 1));
}

} // namespace

// Each private slot is one Qt test. A slot ending in _data supplies the named rows that the slot
// of the same name runs once each.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void prefixRule_data();
    void prefixRule();
    void numberCellIsItsValue();
    void format_data();
    void format();
    void formatCell_data();
    void formatCell();
    void formatReadsBack();
    void fileText_data();
    void fileText();
    void fileNumber_data();
    void fileNumber();
    void fastPathsAgreeWithTheGeneralConversions();
    void writerMatchesThePlainConversion();
};

// Rows for numbers::value. It skips U+0020 blanks, reads the longest leading number, takes commas
// as group marks only before the point, stops at anything else, and gives 0 when no digit was
// read.
void TestNumbers::prefixRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("plain") << "3.6" << 3.6;
    QTest::newRow("blanks before") << "   2.4" << 2.4;
    QTest::newRow("group commas") << "1,500.00" << 1500.0;
    QTest::newRow("many groups") << "-1,234,567.5" << -1234567.5;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("negative leading point") << "-.25" << -0.25;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("trailing text") << "12abc" << 12.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("comma after point stops") << "1.5,5" << 1.5;
    QTest::newRow("not a number") << "abc" << 0.0;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("point only") << "." << 0.0;
    // The exponent letter ends the prefix here, so "1e3" reads as 1. parseFileNumber, by contrast,
    // accepts exponents.
    QTest::newRow("exponent not read") << "1e3" << 1.0;
    QTest::newRow("full-width digits are text") << QString::fromUtf8("１２") << 0.0;
    QTest::newRow("blank inside stops") << "1 2" << 1.0;
    // A blank is U+0020 only.
    QTest::newRow("ideographic space is no blank") << QString::fromUtf8("　3") << 0.0;
    QTest::newRow("tab is no blank") << "\t3" << 0.0;
    // Too small for a double: the nearest double, 0; a subnormal stays itself.
    QTest::newRow("underflow to 0") << QStringLiteral("0.") + QString(330, u'0') + u'1' << 0.0;
    QTest::newRow("negative underflow") << QStringLiteral("-0.") + QString(400, u'0') + u'7' << 0.0;
    QTest::newRow("subnormal") << QStringLiteral("0.") + QString(319, u'0') + u'1' << 1e-320;
}

// Plain text and a text cell must read the same way, so one rule serves both.
void TestNumbers::prefixRule() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(numbers::value(QStringView(text)), expected);
    QCOMPARE(numbers::value(CellValue(text)), expected);
}

// A number cell gives back its stored double without going through text, so even 1e20 stays exact.
void TestNumbers::numberCellIsItsValue() {
    QCOMPARE(numbers::value(CellValue::number(-3.5)), -3.5);
    QCOMPARE(numbers::value(CellValue::number(1e20)), 1e20);
}

// Rows for "#,##0.00" with halves rounded away from zero. 2.675, 1.005 and 4.5 * 3.15 are binary
// values near a hundredths tie, and each rounds up as a typed half would, while 2.674999 rounds
// down.
void TestNumbers::format_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("negative zero") << -0.0 << "0.00";
    QTest::newRow("two decimals") << 9.72 << "9.72";
    QTest::newRow("pads decimals") << 12.0 << "12.00";
    QTest::newRow("thousands") << 1234.5 << "1,234.50";
    QTest::newRow("millions") << 1234567.891 << "1,234,567.89";
    QTest::newRow("half up on typed value") << 2.675 << "2.68";
    QTest::newRow("half away from zero") << -2.675 << "-2.68";
    QTest::newRow("1.005") << 1.005 << "1.01";
    QTest::newRow("below half") << 2.674999 << "2.67";
    // 999.995 rounds up and carries into a fourth whole digit, so a group comma appears:
    // "1,000.00".
    QTest::newRow("carry into thousands") << 999.995 << "1,000.00";
    // -0.001 rounds to zero and, like -0.0, shows no minus sign.
    QTest::newRow("tiny negative") << -0.001 << "0.00";
    QTest::newRow("float noise") << 0.1 + 0.2 << "0.30";
    QTest::newRow("negative") << -12.0 << "-12.00";
    // Large values stay in grouped plain digits; this format never switches to exponent form.
    QTest::newRow("large") << 1e15 << "1,000,000,000,000,000.00";
    QTest::newRow("computed half") << 4.5 * 3.15 << "14.18";
    QTest::newRow("computed negative half") << -(4.5 * 3.15) << "-14.18";
    QTest::newRow("small") << 0.004 << "0.00";
    QTest::newRow("small half") << 0.005 << "0.01";
}

void TestNumbers::format() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(numbers::format(value), expected);
}

// Rows for formatting a text cell. Only text that is wholly a number (blanks allowed) is
// reformatted; anything else is shown as it stands.
void TestNumbers::formatCell_data() {
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty stays empty") << "" << "";
    QTest::newRow("numeric text") << "3.6" << "3.60";
    QTest::newRow("with blanks") << " 1500 " << "1,500.00";
    QTest::newRow("already formatted") << "1,500.00" << "1,500.00";
    QTest::newRow("three decimals") << "2.345" << "2.35";
    QTest::newRow("word unchanged") << "abc" << "abc";
    // value() would read 12 from this text, yet the cell is not reformatted because text follows
    // the digits.
    QTest::newRow("mixed unchanged") << "12abc" << "12abc";
    QTest::newRow("door mark unchanged") << "AD-1" << "AD-1";
    // Not a number after blanks (U+0020 only): shown unchanged, as its value is 0.
    QTest::newRow("ideographic space before") << QString::fromUtf8("　3") << QString::fromUtf8("　3");
    QTest::newRow("tab before") << "\t3" << "\t3";
    // clang-format on
}

void TestNumbers::formatCell() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(numbers::format(CellValue(text)), expected);
}

// Each value has at most two decimals, so format() loses nothing. Reading it back through the
// comma rule must give the same double, e.g. 1234567.89 shows as "1,234,567.89" and reads back as
// 1234567.89.
void TestNumbers::formatReadsBack() {
    for (double v : {0.0, 1.5, 1500.0, -1234.56, 1234567.89, 0.01}) {
        const QString shown = numbers::format(v);
        QCOMPARE(numbers::value(QStringView(shown)), v);
    }
}

void TestNumbers::fileText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("decimal") << 9.72 << "9.72";
    QTest::newRow("whole") << 12.0 << "12";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("negative") << -3.5 << "-3.5";
    QTest::newRow("below one") << 0.5 << "0.5";
    QTest::newRow("15 digits") << 0.1 + 0.2 << "0.3";
    QTest::newRow("long product") << 3.6 * 2.7 << "9.72";
    QTest::newRow("thirds") << 10.0 / 3 << "3.33333333333333";
    QTest::newRow("big whole") << 123456789012.0 << "123456789012";
    QTest::newRow("hundred") << 100.0 << "100";
    QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
    QTest::newRow("sixteen digits rounded") << 1234567890123456.0 << "1.23456789012346E+15";
    QTest::newRow("small fixed") << 0.0001 << "0.0001";
    QTest::newRow("small fraction") << -0.00012 << "-0.00012";
    QTest::newRow("tiny") << 0.00001 << "1E-05";
    QTest::newRow("rounded product") << 1.1 * 1.1 << "1.21";
    QTest::newRow("negative thousandths") << -1234.567 << "-1234.567";
    QTest::newRow("rounds up across nines") << 9.9999999999999995 << "10";
    QTest::newRow("seventeen digits") << 0.30000000000000004 << "0.3";
    QTest::newRow("rounds to 15") << 2.0 / 3 << "0.666666666666667";
    QTest::newRow("long negative") << -1.0 / 7 * 1000 << "-142.857142857143";
    QTest::newRow("1e15") << 1e15 << "1E+15";
    QTest::newRow("1e16") << 1e16 << "1E+16";
    QTest::newRow("15 digits and a fraction") << 123456789012345.6 << "123456789012346";
    QTest::newRow("1e-7") << 1e-7 << "1E-07";
    QTest::newRow("typed halfway") << 2.675 << "2.675";
    QTest::newRow("computed halfway") << 4.5 * 3.15 << "14.175";
    QTest::newRow("just below 1e15") << 999999999999999.4 << "999999999999999";
    // 999999999999999.5 rounds to 1000000000000000. Its exponent, 15, then calls for E form,
    // giving "1E+15".
    QTest::newRow("tie below 1e15") << 999999999999999.5 << "1E+15";
    // Exact binary halves at the 15th digit round to even: ...000.5 goes down to ...000, and
    // ...001.5 goes up to ...002.
    QTest::newRow("tie rounds to even") << 100000000000000.5 << "100000000000000";
    QTest::newRow("tie rounds up to even") << 100000000000001.5 << "100000000000002";
    QTest::newRow("15th digit up") << 1.000000000000005 << "1.00000000000001";
    QTest::newRow("15th digit kept") << 1.0000000000000049 << "1";
    QTest::newRow("below a 15th-digit tie") << 0.1234567890123455 << "0.123456789012345";
    QTest::newRow("below a tie, hundreds") << 123.4567890123455 << "123.456789012345";
    // The E-or-plain choice uses the rounded value. 9.999999999999999e-05 rounds to
    // 1.00000000000000e-04 and is written plain, while 9.99999999999995e-05 keeps exponent -5 and
    // is written in E form.
    QTest::newRow("rounds up to 0.0001") << 9.999999999999999e-05 << "0.0001";
    QTest::newRow("stays below 0.0001") << 9.99999999999995e-05 << "9.99999999999995E-05";
    QTest::newRow("rounds up to a whole") << 99999.99999999996 << "100000";
    QTest::newRow("huge") << 1e300 << "1E+300";
    QTest::newRow("largest") << 1.7976931348623157e308 << "1.79769313486232E+308";
    QTest::newRow("tiny negative") << -1e-300 << "-1E-300";
    QTest::newRow("smallest subnormal") << 5e-324 << "4.94065645841247E-324";
    QTest::newRow("infinity") << HUGE_VAL << "inf";
    QTest::newRow("negative infinity") << -HUGE_VAL << "-inf";
}

// Four paths must give the same text: toFileText, the appending writer, a single to_chars call,
// and a number cell's text. The cell check is skipped for infinities.
void TestNumbers::fileText() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(numbers::toFileText(value), expected);
    QCOMPARE(writtenFileText(value), expected.toLatin1());
    QCOMPARE(plainFileText(value), expected.toLatin1());
    if (std::isfinite(value))
        QCOMPARE(CellValue::number(value).toText(), expected);
}

// Rows for parseFileNumber. The whole text must be one number, with an exponent allowed and no
// group commas or trailing text. Overflow such as 1e999 fails, while underflow, even with an
// exponent beyond any int, succeeds with 0.
void TestNumbers::fileNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("expected");
    QTest::newRow("whole") << "12" << true << 12.0;
    QTest::newRow("fraction") << "9.72" << true << 9.72;
    QTest::newRow("no leading zero") << ".5" << true << 0.5;
    QTest::newRow("negative") << "-3.5" << true << -3.5;
    QTest::newRow("plus") << "+2" << true << 2.0;
    QTest::newRow("exponent") << "1.5E+3" << true << 1500.0;
    QTest::newRow("small exponent") << "1e-05" << true << 1e-05;
    QTest::newRow("trailing point") << "5." << true << 5.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("text") << "abc" << false << 0.0;
    QTest::newRow("trailing text") << "12a" << false << 0.0;
    QTest::newRow("grouped") << "1,500" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    QTest::newRow("beyond a double") << "1e999" << false << 0.0;
    QTest::newRow("below a double") << "1e-999" << true << 0.0;
    QTest::newRow("negative below a double") << "-12.5E-400" << true << 0.0;
    QTest::newRow("subnormal") << "1e-320" << true << 1e-320;
    QTest::newRow("huge exponent below") << "0.001e-99999999999999" << true << 0.0;
}

void TestNumbers::fileNumber() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, expected);
    // Starts at -1, which matches no expected value, so a success that left v unwritten would be
    // caught.
    double v = -1;
    const QByteArray bytes = cp932::encode(text); // as the job file holds it
    QCOMPARE(numbers::parseFileNumber(std::string_view(bytes.constData(), bytes.size()), &v),
             isNumber);
    if (isNumber)
        QCOMPARE(v, expected);
}

// The job file's number writer and reader take short cuts for the common
// values; over many seeded values they must give exactly what the general
// conversions (15 significant digits; correctly rounded reading) give.
void TestNumbers::fastPathsAgreeWithTheGeneralConversions() {
    // A fixed seed makes each run draw the same values, so a failure repeats.
    std::mt19937_64 random(20261213);
    // Powers of ten from 1e-6 to 1e16 cross both switches between plain and E form, at 1e-5 and
    // 1e15.
    std::uniform_real_distribution<double> wide(-1e6, 1e6), exponent(-6, 16);
    std::uniform_int_distribution<int> hundredths(0, 100000);
    auto reference = [](double v) {
        char buf[64];
        char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
        std::replace(buf, end, 'e', 'E');
        return v == 0 ? QStringLiteral("0") : QString::fromLatin1(buf, end - buf);
    };
    for (int i = 0; i < 100000; ++i) {
        // Seven value shapes each round: any value within a million, hundredths, a product of
        // hundredths, powers of ten, a stepped sum, reciprocals, and small multiples of 1e-7.
        const double values[] = {wide(random),
                                 std::round(wide(random)) / 100,
                                 hundredths(random) / 100.0 * (hundredths(random) / 100.0),
                                 std::pow(10.0, exponent(random)),
                                 hundredths(random) * 0.37 - (i % 7) * 3.1,
                                 1.0 / (1 + hundredths(random)),
                                 hundredths(random) * 1e-7};
        for (double v : values) {
            const QString written = numbers::toFileText(v);
            QCOMPARE(written, reference(v));
            // back comes from the file reader and exact from std::from_chars, which rounds
            // correctly. Every text the writer makes must therefore parse, and read back as
            // from_chars reads it.
            double back = 0, exact = 0;
            const QByteArray ascii = written.toLatin1();
            QVERIFY(
                numbers::parseFileNumber(std::string_view(ascii.constData(), ascii.size()), &back));
            std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), exact);
            QCOMPARE(back, exact);
        }
    }
}

// The writer's short cuts must not change a single byte: over seeded values of
// every magnitude and of the forms a take-off makes (dimensions in hundredths,
// their products and sums, shares, values beside a rounding point and their
// neighbours), it writes exactly what one std::to_chars call gives.
void TestNumbers::writerMatchesThePlainConversion() {
    // A fixed seed keeps the 200000 rounds the same from run to run.
    std::mt19937_64 random(35);
    std::uniform_int_distribution<int> hundredths(0, 200000), sign(0, 1), decimals(0, 6);
    // unit times 10^exponent spans roughly 1e-9 to 1e19, so magnitudes fall on both sides of each
    // form switch.
    std::uniform_real_distribution<double> exponent(-9, 18), unit(1, 10);
    std::uniform_int_distribution<std::uint64_t> bits;
    // The failure message prints the value with 17 significant digits, enough to single out one
    // double, beside both texts.
    auto check = [](double v) {
        const QByteArray plain = plainFileText(v);
        const QByteArray written = writtenFileText(v);
        if (written != plain)
            QFAIL(qPrintable(QStringLiteral("%1: to_chars %2, written %3")
                                 .arg(v, 0, 'g', 17)
                                 .arg(QString::fromLatin1(plain), QString::fromLatin1(written))));
    };
    for (int i = 0; i < 200000; ++i) {
        const double s = sign(random) ? -1.0 : 1.0;
        const double a = hundredths(random) / 100.0, b = hundredths(random) / 100.0;
        double scale = 1;
        for (int k = decimals(random); k > 0; --k)
            scale *= 10;
        double v = 0;
        // i % 8 cycles through the eight shapes in turn, so each gets 25000 draws.
        switch (i % 8) {
        case 0:
            v = s * a * b;
            break; // width x length
        case 1:
            v = s * (a * b - hundredths(random) / 100.0 * b);
            break; // less an opening
        case 2:
            v = s * (a + b) * 2 * (hundredths(random) / 100.0);
            break; // perimeter x height
        case 3:
            v = s * unit(random) * std::pow(10.0, exponent(random));
            break; // any magnitude
        case 4:
            // At most 200000 * 1000 + 200000, which fits in int. Dividing by 10^0 to 10^6 gives
            // values with up to six decimals.
            v = s * double(hundredths(random) * 1000 + hundredths(random)) / scale;
            break;
        case 5:
            v = s * a / (1 + hundredths(random) % 97);
            break; // shares
        case 6:
            v = s * (a * b + 0.005);
            break; // near a hundredths tie
        default: {
            // Random bits cover every exponent, subnormals included. An all-ones exponent field
            // (infinity or NaN) is replaced by 0, since check compares finite texts only.
            const std::uint64_t pattern = bits(random); // any finite double
            std::memcpy(&v, &pattern, sizeof v);
            if (!std::isfinite(v))
                v = 0;
        }
        }
        check(v);
        // The neighbours, one unit above and below, land beside any rounding point the value
        // itself sits near.
        check(std::nextafter(v, HUGE_VAL)); // one unit either side of the value
        check(std::nextafter(v, -HUGE_VAL));
    }
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
