#pragma once

#include <QString>

// How many columns of a terminal a text takes, by the Unicode East Asian Width
// property: two for wide and full-width characters (漢字, かな, full-width
// letters, ㎡), one for the others, half-width katakana (ｶｰﾍﾟｯﾄ) included, and
// none for combining marks and invisible format characters. Ambiguous
// characters (○, ※, Greek) count as one, as most terminals draw them.
namespace cli {
int columnsOf(char32_t codePoint);
int columnsOf(const QString& text);
// The text followed by blanks up to the given number of columns (none when it
// is wider already).
QString padToColumns(const QString& text, int columns);
// Blanks, then the text, ending at the given column.
QString padLeftToColumns(const QString& text, int columns);
} // namespace cli
