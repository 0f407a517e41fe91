#include "numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace numbers {
namespace {

// A blank is U+0020 only: no tab, no ideographic space.
bool isBlank(QChar c) { return c == u' '; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A decimal of at most 15 digits without an exponent (a sign, digits, one
// point) is exactly its digits divided by a power of ten, and one division
// rounds correctly: no need for the general conversion. False for anything
// else: an exponent, more digits, or no number at all.
bool fastDecimal(std::string_view s, double* out) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = !s.empty() && s.front() == '-';
    std::size_t i = !s.empty() && (s.front() == '-' || s.front() == '+') ? 1 : 0;
    long long mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false, any = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            any = true;
            if ((mantissa != 0 || c != '0') && ++digits > 15)
                return false;
            mantissa = mantissa * 10 + (c - '0');
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!any || decimals > 15)
        return false;
    const double v = double(mantissa) / kPow10[decimals];
    *out = negative ? -v : v;
    return true;
}

// Whether a decimal number written in s (sign, digits, point, exponent) that no
// double holds is too large rather than too small: the power of ten of its
// first significant digit is 0 or more.
bool tooLarge(std::string_view s) {
    long long position = 0; // power of ten of the first significant digit
    bool seen = false, point = false;
    std::size_t i = 0;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        const char c = s[i];
        if (c == '.') {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (!seen && c != '0') {
                seen = true;
                position = point ? position - 1 : 0;
            } else if (seen && !point) {
                ++position;
            } else if (!seen && point) {
                --position;
            }
        }
    }
    long long exponent = 0;
    bool negative = false;
    if (i < s.size()) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negative = s[i++] == '-';
        for (; i < s.size() && exponent < 1'000'000'000; ++i)
            exponent = exponent * 10 + (s[i] - '0');
    }
    return position + (negative ? -exponent : exponent) >= 0;
}

double fromAscii(std::string_view s) {
    double v = 0.0;
    if (fastDecimal(s, &v))
        return v;
    const char* begin = s.data();
    const auto [ptr, ec] = std::from_chars(begin, begin + s.size(), v);
    if (ec == std::errc::result_out_of_range) {
        const bool negative = s.front() == '-';
        if (tooLarge(s))
            return negative ? -HUGE_VAL : HUGE_VAL;
        return negative ? -0.0 : 0.0; // too small for any double: the nearest is 0
    }
    return ec == std::errc() ? v : 0.0;
}

// Adds one unit in the last place of a string of decimal digits.
void incrementDigits(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

double value(QStringView t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && isBlank(t[i]))
        ++i;
    std::string s;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            s += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            s += char(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            s += '.';
            point = true;
        } else if (c == u',' && digits && !point) {
            continue; // digit-group separator
        } else {
            break;
        }
    }
    return digits ? fromAscii(s) : 0.0;
}

double value(const CellValue& cell) {
    return cell.isNumber() ? cell.numberValue() : value(QStringView(cell.textValue()));
}

bool isNumeric(QStringView t) {
    while (!t.isEmpty() && isBlank(t.front()))
        t = t.mid(1);
    while (!t.isEmpty() && isBlank(t.back()))
        t.chop(1);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isDigit(c))
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else if (!(c == u',' && digits && !point))
            return false;
    }
    return digits;
}

QString overflowText() { return QStringLiteral("桁あふれ"); }

bool isOverflow(const CellValue& cell) {
    return cell.isNumber() && !std::isfinite(cell.numberValue());
}

QString format(double v) {
    if (!std::isfinite(v))
        return overflowText();
    // The value to 15 significant digits, as a decimal: this drops the binary
    // noise of computed values (4.5 x 3.15 is 14.175, not 14.17499...).
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    std::string mantissa;
    const char* c = buf;
    for (; c != res.ptr && *c != 'e'; ++c)
        if (*c != '.')
            mantissa += *c;
    int exponent = 0;
    if (c != res.ptr)
        std::from_chars(c[1] == '+' ? c + 2 : c + 1, res.ptr, exponent);
    std::string intPart, frac;
    if (exponent < 0) {
        intPart = "0";
        frac = std::string(std::size_t(-exponent - 1), '0') + mantissa;
    } else if (exponent + 1 >= int(mantissa.size())) {
        intPart = mantissa + std::string(std::size_t(exponent + 1 - int(mantissa.size())), '0');
    } else {
        intPart = mantissa.substr(0, std::size_t(exponent + 1));
        frac = mantissa.substr(std::size_t(exponent + 1));
    }
    bool negative = v < 0;
    const bool roundUp = frac.size() > 2 && frac[2] >= '5'; // half away from zero
    frac.resize(2, '0');
    std::string digits = intPart + frac;
    if (roundUp)
        incrementDigits(digits);
    intPart = digits.substr(0, digits.size() - 2);
    frac = digits.substr(digits.size() - 2);
    const auto firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);
    if (intPart == "0" && frac == "00")
        negative = false;

    QString out;
    out.reserve(int(intPart.size() + intPart.size() / 3 + 4));
    if (negative)
        out += u'-';
    for (std::size_t k = 0; k < intPart.size(); ++k) {
        if (k > 0 && (intPart.size() - k) % 3 == 0)
            out += u',';
        out += QLatin1Char(intPart[k]);
    }
    out += u'.';
    out += QLatin1StringView(frac.data(), frac.size());
    return out;
}

QString format(const CellValue& cell) {
    if (cell.isNumber())
        return format(cell.numberValue());
    const QString& t = cell.textValue();
    return isNumeric(t) ? format(value(QStringView(t))) : t;
}

