/*
 * Works out a typed sum exactly, as fractions of whole numbers, using a recursive-descent Parser.
 * evaluate() first refuses over-long text and text that is no sum, then maps input-method forms to
 * ASCII. Parser then reads sumOf, termOf, factorOf and numberOf in turn; each returns an optional
 * Fraction that is empty on failure, and the first error recorded is kept. All arithmetic goes
 * through the checked mul and add. reduced() bounds every result to 10^17, so decimalText's long
 * division cannot overflow.
 */
#include "expression.h"

#include "numbers.h"

#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>

namespace expression {
namespace {

using Int = std::int64_t;
constexpr Int kMax = std::numeric_limits<Int>::max();
// A bound of 10^17 keeps rest x 10 under 10^18, well inside the 64-bit maximum of about 9.2 x
// 10^18.
constexpr Int kLimit = 100'000'000'000'000'000; // 10^17

// a x b, or nothing when it leaves 64 bits.
std::optional<Int> mul(Int a, Int b) {
    // Zero is handled first because otherwise kMax / ub would divide by zero.
    if (a == 0 || b == 0)
        return Int(0);
    // The 64-bit minimum has no positive counterpart, so negating it below would overflow.
    if (a == std::numeric_limits<Int>::min() || b == std::numeric_limits<Int>::min())
        return std::nullopt;
    const Int ua = a < 0 ? -a : a, ub = b < 0 ? -b : b;
    // Example: with a = 3x10^9 and b = 4x10^9, kMax / b is about 2.3x10^9, which is less than a,
    // so nothing is returned.
    if (ua > kMax / ub)
        return std::nullopt;
    return a * b;
}
std::optional<Int> add(Int a, Int b) {
    // The lower bound is -kMax rather than the minimum, so any result can still be negated safely.
    if ((b > 0 && a > kMax - b) || (b < 0 && a < -kMax - b))
        return std::nullopt;
    return a + b;
}

// An exact fraction num/den, den > 0, in lowest terms.
struct Fraction {
    Int num = 0;
    Int den = 1;
};

// Moves the sign into the numerator and divides out the gcd. Example: reduced(6, -4) becomes -6/4,
// gcd 2, giving -3/2.
std::optional<Fraction> reduced(Int num, Int den) {
    if (den == 0)
        return std::nullopt;
    if (den < 0) {
        if (num == std::numeric_limits<Int>::min() || den == std::numeric_limits<Int>::min())
            return std::nullopt;
        num = -num;
        den = -den;
    }
    const Int g = std::gcd(num, den);
    const Fraction f{num / (g ? g : 1), den / (g ? g : 1)};
    // Kept well inside 64 bits, so the decimal expansion below cannot overflow.
    if (f.den > kLimit || f.num > kLimit || f.num < -kLimit)
        return std::nullopt;
    return f;
}

std::optional<Fraction> sum(Fraction a, Fraction b) {
    const Int g = std::gcd(a.den, b.den);
    // Example: 1/6 + 1/4 gives g = 2, l = 3 x 4 = 12, x = 2, y = 3, so the result is 5/12.
    const auto l = mul(a.den / g, b.den); // the least common denominator
    if (!l)
        return std::nullopt;
    const auto x = mul(a.num, *l / a.den), y = mul(b.num, *l / b.den);
    if (!x || !y)
        return std::nullopt;
    const auto n = add(*x, *y);
    if (!n)
        return std::nullopt;
    return reduced(*n, *l);
}

std::optional<Fraction> product(Fraction a, Fraction b) {
    // Cross-cancel first so that products of exact decimals stay small.
    const Int g1 = std::gcd(a.num, b.den), g2 = std::gcd(b.num, a.den);
    // Example: 3/10 x 5/3 gives g1 = 3 and g2 = 5, which leaves 1/2 x 1/1, so the result is 1/2.
    const Int an = g1 ? a.num / g1 : a.num, bd = g1 ? b.den / g1 : b.den;
    const Int bn = g2 ? b.num / g2 : b.num, ad = g2 ? a.den / g2 : a.den;
    const auto n = mul(an, bn), d = mul(ad, bd);
    if (!n || !d)
        return std::nullopt;
    return reduced(*n, *d);
}

// One message serves overflow in a number, a sum or a product alike.
const QString kTooLarge = QStringLiteral("数が大きすぎるか、小数の桁が多すぎます");

class Parser {
public:
    explicit Parser(QStringView text) : m_t(text) {}

