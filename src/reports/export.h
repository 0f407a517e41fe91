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

// A cell of a sheet made elsewhere and put in front of the workbook's own: a
// text, a number, or a formula with the value it was computed to (the value a
// spreadsheet shows before it recalculates). Texts are cleaned and held to a
// cell's limit like every other text; a number or value that is not finite
// stands as 「桁あふれ」 in red.
struct SheetCell {
    enum class Kind { Empty, Text, Number, Formula };
    Kind kind = Kind::Empty;
    QString text;         // the text, or the formula ("=SUM(F6:F9)")
    double value = 0;     // the number, or the formula's value
    QString numberFormat; // "#,##0.00"; empty: general
    bool bold = false;
    bool title = false;     // large and bold: a sheet's title
    bool ruleBelow = false; // a thin line under the cell: a head row
    bool ruleAbove = false; // a thin line over the cell: a total
    bool red = false;
    enum class Align { General, Left, Center, Right };
    Align align = Align::General; // General: texts left, numbers right
    int indent = 0;               // characters of space on the aligned side

    static SheetCell textCell(const QString& text) {
        SheetCell c;
        c.kind = text.isEmpty() ? Kind::Empty : Kind::Text;
        c.text = text;
        return c;
    }
    static SheetCell numberCell(double value, const QString& format = {}) {
        SheetCell c;
        c.kind = Kind::Number;
        c.value = value;
        c.numberFormat = format;
        return c;
    }
    static SheetCell formulaCell(const QString& formula, double value, const QString& format = {}) {
        SheetCell c;
        c.kind = Kind::Formula;
        c.text = formula;
        c.value = value;
        c.numberFormat = format;
        return c;
    }
};

// A whole sheet of such cells, row by row from the top left, printed on A4
// like the others: fit to the page width, the first headRows rows repeated on
// every page and frozen, the project and the sheet's name in the header and the
// page number in the footer.
struct FrontSheet {
    QString name; // held to Excel's rules; made unique against the others
    QList<QList<SheetCell>> rows;
    QList<int> widths; // column widths in characters, from column A
    int headRows = 0;
    bool landscape = false;
};

// Writes the workbook to path through a temporary file: a failure leaves no
// partial file and the previous one whole. Its first sheet, 内訳書, holds the
// tally of each of `modes` (all named rooms by default) as a bill of
// quantities; every sheet is set up to print on A4. The `front` sheets, when
// given, come first, in their order.
FileStatus writeWorkbook(const JobContents& p, const QString& path,
                         const QList<TallyMode>& modes = {TallyMode::All},
                         const QList<FrontSheet>& front = {});
// Writes a CSV (or any bytes) the same way.
FileStatus writeCsv(const QByteArray& bytes, const QString& path);

} // namespace exporting