namespace {

// Writes v as the job file does into buf and returns the end.
char* fileTextChars(char* buf, char* bufEnd, double v) {
    if (!std::isfinite(v))
        return std::to_chars(buf, bufEnd, v).ptr; // "inf": read back as a text
    if (v == 0.0) {
        *buf = '0';
        return buf + 1;
    }
    // Most quantities are a whole number of hundredths or so: v x 10^k lies
    // within a quarter of a unit in the 15th digit of a whole number r, so 15
    // significant digits of v are exactly r with k decimals.
    const double magnitude = std::fabs(v);
    if (magnitude >= 1e-4 && magnitude < 1e15) {
        double scale = 1;
        for (int k = 0; k <= 6; ++k, scale *= 10) {
            const double m = magnitude * scale;
            if (m >= 1e15)
                break;
            const double r = std::nearbyint(m);
            if (r == 0 || std::fabs(m - r) > m * 2.5e-16)
                continue;
            char digits[24];
            int n = 0;
            for (auto w = static_cast<unsigned long long>(r); w != 0; w /= 10)
                digits[n++] = char('0' + w % 10); // least significant first
            int decimals = k;
            int low = 0;
            while (decimals > 0 && digits[low] == '0') { // trailing zeros of the fraction
                ++low;
                --decimals;
            }
            char* o = buf;
            if (v < 0)
                *o++ = '-';
            if (n - low <= decimals) { // below one: "0.0…"
                *o++ = '0';
                *o++ = '.';
                for (int z = n - low; z < decimals; ++z)
                    *o++ = '0';
                for (int d = n - 1; d >= low; --d)
                    *o++ = digits[d];
                return o;
            }
            for (int d = n - 1; d >= low; --d) {
                if (d - low + 1 == decimals)
                    *o++ = '.';
                *o++ = digits[d];
            }
            return o;
        }
    }
    // The shortest form that reads back as v is what 15 significant digits give
    // whenever it has no more than 15 of them; it is also much faster to make.
    char sci[40];
    const auto res = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific);
    char digits[24];
    int nDigits = 0;
    const char* c = sci;
    for (; c != res.ptr && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9' && nDigits < int(sizeof digits))
            digits[nDigits++] = *c;
    int exponent = 0;
    if (c != res.ptr)
        std::from_chars(c[1] == '+' ? c + 2 : c + 1, res.ptr, exponent);
    if (nDigits > 15 && !(nDigits == 16 && digits[15] == '5')) {
        // Round the shortest digits to 15. Away from an exact tie this gives the
        // same digits as rounding v itself: the shortest form lies on the same
        // side of every 15-digit rounding point as v does.
        const bool up = digits[15] >= '5';
        nDigits = 15;
        for (int k = 14; up && k >= 0; --k) {
            if (digits[k] != '9') {
                ++digits[k];
                break;
            }
            digits[k] = '0';
            if (k == 0) { // 999...9 rounded up
                digits[0] = '1';
                ++exponent;
            }
        }
        while (nDigits > 1 && digits[nDigits - 1] == '0')
            --nDigits;
    }
    if (nDigits > 15 || exponent < -4 || exponent >= 15) {
        char* end = std::to_chars(buf, bufEnd, v, std::chars_format::general, 15).ptr;
        std::replace(buf, end, 'e', 'E');
        return end;
    }
    char* o = buf;
    if (v < 0)
        *o++ = '-';
    const int intDigits = exponent + 1; // digits before the point
    if (intDigits <= 0) {
        *o++ = '0';
        *o++ = '.';
        for (int k = intDigits; k < 0; ++k)
            *o++ = '0';
        o = std::copy(digits, digits + nDigits, o);
    } else if (intDigits >= nDigits) {
        o = std::copy(digits, digits + nDigits, o);
        for (int k = nDigits; k < intDigits; ++k)
            *o++ = '0';
    } else {
        o = std::copy(digits, digits + intDigits, o);
        *o++ = '.';
        o = std::copy(digits + intDigits, digits + nDigits, o);
    }
    return o;
}

} // namespace

void appendFileText(std::string& out, double v) {
    char buf[64];
    const char* end = fileTextChars(buf, buf + sizeof buf, v);
    out.append(buf, std::size_t(end - buf));
}

QString toFileText(double v) {
    char buf[64];
    const char* end = fileTextChars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, end - buf);
}

bool parseFileNumber(std::string_view t, double* out) {
    if (fastDecimal(t, out)) // the common item in one pass
        return true;
    std::size_t i = 0;
    const std::size_t n = t.size();
    auto digitsFrom = [&](std::size_t from) {
        std::size_t k = from;
        while (k < n && t[k] >= '0' && t[k] <= '9')
            ++k;
        return k;
    };
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    const std::size_t intEnd = digitsFrom(i);
    bool digits = intEnd > i;
    i = intEnd;
    if (i < n && t[i] == '.') {
        const std::size_t fracEnd = digitsFrom(i + 1);
        digits = digits || fracEnd > i + 1;
        i = fracEnd;
    }
    if (!digits)
        return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        const std::size_t expEnd = digitsFrom(i);
        if (expEnd == i)
            return false;
        i = expEnd;
    }
    if (i != n)
        return false;
    // The conversion takes no "+" sign.
    const double v = fromAscii(t.front() == '+' ? t.substr(1) : t);
    if (!std::isfinite(v)) // beyond a double ("1e999"): kept as the text it is
        return false;
    *out = v;
    return true;
}

} // namespace numbers