    Result run() {
        const std::optional<Fraction> v = sumOf();
        skipBlanks();
        // Text left over after a whole sum is an error; a stray ")" gets its own message.
        if (m_error.isEmpty() && m_i < m_t.size())
            fail(m_t[m_i] == u')' ? QStringLiteral("閉じかっこ「)」が多すぎます")
                                  : QStringLiteral("式が正しくありません"));
        if (!v || !m_error.isEmpty())
            return {
                // A failure with no recorded reason falls back to the generic message.
                false, {}, m_error.isEmpty() ? QStringLiteral("式が正しくありません") : m_error};
        return {true, decimalText(*v), {}};
    }

private:
    void skipBlanks() {
        while (m_i < m_t.size() && m_t[m_i] == u' ')
            ++m_i;
    }
    bool take(char16_t c) {
        // Blanks are skipped before every token, so spaces may appear anywhere between tokens.
        skipBlanks();
        if (m_i < m_t.size() && m_t[m_i] == c) {
            ++m_i;
            return true;
        }
        return false;
    }
    // Only the first reason is kept. Returning nullopt lets callers write return fail(...).
    std::nullopt_t fail(const QString& why) {
        if (m_error.isEmpty())
            m_error = why;
        return std::nullopt;
    }

    std::optional<Fraction> sumOf() {
        auto v = termOf();
        while (v) {
            if (take(u'+')) {
                const auto r = termOf();
                v = r ? sum(*v, *r) : std::nullopt;
            } else if (take(u'-')) {
                // Subtraction is done as adding the negated term, evaluated left to right: 5-2-1
                // is (5-2)-1 = 2.
                auto r = termOf();
                if (r)
                    r->num = -r->num;
                v = r ? sum(*v, *r) : std::nullopt;
            } else {
                return v;
            }
            if (!v)
                return fail(kTooLarge);
        }
        return v;
    }

    std::optional<Fraction> termOf() {
        auto v = factorOf();
        while (v) {
            const bool times = take(u'*') || take(u'×');
            // Division is tried only when no multiplication sign was taken.
            const bool divide = !times && (take(u'/') || take(u'÷'));
            if (!times && !divide)
                return v;
            const auto r = factorOf();
            // The factor has already recorded its reason, so it is passed on without a new one.
            if (!r)
                return std::nullopt;
            if (divide && r->num == 0)
                return fail(QStringLiteral("０で割ることはできません"));
            // Dividing by r is multiplying by r's reciprocal; for a negative r, product's call to
            // reduced moves the sign into the numerator.
            v = product(*v, times ? *r : Fraction{r->den, r->num});
            if (v && v->den < 0)
                v = reduced(v->num, v->den);
            if (!v)
                return fail(kTooLarge);
        }
        return v;
    }

    std::optional<Fraction> factorOf() {
        // Caps nesting through parentheses and unary signs, so a long run of "(" or "-" cannot
        // recurse without bound.
        if (++m_depth > 64)
            return fail(QStringLiteral("かっこが深すぎます"));
        std::optional<Fraction> v;
        // A unary sign binds to a single factor: "-3*2" reads as (-3)*2, and "--3" is 3.
        if (take(u'-')) {
            v = factorOf();
            if (v)
                v->num = -v->num;
        } else if (take(u'+')) {
            v = factorOf();
        } else if (take(u'(')) {
            v = sumOf();
            // A missing ")" is reported only when the inside worked out, so an inner error keeps
            // priority.
            if (v && !take(u')'))
                v = fail(QStringLiteral("閉じかっこ「)」がありません"));
        } else {
            v = numberOf();
        }
        --m_depth;
        return v;
    }

    // digits with digit-group commas, an optional point and fraction; or a
    // point and a fraction.
    std::optional<Fraction> numberOf() {
        skipBlanks();
        Int num = 0, den = 1;
        bool digits = false, point = false;
        // num collects every digit, and den gains a factor of ten for each digit after the point.
        // Example: "1,234.56" gives 123456/100, which reduces to 3086/25.
        for (; m_i < m_t.size(); ++m_i) {
            const QChar c = m_t[m_i];
            if (c >= u'0' && c <= u'9') {
                digits = true;
                const auto n = mul(num, 10);
                const auto n2 = n ? add(*n, c.unicode() - u'0') : std::nullopt;
                const auto d = point ? mul(den, 10) : std::optional<Int>(den);
                if (!n2 || !d)
                    return fail(kTooLarge);
                num = *n2;
                den = *d;
            } else if (c == u'.' && !point) {
                point = true;
            } else if (c == u',' && digits && !point && m_i + 1 < m_t.size() &&
                       m_t[m_i + 1] >= u'0' && m_t[m_i + 1] <= u'9') {
                continue; // a digit-group comma
            } else {
                break;
            }
        }
        // No digits at the end of the text means the sum ends early, as in "3.6+". A lone "." also
        // lands here.
        if (!digits)
            return fail(m_i >= m_t.size() ? QStringLiteral("式が途中で終わっています")
                                          : QStringLiteral("式が正しくありません"));
        return reduced(num, den);
    }

