#pragma once

#include <QString>
#include <QStringView>

// Sums typed into a number box: "3.6+0.9", "2*(3.6+0.9)", "３．６＋０．９",
// "1,800+900". Worked out exactly in decimal (as fractions of whole numbers),
// so 0.1+0.2 is 0.3, never 0.30000000000000004.
//
// Which texts are sums: a text (blanks around it ignored) that holds at least
// one digit, is made only of digits, points, digit-group commas, blanks,
// + - * / × ÷ and parentheses (half- or full-width, "ー" and "−" as minus), and
// is not itself one plain number. So "-3", "1,500", " 3.6" and "12ｍ" are not
// sums and keep reading by the numeric-prefix rule; "3.6+0.9", "3..6", "(2"
// and "3.6+" are sums, the last three ones that do not work out.
namespace expression {

// The longest sum worked out; a longer one is refused.
inline constexpr int kMaxLength = 256;

// True when the text is a sum by the rule above (whether it works out or not).
bool isExpression(QStringView text);

struct Result {
    bool ok = false;
    // On success: the value as a plain decimal the numeric-prefix rule reads
    // ("4.5", "-12", "3.3333333333": at most ten decimals, rounded half away
    // from zero, trailing zeros dropped).
    QString number;
    // On failure: why, in Japanese, for the box's note.
    QString error;
};
// Works out a sum. A text that is no sum at all fails too.
Result evaluate(QStringView text);

// The same text with the full-width and other input-method forms of the
// characters of a sum in their ASCII forms (× and ÷ stay as they are).
QString halfWidth(QStringView text);

} // namespace expression
