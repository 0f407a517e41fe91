/*
 * Exact money arithmetic on integers. Prices and quantities are parsed into hundredths by
 * parseHundredths, multiplied with an overflow check, and brought back to whole yen by divide
 * under one of three roundings. amountYen and taxYen both divide by 10000: hundredths times sen,
 * or yen times hundredths of a percent, are ten-thousandths of a yen. Every yen result is held
 * within ±kMaxYen by inRange. The format helpers go the other way, from yen or sen to display and
 * file text, and the rounding names and function names follow the same enum.
 */
#include "money.h"

#include "project/expression.h"
#include "project/numbers.h"

#include <cmath>
#include <limits>

namespace money {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// a x b, nothing when it does not fit.
std::optional<qint64> multiply(qint64 a, qint64 b) {
    if (a == 0 || b == 0)
        return 0;
    // Works on magnitudes so that one division bounds the product whatever the signs of a and b.
    const qint64 ua = a < 0 ? -a : a, ub = b < 0 ? -b : b;
    // Example: 250 hundredths x 123456 sen; 250 <= kMax / 123456, so the product 30,864,000 is
    // returned.
    if (ua > kMax / ub)
        return std::nullopt;
    return a * b;
}

// n / d for d > 0, brought to a whole number by the rule.
qint64 divide(qint64 n, qint64 d, Rounding rounding) {
    // Integer division truncates toward zero and the remainder keeps the sign of n, so q is
    // already the Down result and the other rules can only move it one step away from zero.
    // Example with d = 10000 and n = 30,864,000: q = 3086 and r = 4000, so Down and HalfUp give
    // 3086 and Up gives 3087.
    const qint64 q = n / d, r = n % d;
    if (r == 0)
        return q;
    const qint64 away = n < 0 ? -1 : 1;
    switch (rounding) {
    case Rounding::Down:
        return q;
    case Rounding::Up:
        return q + away;
    case Rounding::HalfUp:
        // Half is judged on the remainder's magnitude: n = -15000 gives q = -1 and r = -5000, and
        // 5000 x 2 >= 10000 moves the result to -2.
        return (r < 0 ? -r : r) * 2 >= d ? q + away : q;
    }
    return q;
}

bool inRange(qint64 yen) { return yen <= kMaxYen && yen >= -kMaxYen; }

// A plain decimal "1234.5" or "1,234.56" (no sign) in hundredths; false when it
// is not one or has more than two decimals (*tooFine then says so).
bool parseHundredths(QStringView text, qint64* out, bool* tooFine) {
    *tooFine = false;
    qint64 whole = 0;
    int i = 0, digits = 0;
    // Reads the digits before the point. A comma is skipped only once a digit has been read, so a
    // leading comma fails.
    for (; i < text.size() && text[i] != u'.'; ++i) {
        const QChar c = text[i];
        if (c == u',' && digits > 0)
            continue;
        // Only ASCII digits count; other Unicode digits that isDigit accepts are refused.
        if (!c.isDigit() || c.unicode() > 0x7F)
            return false;
        // Stops short of kMax so that the next whole * 10 + digit cannot overflow.
        if (whole > kMax / 10 - 10)
            return false;
        whole = whole * 10 + (c.unicode() - u'0');
        ++digits;
    }
    qint64 fraction = 0;
    int decimals = 0;
    if (i < text.size()) { // the point
        for (++i; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!c.isDigit() || c.unicode() > 0x7F)
                return false;
            // Zeros past the second decimal are accepted and dropped, so "1.500" is 150. Any other
            // digit there marks the text as too fine.
            if (c != u'0' && decimals >= 2)
                *tooFine = true;
            if (decimals < 2)
                fraction = fraction * 10 + (c.unicode() - u'0');
            ++decimals;
            ++digits;
        }
        if (*tooFine)
            return false;
    }
    // Either side of the point may be empty (".5" is 50), but "." and "" are refused.
    if (digits == 0)
        return false;
    // Pads the fraction to two places: "1.5" reads fraction 5, which becomes 50, giving 150.
    for (int d = std::min(decimals, 2); d < 2; ++d)
        fraction *= 10;
    const std::optional<qint64> w = multiply(whole, 100);
    if (!w)
        return false;
    *out = *w + fraction;
    return true;
}

} // namespace

QString roundingName(Rounding rounding) {
    switch (rounding) {
    case Rounding::Down:
        return QStringLiteral("切り捨て");
    case Rounding::HalfUp:
        return QStringLiteral("四捨五入");
    case Rounding::Up:
        return QStringLiteral("切り上げ");
    }
    return {};
}

// The name is trimmed before comparing, so blanks around a settings cell still match.
std::optional<Rounding> roundingFromName(QStringView name) {
    for (Rounding r : {Rounding::Down, Rounding::HalfUp, Rounding::Up})
        if (name.trimmed() == roundingName(r))
            return r;
    return std::nullopt;
}