    // The fraction as a decimal of at most ten decimals, rounded half away
    // from zero.
    static QString decimalText(Fraction v) {
        const bool negative = v.num < 0;
        const Int n = negative ? -v.num : v.num;
        // Long division on the magnitude. Example: 2/3 gives ten decimals 6666666666 with rest 2,
        // and since 2 >= 3-2 it rounds to 0.6666666667.
        Int whole = n / v.den, rest = n % v.den;
        QString decimals;
        for (int k = 0; k < 10 && rest != 0; ++k) {
            // rest < den <= 10^17, so rest x 10 fits.
            const Int r10 = rest * 10;
            const Int digit = r10 / v.den;
            rest = r10 % v.den;
            decimals += QChar(u'0' + int(digit));
        }
        // Round on what is left: half or more rounds up.
        if (rest != 0 && rest >= v.den - rest) {
            int k = int(decimals.size()) - 1;
            for (; k >= 0; --k) {
                if (decimals[k] == u'9') {
                    decimals[k] = u'0';
                } else {
                    decimals[k] = QChar(decimals[k].unicode() + 1);
                    break;
                }
            }
            // A carry through all decimals, such as in 0.99999999996, reaches the whole part and
            // gives "1".
            if (k < 0)
                ++whole;
        }
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        QString text = QString::number(whole);
        if (!decimals.isEmpty())
            text += u'.' + decimals;
        // A negative value that rounds to zero prints as "0", never "-0".
        if (negative && text != QLatin1String("0"))
            text.prepend(u'-');
        return text;
    }

    // A view of the string passed to the constructor, which must outlive the Parser.
    QStringView m_t;
    qsizetype m_i = 0;
    int m_depth = 0;
    QString m_error;
};

// Tested after halfWidth, so only ASCII forms plus × and ÷ pass.
bool isSumCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u' ' || c == u'+' ||
           c == u'-' || c == u'*' || c == u'/' || c == u'×' || c == u'÷' || c == u'(' || c == u')';
}

} // namespace

// Each character maps to exactly one, so the length does not change; the long-vowel mark ー is read
// as minus.
QString halfWidth(QStringView text) {
    QString s = text.toString();
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (u >= 0xFF10 && u <= 0xFF19) // ０..９
            c = QChar(u - 0xFF10 + u'0');
        else if (u == 0xFF0E) // ．
            c = u'.';
        else if (u == 0xFF0C) // ，
            c = u',';
        else if (u == 0xFF0D || u == 0x30FC || u == 0x2212) // －, ー, −
            c = u'-';
        else if (u == 0xFF0B) // ＋
            c = u'+';
        else if (u == 0xFF0A) // ＊
            c = u'*';
        else if (u == 0xFF0F) // ／
            c = u'/';
        else if (u == 0xFF08) // （
            c = u'(';
        else if (u == 0xFF09) // ）
            c = u')';
        else if (u == 0x3000) // ideographic space
            c = u' ';
    }
    return s;
}

bool isExpression(QStringView text) {
    const QString t = halfWidth(text);
    bool digit = false;
    for (QChar c : t) {
        if (!isSumCharacter(c))
            return false;
        digit = digit || (c >= u'0' && c <= u'9');
    }
    // Text that numbers::isNumeric accepts is left to the plain numeric reading.
    return digit && !numbers::isNumeric(t);
}

Result evaluate(QStringView text) {
    // The length is checked on the raw text, which halfWidth does not lengthen.
    if (text.size() > kMaxLength)
        return {false, {}, QStringLiteral("式が長すぎます（%1 文字まで）").arg(kMaxLength)};
    if (!isExpression(text))
        return {false, {}, QStringLiteral("式ではありません")};
    const QString t = halfWidth(text);
    // t lives until run() returns, which the Parser's view needs.
    return Parser(t).run();
}

} // namespace expression
