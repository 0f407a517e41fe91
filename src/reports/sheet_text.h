#pragma once

#include "project/cell_value.h"

#include <QString>

// How numbers are put on the printed sheets.
namespace sheettext {
// Blanks before the text up to `width` characters; a longer text is printed
// whole, without padding.
QString padLeft(const QString& text, int width);
// "#,##0.00" in a field of 7 characters (a text that is not a number as it is).
QString f7(const CellValue& cell);
// A number printed directly: a blank where a minus sign would stand, the
// number, one blank after it ("1" -> " 1 ", "-2.5" -> "-2.5 ").
QString direct(double value);
// A cell as stored: a number printed directly, a text unchanged.
QString asStored(const CellValue& cell);
} // namespace sheettext
