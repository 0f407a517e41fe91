#pragma once

#include "project/file_io.h"
#include "project/project_data.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A project handed on to a spreadsheet: the tally and the room list as CSV
// (UTF-8 with a byte order mark, fields quoted as RFC 4180 wants), and a whole
// workbook: the bill of quantities, the tally, the room list and a sheet per
// named room, numbers as numbers, every quantity with its unit. Every name of
// a category is listed, past the 30 the tally screen holds too.
namespace exporting {

// The tally in the given modes (all three by default), category by category.
QByteArray tallyCsv(const JobContents& p,
                    const QList<TallyMode>& modes = {TallyMode::All, TallyMode::Marked,
                                                     TallyMode::Unmarked});
QByteArray roomListCsv(const JobContents& p);

// The workbook's sheet names: "内訳書", "集計表", "部屋一覧", then one per
// named room ("1 ＬＤＫ"), within Excel's rules: the characters []:*?/\ Excel
// refuses become their full-width forms (＊ stays ＊), control characters
// blanks, at most 31 characters, unique.
QStringList sheetNames(const JobContents& p);

// Texts made safe for what they go into. Control characters (C0 and NUL),
// U+FFFE, U+FFFF and lone surrogate halves (no UTF-8 can hold them) become
// U+FFFD; tab and line breaks stay where the format keeps them, else blanks.
QString cleanText(const QString& text, bool keepBreaks);
// A text cell of a CSV or of clipboard text: a text beginning with = + - @ (or
// a tab or CR) gets a leading ' so that a spreadsheet does not take it for a
// formula. Numbers are not texts and never get it.
QString guardFormula(const QString& text);
// A name inside a tab-separated clipboard table: controls, tabs and line
// breaks become blanks, then guarded as above.
QString clipboardText(const QString& text);
// A quantity as the tally shows it: rounded to two decimals, halfway away
// from zero, as "#,##0.00" does.
double shownQuantity(double value);
// What stands in a spreadsheet for a quantity that is not a finite number.
inline const QString kOverflowText = QStringLiteral("桁あふれ");
// Excel's limit of a cell's text.
inline constexpr int kCellTextLimit = 32767;

// The columns a text takes in a spreadsheet or a terminal: two for a
// full-width character, one for the others.
int displayWidth(const QString& text);

// Writes the workbook to path through a temporary file: a failure leaves no
// partial file and the previous one whole. Its first sheet, 内訳書, holds the
// tally of each of `modes` (all named rooms by default) as a bill of
// quantities; every sheet is set up to print on A4.
FileStatus writeWorkbook(const JobContents& p, const QString& path,
                         const QList<TallyMode>& modes = {TallyMode::All});
// Writes a CSV (or any bytes) the same way.
FileStatus writeCsv(const QByteArray& bytes, const QString& path);

} // namespace exporting
