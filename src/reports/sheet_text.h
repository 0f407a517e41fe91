#pragma once

#include "drawing_surface.h"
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

// The sheets' text: 150 twips high (7.5 points) in a fixed-pitch face, where a
// half-width character takes half of that and any other character all of it.
inline constexpr double kTextTwips = 150;
inline constexpr double kColumnTwips = kTextTwips / 2;
// The half-width columns a text takes (half-width katakana and ASCII one,
// anything else two).
double columns(QStringView text);

// Texts fitted into the room before the next column: first narrower (down to
// 60 % of the glyphs' width), then smaller. A figure (any text that reads
// wholly as a number) is always whole, its blanks before it dropped when it
// needs their room; a name goes down to 80 % of the size at most, then is cut
// with "…".
inline constexpr double kNarrowest = 0.6;
inline constexpr double kSmallestName = 0.8;
inline constexpr double kSmallestFigure = 0.4;
struct Fitted {
    QString text;
    TextFit fit;
};
Fitted fitted(const QString& text, double widthTwips);
// A name between a fixed beginning and end ("【 " name " 】"): the name is
// what is cut, the brackets stay.
Fitted fittedBetween(const QString& before, const QString& name, const QString& after,
                     double widthTwips);
// Draws a fitted text at (x, y).
void textIn(DrawingSurface& s, double x, double y, double widthTwips, const QString& text);
} // namespace sheettext
