#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Money in exact decimal arithmetic: prices in sen (hundredths of a yen),
// quantities in hundredths as the tally shows them, amounts in whole yen.
// Never binary floating point, so 0.29 x 100 yen is 29 yen, not 28.
namespace money {

// How an amount is brought to whole yen, as the spreadsheet functions
// ROUNDDOWN, ROUND and ROUNDUP do it: toward zero, half away from zero, away
// from zero.
enum class Rounding { Down, HalfUp, Up };
// 「切り捨て」「四捨五入」「切り上げ」
QString roundingName(Rounding rounding);
std::optional<Rounding> roundingFromName(QStringView name);
// The spreadsheet function of a rounding: "ROUNDDOWN", "ROUND", "ROUNDUP".
QString roundingFunction(Rounding rounding);

// The largest amount kept: 999,999,999,999,999 yen, within the 15 digits a
// spreadsheet holds exactly. Anything larger is an overflow.
inline constexpr qint64 kMaxYen = 999'999'999'999'999LL;
// The largest price: 9,999,999,999.99 yen.
inline constexpr qint64 kMaxPriceSen = 999'999'999'999LL;

// A price typed or read from a file: digits with at most two decimals,
// digit-group commas, full-width forms, or a sum ("1200+350", "１，２００").
// Blanks around it are ignored. Negative prices are refused.
struct ParsedPrice {
    bool ok = false;
    qint64 sen = 0;
    QString error; // why not, in Japanese, when !ok
};
ParsedPrice parsePrice(QStringView text);

// A quantity as the tally shows it ("#,##0.00", halfway away from zero), in
// hundredths; nothing when it is not a finite number or does not fit.
std::optional<qint64> quantityHundredths(double value);

// 数量 (hundredths) x 単価 (sen), to whole yen by the rule; nothing on overflow.
std::optional<qint64> amountYen(qint64 quantityHundredths, qint64 priceSen, Rounding rounding);
// The tax on an amount at a rate in hundredths of a percent (10 % is 1000), to
// whole yen by the rule; nothing on overflow.
std::optional<qint64> taxYen(qint64 yen, int rateHundredths, Rounding rounding);
// a + b, nothing when past kMaxYen either way.
std::optional<qint64> addYen(qint64 a, qint64 b);

// "1,234,567" (yen); "-1,234" for a negative amount.
QString formatYen(qint64 yen);
// "1,234" or "1,234.5" or "1,234.56": a price with its decimals as typed,
// trailing zeros dropped; with twoDecimals always "1,234.50", so that the
// points of a column of prices line up.
QString formatPrice(qint64 sen, bool twoDecimals = false);
// "1234.5": a price as a file holds it, no digit-group commas.
QString priceFileText(qint64 sen);
// "10" or "8.5": a tax rate in hundredths of a percent.
QString rateText(int rateHundredths);
// A tax rate typed ("10", "８", "10%"), 0 to 100 % with at most two decimals.
std::optional<int> parseRate(QStringView text);

} // namespace money
