#pragma once

#include "cell_value.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The only parsing and formatting of quantities in the program.
namespace numbers {

// Numeric-prefix rule: the leading decimal number of the text (optional sign,
// digits, at most one decimal point); blanks before it are skipped and digit-group
// commas inside it are skipped. An empty or non-numeric text counts as 0.
double value(QStringView text);
// A number cell is its value; a text cell goes through the numeric-prefix rule.
double value(const CellValue& cell);

// What a quantity that is not a finite number (it overflowed a double) shows
// as, and what a job file holds for it in its place: 「桁あふれ」.
QString overflowText();
// Whether a cell holds such a quantity: a number that is not finite.
bool isOverflow(const CellValue& cell);

// "#,##0.00": thousands separated by commas, two decimals. The value is taken
// to 15 significant digits first, so a value lying halfway between two
// hundredths (2.675 typed, or 4.5 x 3.15 computed) is rounded away from zero.
// A value that is not finite shows as overflowText().
QString format(double value);
// A number cell, or a text that reads wholly as a number ("1,500", " 3.6"), is
// formatted; any other text (empty, "abc", "12abc") comes back unchanged.
QString format(const CellValue& cell);

// True when the text, blanks around it ignored, is wholly one decimal number
// (digit-group commas allowed), so that the display format applies to it.
bool isNumeric(QStringView text);

// A number as the job file writes it: 15 significant digits, "." separator,
// trailing zeros and a bare point dropped, no exponent for ordinary magnitudes.
QString toFileText(double value);
// The same, appended as ASCII bytes to a file being built.
void appendFileText(std::string& out, double value);

// Rule for an unquoted item read into a cell: optional sign, digits, optional
// point and fraction, optional exponent, and nothing else. On success *out holds
// the value. Works on the file's bytes: a byte beyond ASCII is never part of a
// number.
bool parseFileNumber(std::string_view bytes, double* out);

} // namespace numbers