QString roundingFunction(Rounding rounding) {
    switch (rounding) {
    case Rounding::Down:
        return QStringLiteral("ROUNDDOWN");
    case Rounding::HalfUp:
        return QStringLiteral("ROUND");
    case Rounding::Up:
        return QStringLiteral("ROUNDUP");
    }
    return {};
}

ParsedPrice parsePrice(QStringView typed) {
    // Full-width forms become half-width first, so "１，２００" parses like "1,200".
    QString text = expression::halfWidth(typed).trimmed();
    if (text.isEmpty())
        return {false, 0, QStringLiteral("単価が空です。")};
    // A sum is evaluated and its result text is then parsed like a typed number, so its sign and
    // decimals get the same checks.
    if (expression::isExpression(text)) {
        const expression::Result r = expression::evaluate(text);
        if (!r.ok)
            return {false, 0, r.error};
        text = r.number;
    }
    if (text.startsWith(u'-'))
        return {false, 0, QStringLiteral("単価に負の数は使えません。")};
    if (text.startsWith(u'+'))
        text.remove(0, 1);
    qint64 sen = 0;
    bool tooFine = false;
    if (!parseHundredths(text, &sen, &tooFine))
        return {false, 0,
                tooFine ? QStringLiteral("単価は小数第2位（銭）までです。")
                        : QStringLiteral("単価「%1」は数ではありません。").arg(typed.toString())};
    if (sen > kMaxPriceSen)
        return {false, 0, QStringLiteral("単価は 9,999,999,999.99 円までです。")};
    return {true, sen, {}};
}

std::optional<qint64> quantityHundredths(double value) {
    // Below 1e13 the hundredths stay under 1e15, inside the range amounts are kept in.
    if (!std::isfinite(value) || std::fabs(value) >= 1e13)
        return std::nullopt;
    // Goes through the displayed text so that the hundredths equal the shown figure, not the
    // double's binary value. The sign is taken off because parseHundredths reads unsigned text.
    QString shown = numbers::format(value);
    const bool negative = shown.startsWith(u'-');
    if (negative)
        shown.remove(0, 1);
    qint64 h = 0;
    bool tooFine = false;
    if (!parseHundredths(shown, &h, &tooFine))
        return std::nullopt;
    return negative ? -h : h;
}

std::optional<qint64> amountYen(qint64 quantityHundredths, qint64 priceSen, Rounding rounding) {
    const std::optional<qint64> product = multiply(quantityHundredths, priceSen);
    if (!product)
        return std::nullopt;
    const qint64 yen = divide(*product, 10000, rounding);
    if (!inRange(yen))
        return std::nullopt;
    return yen;
}

std::optional<qint64> taxYen(qint64 yen, int rateHundredths, Rounding rounding) {
    const std::optional<qint64> product = multiply(yen, rateHundredths);
    if (!product)
        return std::nullopt;
    // Example: 12,345 yen at 1000 gives 12,345,000, which is 1234 by Down and 1235 by HalfUp.
    const qint64 tax = divide(*product, 10000, rounding);
    if (!inRange(tax))
        return std::nullopt;
    return tax;
}

std::optional<qint64> addYen(qint64 a, qint64 b) {
    // With both parts within ±kMaxYen the sum cannot overflow qint64, so checking it after adding
    // is enough.
    if (!inRange(a) || !inRange(b) || !inRange(a + b))
        return std::nullopt;
    return a + b;
}

QString formatYen(qint64 yen) {
    const bool negative = yen < 0;
    QString digits = QString::number(negative ? -yen : yen);
    // Inserts a comma every three digits from the right: "1234567" becomes "1234,567" and then
    // "1,234,567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return negative ? u'-' + digits : digits;
}

QString formatPrice(qint64 sen, bool twoDecimals) {
    if (sen < 0)
        return u'-' + formatPrice(-sen, twoDecimals);
    // Example: 123450 sen gives "1,234" and ".50", and without twoDecimals one trailing zero is
    // chopped, giving "1,234.5". 123400 sen gives just "1,234".
    QString out = formatYen(sen / 100);
    const qint64 cents = sen % 100;
    if (cents != 0 || twoDecimals) {
        out += u'.' + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
        if (!twoDecimals && out.endsWith(u'0'))
            out.chop(1);
    }
    return out;
}

QString priceFileText(qint64 sen) { return formatPrice(sen).remove(u','); }

QString rateText(int rateHundredths) { return formatPrice(rateHundredths); }

std::optional<int> parseRate(QStringView typed) {
    QString text = expression::halfWidth(typed).trimmed();
    if (text.endsWith(u'%') || text.endsWith(u'％'))
        text.chop(1);
    text = text.trimmed();
    // Refuses commas and a minus sign here, although parseHundredths would accept commas.
    if (text.startsWith(u'-') || text.contains(u','))
        return std::nullopt;
    qint64 h = 0;
    bool tooFine = false;
    // 10000 hundredths is 100 %, the largest rate; "8.5" becomes 850.
    if (!parseHundredths(text, &h, &tooFine) || h > 10000)
        return std::nullopt;
    return int(h);
}

} // namespace money
