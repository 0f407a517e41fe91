/*
 * Exports a job's rooms and tallies as CSV text and as an XLSX workbook written through
 * libxlsxwriter. Every text goes through cleanText, which replaces control characters and lone
 * surrogate halves; CSV fields and clipboard text also go through guardFormula. Numbers use the
 * job file's number text, and quantities are rounded to what the tally shows. tallyCsv and
 * roomListCsv collect rows in a Csv buffer and return UTF-8 with a byte order mark. writeWorkbook
 * builds the book in a temporary directory through a Workbook wrapper, where each sheet function
 * calls sheet(), writes its cells, then calls widths, pageSetup and finish; the closed file is
 * then copied whole to the target path.
 */
#include "export.h"

#include "project/csv.h"
#include "project/numbers.h"
#include "reports/tally.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace layout;

namespace exporting {

// Works in place on UTF-16 units, so the length never changes. A unit below 0x20, or one of U+FFFE
// and U+FFFF, becomes U+FFFD, except that a tab, LF or CR becomes a space when keepBreaks is false
// and is kept when it is true. A well-formed surrogate pair is stepped over whole, and a lone half
// becomes U+FFFD. Example: "a\tb\x01" with keepBreaks false gives "a b" followed by U+FFFD.
QString cleanText(const QString& text, bool keepBreaks) {
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t u = out[i].unicode();
        const bool isBreak = u == u'\t' || u == u'\n' || u == u'\r';
        // A break counts as a control character here only when breaks are not kept; in that case
        // the replacement below makes it a space, not U+FFFD.
        if ((u < 0x20 && !(keepBreaks && isBreak)) || u == 0xFFFE || u == 0xFFFF)
            out[i] = isBreak ? u' ' : u'\uFFFD';
        else if (QChar::isHighSurrogate(u) && i + 1 < out.size() && out[i + 1].isLowSurrogate())
            ++i; // a character beyond U+FFFF, kept
        else if (QChar::isSurrogate(u))
            out[i] = u'\uFFFD'; // a lone half, which UTF-8 would turn into '?'
    }
    return out;
}

// A text starting with =, +, -, @, a tab or a CR gets a leading apostrophe, so a spreadsheet shows
// it as text instead of evaluating it. Example: "-5" becomes "'-5" and "=A1" becomes "'=A1". An
// empty text is returned unchanged.
QString guardFormula(const QString& text) {
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()))
        return u'\'' + text;
    return text;
}

// cleanText keeps the breaks here only so that the loop below can turn each one into a space. A
// pasted value then stays on one line and in one cell, and it is guarded after flattening.
QString clipboardText(const QString& text) {
    QString out = cleanText(text, true);
    for (QChar& c : out)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return guardFormula(out);
}

// Formats the value and reads the text back, so the result equals the figure the tally displays,
// not the unrounded one. An infinity or a NaN is returned as it is, so that callers can still
// detect it and write the overflow text.
double shownQuantity(double value) {
    if (!std::isfinite(value))
        return value;
    return numbers::value(QStringView(numbers::format(value)));
}

namespace {

// Pairs a tally mode with its label. The order of kModes fixes the order of the mode sections in
// the CSV and in the sheets.
struct Mode {
    TallyMode mode;
    const char16_t* name;
};
const Mode kModes[] = {{TallyMode::All, u"全体"},
                       {TallyMode::Marked, u"＊印の部屋"},
                       {TallyMode::Unmarked, u"＊印以外の部屋"}};
QString category(int cat) { return tally::categoryName(cat); }
QString unit(int cat) { return tally::unitName(cat); }

// A cell of a room as a spreadsheet takes it: a number where it reads wholly
// as one, else its text.
struct Value {
    bool number = false;
    double value = 0;
    QString text;
};
// A cell stored as a number is taken as is. A text cell that numbers::isNumeric accepts is
// converted with numbers::value. Any other text is kept, with value 0 and number false.
Value valueOf(const CellValue& c) {
    if (c.isNumber())
        return {true, c.numberValue(), {}};
    if (numbers::isNumeric(c.textValue()))
        return {true, numbers::value(c), {}};
    return {false, 0, c.textValue()};
}

// ---- CSV --------------------------------------------------------------------

// A field of a CSV row: a number, or a text made safe.
struct Field {
    QString text;
    // Takes the text with no cleaning or guarding, so a negative number such as "-3" is not given
    // the apostrophe that the QString constructor would add.
    static Field raw(QString t) {
        Field f;
        f.text = std::move(t);
        return f;
    }
    static Field number(double v) {
        // A value that is not finite is written as kOverflowText instead of a figure.
        return raw(std::isfinite(v) ? numbers::toFileText(v) : kOverflowText);
    }
    static Field quantity(double v) { return number(shownQuantity(v)); }
    Field() = default;
    // Implicit, so that the braced string lists in the row calls are cleaned and guarded field by
    // field. An empty {} gives an empty field.
    Field(const QString& t) : text(guardFormula(cleanText(t, true))) {}
    Field(const char16_t* t) : Field(QString::fromUtf16(t)) {}
};

// Appends one csv::row line for each call, in call order. bytes() may be called at any point and
// returns everything written so far.
struct Csv {
    QString text;
    void row(const QList<Field>& fields) {
        QStringList out;
        for (const Field& f : fields)
            out << f.text;
        text += csv::row(out);
    }
    // Prepends the UTF-8 byte order mark, so that a spreadsheet opening the file reads it as
    // UTF-8.
    QByteArray bytes() const { return QByteArray("\xEF\xBB\xBF") + text.toUtf8(); }
};

// A cell as the CSV takes it: a number (as the job file writes it) or a text.
Field plain(const CellValue& c) {
    const Value v = valueOf(c);
    return v.number ? Field::number(v.value) : Field(v.text);
}

// Keeps only the non-empty names among the kNameSlots slots of the category, joined with 、. The
// result is empty when every slot is empty, which roomListCategories reads as "no finish".
QString mainNames(const RoomRecord& room, int cat) {
    QStringList names;
    for (int s = 0; s < kNameSlots; ++s)
        if (!room.siagemei[mainName(cat, s)].toText().isEmpty())
            names << room.siagemei[mainName(cat, s)].toText();
    return names.join(QStringLiteral("、"));
}

// The room list as a long table: one line per room and category that has a
// finish or a quantity (one line for a room that has neither).
const QStringList kRoomListHeading{QStringLiteral("番号"),     QStringLiteral("室名"),
                                   QStringLiteral("同形室数"), QStringLiteral("区分"),
                                   QStringLiteral("仕上"),     QStringLiteral("数量"),
                                   QStringLiteral("単位"),     QStringLiteral("備考")};
// A category is listed when it has a finish name, a quantity that reads as a nonzero number, or a
// quantity text that is not numeric at all. A category with no name and a zero or empty quantity
// is left out, so the list can be empty.
QList<int> roomListCategories(const RoomRecord& room) {
    QList<int> cats;
    for (int cat = 0; cat < kCategories; ++cat) {
        const CellValue& q = room.suuryou[mainQuantity(cat)];
        if (!mainNames(room, cat).isEmpty() || numbers::value(q) != 0 ||
            (!q.isNumber() && !q.textValue().isEmpty() && !numbers::isNumeric(q.textValue())))
            cats << cat;
    }
    return cats;
}
// Joins the non-empty remarks with ／, so that blank remark lines leave no doubled separators.
QString remarks(const RoomRecord& room) {
    QStringList out;
    for (const QString& b : room.bikou)
        if (!b.isEmpty())
            out << b;
    return out.join(QStringLiteral("／"));
}

} // namespace

// Modes are taken in kModes order, whatever order `modes` lists them in, and a mode listed twice
// is written once. An empty list gives only the heading row. Entries are numbered from 1 within
// each mode and category, and the quantity is rounded as the tally shows it.
QByteArray tallyCsv(const JobContents& p, const QList<TallyMode>& modes) {
    Csv csv;
    csv.row({u"集計", u"区分", u"番号", u"材料名", u"数量", u"単位"});
    for (const Mode& m : kModes) {
        if (!modes.contains(m.mode))
            continue;
        for (int cat = 0; cat < kCategories; ++cat) {
            const QList<TallyEntry> entries = fullTally(p, m.mode, cat);
            for (int i = 0; i < entries.size(); ++i) {
                const Value q = valueOf(entries[i].quantity);
                // The entry number goes through Field::number, so it is written as a bare figure
                // and is not guarded as text.
                csv.row({QString::fromUtf16(m.name), category(cat), Field::number(i + 1),
                         entries[i].name, q.number ? Field::quantity(q.value) : Field(q.text),
                         unit(cat)});
            }
        }
    }
    return csv.bytes();
}

// Rooms with an empty name are skipped entirely. The room number is the index plus one, so the
// numbering stays tied to the room's slot even when rooms are skipped.
QByteArray roomListCsv(const JobContents& p) {
    Csv csv;
    QList<Field> heading;
    for (const QString& h : kRoomListHeading)
        heading << h;
    csv.row(heading);
    for (int r = 0; r < kRooms; ++r) {
        if (p.situmei[r].isEmpty())
            continue;
        const RoomRecord& room = p.rooms[r];
        const QList<int> cats = roomListCategories(room);
        // A room that has neither a finish nor a quantity still gets one line: its number, name,
        // count and remarks, with the category columns left empty.
        if (cats.isEmpty())
            csv.row({Field::number(r + 1),
                     p.situmei[r],
                     plain(room.sunpou[kRoomCount]),
                     {},
                     {},
                     {},
                     {},
                     remarks(room)});
        // The remarks go on the first line of the room only, so that joined remarks are not
        // repeated on every category line.
        for (int k = 0; k < cats.size(); ++k) {
            const int cat = cats[k];
            const Value q = valueOf(room.suuryou[mainQuantity(cat)]);
            csv.row({Field::number(r + 1), p.situmei[r], plain(room.sunpou[kRoomCount]),
                     category(cat), mainNames(room, cat),
                     q.number ? Field::quantity(q.value) : Field(q.text), unit(cat),
                     k == 0 ? remarks(room) : QString()});
        }
    }
    return csv.bytes();
}

// A UTF-16 unit below U+0100 counts 1 and any other unit counts 2, so a character outside the BMP
// counts 4. Example: "A室" gives 3. The sheet functions use this to size their columns.
int displayWidth(const QString& s) {
    int w = 0;
    for (const QChar c : s)
        w += c.unicode() < 0x100 ? 1 : 2;
    return w;
}

namespace {

// A sheet's name within Excel's rules, unique among `taken` whatever the case,
// as Excel compares them.
QString legalSheetName(const QString& wanted, const QStringList& taken) {
    // The characters the rules forbid map by position to the full-width forms in the next string,
    // so the two strings must stay the same length and order.
    static const QString refused = QStringLiteral("[]:*?/\\");
    static const QString fullWidth = QStringLiteral("［］：＊？／＼");
    // With breaks not kept, tabs and line breaks become spaces. Other control characters become
    // U+FFFD, which the loop below turns into spaces too.
    QString name = cleanText(wanted, false);
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c == u'\uFFFD')
            c = u' ';
        else if (const qsizetype k = refused.indexOf(c); k >= 0)
            c = fullWidth[k];
    }
    // Cut to 31 UTF-16 units. A high surrogate left at the end by the cut is dropped, so no half
    // character remains.
    name = name.left(31);
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    // Trailing apostrophes are dropped; this runs after the cut, so the name can only get shorter.
    while (name.endsWith(u'\''))
        name.chop(1);
    // A name that is empty or only spaces after cleaning falls back to "Sheet". That name can
    // still collide and then gets a number like any other.
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Sheet");
    const QString base = name;
    // Tries (2), (3) and so on, comparing without regard to case. The base is cut so that base
    // plus tail fits in 31 units. Example: with "集計表" taken, a wanted "集計表" becomes "集計表(2)".
    for (int k = 2; taken.contains(name, Qt::CaseInsensitive); ++k) {
        const QString tail = QStringLiteral("(%1)").arg(k);
        name = base.left(31 - int(tail.size())) + tail;
        // The cut for the tail can split a surrogate pair; the dangling high half just before the
        // tail is removed.
        if (name.size() > int(tail.size()) && name[name.size() - tail.size() - 1].isHighSurrogate())
            name.remove(name.size() - tail.size() - 1, 1);
    }
    return name;
}

} // namespace

// Three fixed names come first, then one "N name" for each named room, in room order. Each is made
// unique against every name before it. writeWorkbook relies on this order: index 0 to 2 are the
// fixed sheets and index 3 on are the rooms.
QStringList sheetNames(const JobContents& p) {
    QStringList names{QStringLiteral("内訳書"), QStringLiteral("集計表"),
                      QStringLiteral("部屋一覧")};
    for (int r = 0; r < kRooms; ++r)
        if (!p.situmei[r].isEmpty())
            names << legalSheetName(QString::number(r + 1) + u' ' + p.situmei[r], names);
    return names;
}

namespace {

// ---- XLSX -------------------------------------------------------------------

// A spreadsheet reads _xHHHH_ in a cell or a header as the character U+HHHH: a
// text holding such a sequence keeps it by writing its '_' as _x005F_.
QString keepEscapes(QString text) {
    // Example: "_x0041_" becomes "_x005F_x0041_", which the spreadsheet shows as the literal
    // "_x0041_".
    static const QRegularExpression escape(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    return text.replace(escape, QStringLiteral("_x005F_\\1"));
}

// A header or footer text: at most `size` characters, an & doubled. An &
// before G or [ becomes a full-width ＆ instead: the library takes &G and
// &[Picture] (even in &&G) for a picture's place, refuses the header for want of
// a picture and keeps a pointer to the text it freed (a crash at writing).
QString headerText(const QString& text, int size) {
    // The cut to `size` happens before & doubling and escaping, so the result can be longer than
    // `size` characters. pageSetup measures the final bytes for that reason. U+FFFD left by
    // cleanText becomes a space.
    QString t = cleanText(text, false).left(size);
    QString out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar next = i + 1 < t.size() ? t[i + 1] : QChar();
        if (t[i] == u'\uFFFD')
            out += u' ';
        else if (t[i] == u'&' && (next == u'G' || next == u'['))
            out += u'＆';
        else if (t[i] == u'&')
            out += QStringLiteral("&&");
        else
            out += t[i];
    }
    return keepEscapes(out);
}

// Owns the lxw_workbook from construction until close() or destruction. The shared formats are
// made once in the constructor, and the front-sheet formats are cached by look. m_cut counts the
// texts cut on the current sheet; sheet() resets it and finish() reports it, so those two calls
// bracket each sheet.
class Workbook {
public:
    // subject: what the workbook is, in its document properties (数量内訳書).
    Workbook(const QString& path, const JobContents& p, const QString& subject)
        : m_book(workbook_new(QFile::encodeName(path).constData())), m_project(p) {
        // When the library cannot create the book, no formats are made. Callers must check ok()
        // before any other call.
        if (!m_book)
            return;
        m_bold = workbook_add_format(m_book);
        format_set_bold(m_bold);
        m_head = workbook_add_format(m_book);
        format_set_bold(m_head);
        format_set_bottom(m_head, LXW_BORDER_THIN);
        m_number = workbook_add_format(m_book);
        format_set_num_format(m_number, "#,##0.00");
        m_overflow = workbook_add_format(m_book);
        format_set_align(m_overflow, LXW_ALIGN_RIGHT);
        format_set_font_color(m_overflow, LXW_COLOR_RED);
        m_title = workbook_add_format(m_book);
        format_set_bold(m_title);
        format_set_font_size(m_title, 14);
        m_note = workbook_add_format(m_book);
        format_set_font_color(m_note, LXW_COLOR_RED);
        // The subject is cut to 31 characters and the project name to 200, then joined with a
        // space to form the title.
        const QByteArray subjectText = cleanText(subject, false).left(31).toUtf8();
        QByteArray title =
            cleanText(p.kouji.toText(), false).left(200).toUtf8() + ' ' + subjectText;
        // These byte arrays own the text that the properties struct points at, and they stay alive
        // until workbook_set_properties has been called.
        QByteArray subjectBytes = subjectText, author("ノルダ"), comments("ノルダで作成");
        lxw_doc_properties properties{};
        properties.title = title.data();
        properties.subject = subjectBytes.data();
        properties.author = author.data();
        properties.comments = comments.data();
        workbook_set_properties(m_book, &properties);
    }
    // Closes a book that close() did not already close, for example when writeWorkbook returns
    // early. The library writes the file at close.
    ~Workbook() {
        if (m_book)
            workbook_close(m_book);
    }
    bool ok() const { return m_book != nullptr; }
    // Sets the pointer to null so that the destructor does not close the book a second time, and
    // returns the library's error so the caller can report the failure.
    lxw_error close() {
        const lxw_error e = workbook_close(m_book);
        m_book = nullptr;
        return e;
    }

    // Resets the cut count for finish(). m_sheets counts every call, so the fallback name "SheetN"
    // uses this sheet's position among all added sheets.
    lxw_worksheet* sheet(const QString& name) {
        m_cut = 0;
        ++m_sheets;
        if (lxw_worksheet* s = workbook_add_worksheet(m_book, name.toUtf8().constData()))
            return s;
        // A name the library refuses (sheetNames keeps to its rules, so only
        // should they differ): a plain one rather than no sheet.
        return workbook_add_worksheet(m_book,
                                      QStringLiteral("Sheet%1").arg(m_sheets).toUtf8().constData());
    }
    // A4, fit to one page wide (and one page high when onePage), the rows up to
    // headLast repeated on every page and frozen (none when it is -1), the project in the header
    // and the page number in the footer.
    void pageSetup(lxw_worksheet* s, bool landscape, int headLast, int frozenColumns,
                   bool onePage = false) {
        worksheet_set_paper(s, 9); // A4
        if (landscape)
            worksheet_set_landscape(s);
        else
            worksheet_set_portrait(s);
        // One page wide, and either one page high or, with 0, as many pages high as the rows need.
        worksheet_fit_to_pages(s, 1, onePage ? 1 : 0);
        worksheet_set_margins(s, 0.6, 0.6, 0.7, 0.6); // inches: left, right, top, bottom
        worksheet_set_default_row(s, 13.5, false);    // points: an 11-point line and its gap
        // A headLast of -1 leaves no rows repeated and no panes frozen. Otherwise rows 0 to
        // headLast repeat on every page, and the panes freeze below them and to the right of
        // frozenColumns.
        if (headLast >= 0) {
            worksheet_repeat_rows(s, 0, lxw_row_t(headLast));
            worksheet_freeze_panes(s, lxw_row_t(headLast + 1), lxw_col_t(frozenColumns));
        }
        // Within Excel's 255 characters, counted here in UTF-8 bytes to be safe
        // whichever way the library counts.
        QByteArray header;
        // Tries a size of 80, then 75 and so on down to 0, with the date capped at 40, until the
        // UTF-8 header is shorter than LXW_HEADER_FOOTER_MAX. When no size fits, the size-0
        // attempt is used. &L, &C and &R place the left, centre and right parts, and &A is the
        // sheet's name.
        for (int size = 80; size >= 0; size -= 5) {
            header = (QStringLiteral("&L") + headerText(m_project.kouji.toText(), size) +
                      QStringLiteral("&C&A&R") + headerText(m_project.gappi, std::min(size, 40)))
                         .toUtf8();
            if (header.size() < LXW_HEADER_FOOTER_MAX)
                break;
        }
        worksheet_set_header(s, header.constData());
        // &P is the page number and &N the page count.
        worksheet_set_footer(s, "&C&P / &N ページ");
    }
    // Under the last row of a sheet: how many texts were cut at the cell's limit.
    void finish(lxw_worksheet* s, int row) {
        // Writes nothing when no text was cut. Otherwise the note goes two rows below `row`,
        // leaving a blank row between it and the data.
        if (m_cut > 0)
            worksheet_write_string(
                s, lxw_row_t(row + 1), 0,
                QStringLiteral("注：%1 文字を超える文字列 %2 件は、末尾を「…」で切りました。")
                    .arg(numbers::format(kCellTextLimit).chopped(3)) // 32,767
                    .arg(m_cut)
                    .toUtf8()
                    .constData(),
                m_note);
    }
    // An empty text writes nothing, not even its format, so the cell stays blank. The limit
    // applies to the cleaned and escaped text, counted in UTF-16 units.
    void text(lxw_worksheet* s, int row, int col, const QString& t, lxw_format* f = nullptr) {
        if (t.isEmpty())
            return;
        QString cell = keepEscapes(cleanText(t, true));
        if (cell.size() > kCellTextLimit) {
            // Keeps kCellTextLimit - 1 units plus "…", so the cell is exactly at the limit. A high
            // surrogate left at the cut is dropped, and each cut text adds one to the count
            // finish() reports.
            cell = cell.left(kCellTextLimit - 1);
            if (cell.back().isHighSurrogate())
                cell.chop(1);
            cell += u'…';
            ++m_cut;
        }
        worksheet_write_string(s, lxw_row_t(row), lxw_col_t(col), cell.toUtf8().constData(), f);
    }
    // A whole number (a room number, a row number, a count).
    void count(lxw_worksheet* s, int row, int col, double v) {
        if (std::isfinite(v))
            worksheet_write_number(s, lxw_row_t(row), lxw_col_t(col), v, nullptr);
        else
            overflow(s, row, col);
    }
    // Uses m_number, "#,##0.00", for finite values; a value that is not finite is written as the
    // red overflow text.
    void number(lxw_worksheet* s, int row, int col, double v) {
        if (std::isfinite(v))
            worksheet_write_number(s, lxw_row_t(row), lxw_col_t(col), v, m_number);
        else
            overflow(s, row, col);
    }
    // Writes the stored value unrounded, with a numeric text converted to a number.
    void cell(lxw_worksheet* s, int row, int col, const CellValue& c) {
        const Value v = valueOf(c);
        if (v.number)
            number(s, row, col, v.value);
        else
            text(s, row, col, v.text);
    }
    // A quantity as the tally shows it: rounded to two decimals.
    void quantity(lxw_worksheet* s, int row, int col, const CellValue& c) {
        const Value v = valueOf(c);
        if (v.number)
            number(s, row, col, shownQuantity(v.value));
        else
            text(s, row, col, v.text);
    }
    // Column widths from the longest text put in each (full-width characters count two).
    void widths(lxw_worksheet* s, const QList<int>& columns) {
        // Each width is clamped to 4 through 60 and then widened by one. Example: a width of 80
        // gives 61 and a width of 2 gives 5.
        for (int col = 0; col < columns.size(); ++col)
            worksheet_set_column(s, lxw_col_t(col), lxw_col_t(col),
                                 std::clamp(columns[col], 4, 60) + 1, nullptr);
    }

    // The format of a cell of a front sheet, made once for each look.
    lxw_format* format(const SheetCell& c) {
        // The key holds every property that shapes the format. A text cell's number format is left
        // out, so text cells that differ only in number format share one format. The indent is
        // clamped to 0 through 15, as it is when the format is set.
        const QString key = QStringLiteral("%1|%2%3%4%5%6|%7|%8")
                                .arg(c.kind == SheetCell::Kind::Text ? QString() : c.numberFormat)
                                .arg(c.bold)
                                .arg(c.title)
                                .arg(c.ruleBelow)
                                .arg(c.ruleAbove)
                                .arg(c.red)
                                .arg(int(c.align))
                                .arg(std::clamp(c.indent, 0, 15));
        // The key of a cell with no number format, no flags, alignment value 0 and no indent
        // returns no format, so the cell takes the sheet's default look.
        if (key == QStringLiteral("|00000|0|0"))
            return nullptr;
        // A look seen before reuses its format, so each distinct look adds one format to the book.
        if (lxw_format* f = m_formats.value(key))
            return f;
        lxw_format* f = workbook_add_format(m_book);
        if (c.kind != SheetCell::Kind::Text && !c.numberFormat.isEmpty())
            format_set_num_format(f, c.numberFormat.toUtf8().constData());
        if (c.bold || c.title)
            format_set_bold(f);
        if (c.title)
            format_set_font_size(f, 14);
        if (c.ruleBelow)
            format_set_bottom(f, LXW_BORDER_THIN);
        if (c.ruleAbove)
            format_set_top(f, LXW_BORDER_THIN);
        if (c.red)
            format_set_font_color(f, LXW_COLOR_RED);
        switch (c.align) {
        case SheetCell::Align::General:
            break;
        case SheetCell::Align::Left:
            format_set_align(f, LXW_ALIGN_LEFT);
            break;
        case SheetCell::Align::Center:
            format_set_align(f, LXW_ALIGN_CENTER);
            break;
        case SheetCell::Align::Right:
            format_set_align(f, LXW_ALIGN_RIGHT);
            break;
        }
        if (c.indent > 0)
            format_set_indent(f, uint8_t(std::clamp(c.indent, 0, 15)));
        m_formats.insert(key, f);
        return f;
    }
    // A cell of a front sheet; a figure that is not finite stands as 「桁あふれ」.
    void frontCell(lxw_worksheet* s, int row, int col, const SheetCell& c) {
        lxw_format* f = format(c);
        switch (c.kind) {
        // An empty cell is written only when it has a format, so borders and fills show. An empty
        // cell with no format is not written at all.
        case SheetCell::Kind::Empty:
            if (f)
                worksheet_write_blank(s, lxw_row_t(row), lxw_col_t(col), f);
            break;
        case SheetCell::Kind::Text:
            text(s, row, col, c.text, f);
            break;
        case SheetCell::Kind::Number:
            if (std::isfinite(c.value))
                worksheet_write_number(s, lxw_row_t(row), lxw_col_t(col), c.value, f);
            else
                overflow(s, row, col);
            break;
        // Writes the formula text with c.value as its stored result, which is what a reader shows
        // before it recalculates.
        case SheetCell::Kind::Formula:
            if (std::isfinite(c.value))
                worksheet_write_formula_num(s, lxw_row_t(row), lxw_col_t(col),
                                            c.text.toUtf8().constData(), f, c.value);
            else
                overflow(s, row, col);
            break;
        }
    }

    // Public so that heading, headRow and the sheet functions can pass the shared formats to
    // text().
    lxw_format *m_bold = nullptr, *m_head = nullptr, *m_number = nullptr, *m_title = nullptr;

private:
    // Shows kOverflowText in red, aligned to the right, where a figure would otherwise stand.
    void overflow(lxw_worksheet* s, int row, int col) {
        worksheet_write_string(s, lxw_row_t(row), lxw_col_t(col),
                               kOverflowText.toUtf8().constData(), m_overflow);
    }

    lxw_workbook* m_book;
    // Held by reference, so the job must outlive the Workbook. pageSetup reads the project name
    // and date from it for every sheet.
    const JobContents& m_project;
    lxw_format *m_overflow = nullptr, *m_note = nullptr;
    QHash<QString, lxw_format*> m_formats; // the front sheets' looks
    int m_cut = 0; // texts of the sheet being written cut at the cell's limit
    int m_sheets = 0;
};

// Fills rows 0 to 2 with the title, the project name and the date, so each standard sheet puts its
// column heads in row 3.
void heading(Workbook& w, lxw_worksheet* s, const JobContents& p, const QString& title) {
    w.text(s, 0, 0, title, w.m_title);
    w.text(s, 1, 0, QStringLiteral("工事名"), w.m_bold);
    w.text(s, 1, 1, p.kouji.toText());
    w.text(s, 2, 0, QStringLiteral("積算年月日"), w.m_bold);
    w.text(s, 2, 1, p.gappi);
}

void headRow(Workbook& w, lxw_worksheet* s, int row, const QStringList& heads) {
    for (int col = 0; col < heads.size(); ++col)
        w.text(s, row, col, heads[col], w.m_head);
}

// The bill of quantities: per mode, per category a heading row and its names
// with their quantities as the tally shows them.
void billSheet(Workbook& w, const JobContents& p, const QString& name,
               const QList<TallyMode>& modes) {
    lxw_worksheet* s = w.sheet(name);
    heading(w, s, p, QStringLiteral("内訳書"));
    headRow(w, s, 3,
            {QStringLiteral("区分"), QStringLiteral("名称"), QStringLiteral("数量"),
             QStringLiteral("単位"), QStringLiteral("備考")});
    int row = 4, nameWidth = 30;
    for (const Mode& m : kModes) {
        if (!modes.contains(m.mode))
            continue;
        w.text(s, row++, 0, tally::modeHeading(m.mode), w.m_bold);
        for (int cat = 0; cat < kCategories; ++cat) {
            const QList<TallyEntry> entries = fullTally(p, m.mode, cat);
            if (entries.isEmpty())
                continue;
            w.text(s, row++, 0, QStringLiteral("【%1】").arg(category(cat)), w.m_bold);
            for (const TallyEntry& e : entries) {
                w.text(s, row, 0, category(cat));
                w.text(s, row, 1, e.name);
                w.quantity(s, row, 2, e.quantity);
                w.text(s, row, 3, unit(cat));
                nameWidth = std::max(nameWidth, displayWidth(e.name));
                ++row;
            }
        }
        ++row;
    }
    w.widths(s, {8, nameWidth, 14, 5, 20});
    // Rows 0 to 3, the heading and the column heads, repeat on every page and stay frozen.
    w.pageSetup(s, false, 3, 0);
    w.finish(s, row);
}

// Lists every mode in kModes order, and does not take the modes chosen for the bill. Numbering
// restarts at 1 for each category, and one blank row follows each category.
void tallySheet(Workbook& w, const JobContents& p, const QString& name) {
    lxw_worksheet* s = w.sheet(name);
    heading(w, s, p, QStringLiteral("使用資材集計表"));
    headRow(w, s, 3,
            {QStringLiteral("番号"), QStringLiteral("材料名"), QStringLiteral("数量"),
             QStringLiteral("単位")});
    int row = 4, nameWidth = 20;
    for (const Mode& m : kModes) {
        for (int cat = 0; cat < kCategories; ++cat) {
            const QList<TallyEntry> entries = fullTally(p, m.mode, cat);
            if (entries.isEmpty())
                continue; // a category no room of the mode uses
            w.text(
                s, row, 0,
                QStringLiteral("【%1材】　%2の集計").arg(category(cat), QString::fromUtf16(m.name)),
                w.m_bold);
            ++row;
            for (int i = 0; i < entries.size(); ++i, ++row) {
                w.count(s, row, 0, i + 1);
                w.text(s, row, 1, entries[i].name);
                w.quantity(s, row, 2, entries[i].quantity);
                w.text(s, row, 3, unit(cat));
                nameWidth = std::max(nameWidth, displayWidth(entries[i].name));
            }
            ++row;
        }
    }
    w.widths(s, {10, nameWidth, 14, 5});
    w.pageSetup(s, false, 3, 0);
    w.finish(s, row);
}

// Lays out the same lines as roomListCsv. The widths start from fixed minimums and grow with the
// room names, finish names and remarks.
void roomListSheet(Workbook& w, const JobContents& p, const QString& name) {
    lxw_worksheet* s = w.sheet(name);
    heading(w, s, p, QStringLiteral("部屋一覧"));
    headRow(w, s, 3, kRoomListHeading);
    QList<int> widths{5, 16, 8, 5, 24, 12, 5, 24};
    int row = 4;
    for (int r = 0; r < kRooms; ++r) {
        if (p.situmei[r].isEmpty())
            continue;
        const RoomRecord& room = p.rooms[r];
        QList<int> cats = roomListCategories(room);
        const bool none = cats.isEmpty();
        // -1 stands for "no category", so a room that has neither a finish nor a quantity still
        // gets one line with only its number, name, count and remarks.
        if (none)
            cats << -1;
        for (int k = 0; k < cats.size(); ++k, ++row) {
            const int cat = cats[k];
            w.count(s, row, 0, r + 1);
            w.text(s, row, 1, p.situmei[r]);
            widths[1] = std::max(widths[1], displayWidth(p.situmei[r]));
            const Value count = valueOf(room.sunpou[kRoomCount]);
            if (count.number)
                w.count(s, row, 2, count.value);
            else
                w.text(s, row, 2, count.text);
            if (cat >= 0) {
                w.text(s, row, 3, category(cat));
                const QString names = mainNames(room, cat);
                w.text(s, row, 4, names);
                widths[4] = std::max(widths[4], displayWidth(names));
                w.quantity(s, row, 5, room.suuryou[mainQuantity(cat)]);
                w.text(s, row, 6, unit(cat));
            }
            if (k == 0) {
                w.text(s, row, 7, remarks(room));
                // The remarks width is capped at 60, the same bound that widths() clamps to.
                widths[7] = std::max(widths[7], std::min(60, displayWidth(remarks(room))));
            }
        }
    }
    w.widths(s, widths);
    // Landscape, with the room number and name columns frozen beside the data.
    w.pageSetup(s, true, 3, 2);
    w.finish(s, row);
}

// A sheet made elsewhere, cell by cell.
void frontSheet(Workbook& w, const FrontSheet& sheet, const QString& name) {
    lxw_worksheet* s = w.sheet(name);
    for (int row = 0; row < sheet.rows.size(); ++row)
        for (int col = 0; col < sheet.rows[row].size(); ++col)
            w.frontCell(s, row, col, sheet.rows[row][col]);
    w.widths(s, sheet.widths);
    // headRows counts the rows, and pageSetup takes the index of the last one. A headRows of 0
    // gives -1, which means no rows are repeated or frozen.
    w.pageSetup(s, sheet.landscape, sheet.headRows - 1, 0);
    // Passes the number of rows, so any cut note lands two rows below the last written row.
    w.finish(s, int(sheet.rows.size()));
}

// The data sheet's figures as a table, unrounded.
void roomSheet(Workbook& w, const JobContents& p, int r, const QString& name) {
    lxw_worksheet* s = w.sheet(name);
    const RoomRecord& room = p.rooms[r];
    heading(w, s, p, QStringLiteral("データ表"));
    w.text(s, 3, 0, QStringLiteral("室名"), w.m_bold);
    w.text(s, 3, 1, QStringLiteral("%1　%2").arg(r + 1).arg(p.situmei[r]));
    w.text(s, 4, 0, QStringLiteral("同形室数"), w.m_bold);
    w.cell(s, 4, 1, room.sunpou[kRoomCount]);

    int row = 6;
    const QStringList dims{QStringLiteral("間口"), QStringLiteral("奥行"), QStringLiteral("天井高"),
                           QStringLiteral("腰高")};
    w.text(s, row, 0, QStringLiteral("室形状"), w.m_bold);
    for (int k = 0; k < 4; ++k)
        w.text(s, row, 1 + k, dims[k], w.m_bold);
    w.text(s, ++row, 0, QStringLiteral("主室"));
    for (int k = 0; k < 4; ++k)
        w.cell(s, row, 1 + k, room.sunpou[kMainWidth + k]);
    w.text(s, ++row, 0, QStringLiteral("付室１"));
    w.cell(s, row, 1, room.sunpou[sub1Field(0)]);
    w.cell(s, row, 2, room.sunpou[sub1Field(1)]);
    w.text(s, ++row, 0, QStringLiteral("付室２"));
    w.cell(s, row, 1, room.sunpou[sub2Field(0)]);
    w.cell(s, row, 2, room.sunpou[sub2Field(1)]);

    row += 2;
    const QStringList openingHeads{QStringLiteral("記号"), QStringLiteral("開口幅"),
                                   QStringLiteral("開口高"), QStringLiteral("床高"),
                                   QStringLiteral("箇所数")};
    w.text(s, row, 0, QStringLiteral("開口部"), w.m_bold);
    for (int k = 0; k < 5; ++k)
        w.text(s, row, 1 + k, openingHeads[k], w.m_bold);
    for (int j = 1; j <= kOpeningRows; ++j) {
        // Each opening row is numbered 1 to kOpeningRows in column 0, and its fields follow from
        // column 1.
        w.count(s, ++row, 0, j);
        for (int k = kOpeningSymbol; k <= kOpeningCount; ++k)
            w.cell(s, row, 1 + k, room.sunpou[openingField(j, k)]);
    }

    row += 2;
    w.text(s, row, 0, QStringLiteral("数量"), w.m_bold);
    for (int cat = 0; cat < kCategories; ++cat)
        w.text(s, row, 1 + cat, category(cat), w.m_bold);
    w.text(s, ++row, 0, QStringLiteral("単位"));
    for (int cat = 0; cat < kCategories; ++cat)
        w.text(s, row, 1 + cat, unit(cat));
    QStringList gridRows{QStringLiteral("主室"), QStringLiteral("付室１"), QStringLiteral("付室２"),
                         QStringLiteral("計")};
    for (int j = 1; j <= kOpeningRows; ++j)
        gridRows << QStringLiteral("開口 %1").arg(j);
    gridRows << QStringLiteral("開口部等の総面積") << QStringLiteral("仕上部分の面積計")
             << QStringLiteral("仕上面積単室合計");
    for (int g = 0; g < kGridRows; ++g) {
        // The correction row is written just before the single-room total, so that it sits above
        // the row it adjusts.
        if (g == gridrow::kSingleRoom) { // the corrections stand above the single-room total
            w.text(s, ++row, 0, QStringLiteral("補正増減"));
            for (int cat = 0; cat < kCategories; ++cat)
                w.cell(s, row, 1 + cat, room.sunpou[correction(cat)]);
        }
        w.text(s, ++row, 0, gridRows[g]);
        for (int cat = 0; cat < kCategories; ++cat)
            w.cell(s, row, 1 + cat, room.suuryou[gridCell(g, cat)]);
    }
    w.text(s, ++row, 0, QStringLiteral("主体面積"), w.m_bold);
    for (int cat = 0; cat < kCategories; ++cat)
        w.cell(s, row, 1 + cat, room.suuryou[mainQuantity(cat)]);

    row += 2;
    const QStringList finishHeads{QStringLiteral("仕上"),       QStringLiteral("主体仕上１"),
                                  QStringLiteral("主体仕上２"), QStringLiteral("主体仕上３"),
                                  QStringLiteral("数量"),       QStringLiteral("単位")};
    for (int k = 0; k < finishHeads.size(); ++k)
        w.text(s, row, k, finishHeads[k], w.m_bold);
    int nameWidth = 14;
    for (int cat = 0; cat < kCategories; ++cat) {
        w.text(s, ++row, 0, category(cat));
        for (int k = 0; k < kNameSlots; ++k) {
            const QString n = room.siagemei[mainName(cat, k)].toText();
            w.text(s, row, 1 + k, n);
            nameWidth = std::max(nameWidth, displayWidth(n));
        }
        w.cell(s, row, 4, room.suuryou[mainQuantity(cat)]);
        w.text(s, row, 5, unit(cat));
    }

    row += 2;
    const QStringList partialHeads{QStringLiteral("部分仕上"),   QStringLiteral("行"),
                                   QStringLiteral("幅"),         QStringLiteral("長さ"),
                                   QStringLiteral("増減"),       QStringLiteral("部分仕上１"),
                                   QStringLiteral("部分仕上２"), QStringLiteral("部分仕上３"),
                                   QStringLiteral("数量"),       QStringLiteral("単位")};
    for (int k = 0; k < partialHeads.size(); ++k)
        w.text(s, row, k, partialHeads[k], w.m_bold);
    for (int cat = 0; cat < kCategories; ++cat)
        for (int pr = 0; pr < kPartialRows; ++pr) {
            const CellValue& amount = room.suuryou[partialAmount(cat, pr)];
            // Partial rows whose amount reads as zero are not listed, so row numbers in column 1
            // can have gaps.
            if (numbers::value(amount) == 0)
                continue;
            w.text(s, ++row, 0, category(cat));
            w.count(s, row, 1, pr + 1);
            // An area category writes a width and a length. Any other category writes only a
            // length, in column 3, and leaves column 2 empty.
            if (isAreaCategory(cat)) {
                w.cell(s, row, 2, room.sunpou[areaWidth(cat, pr)]);
                w.cell(s, row, 3, room.sunpou[areaLength(cat, pr)]);
            } else {
                w.cell(s, row, 3, room.sunpou[lengthLength(cat, pr)]);
            }
            // The increase or decrease flag is written only when it reads as a number; a text flag
            // leaves the cell blank.
            const Value f = valueOf(room.zougen[flag(cat, pr)]);
            if (f.number)
                w.count(s, row, 4, f.value);
            for (int k = 0; k < kNameSlots; ++k) {
                const QString n = room.siagemei[partialName(cat, pr, k)].toText();
                w.text(s, row, 5 + k, n);
                nameWidth = std::max(nameWidth, displayWidth(n));
            }
            w.cell(s, row, 8, amount);
            w.text(s, row, 9, unit(cat));
        }

    row += 2;
    w.text(s, row, 0, QStringLiteral("備考"), w.m_bold);
    for (int k = 0; k < kBikou; ++k)
        w.text(s, row + k, 1, room.bikou[k]);
    // Leaves `row` on the last remarks line, so the cut note lands two rows below it.
    row += kBikou - 1;
    w.widths(s, {18, 12, 12, 12, 12, std::max(12, nameWidth), std::max(12, nameWidth),
                 std::max(12, nameWidth), 14, 5});
    // Rows 0 to 4, the heading plus the room name, repeat on every page; the whole sheet is fitted
    // to one page.
    w.pageSetup(s, false, 4, 0, true);
    w.finish(s, row);
}

} // namespace

// Writes into a temporary directory first, so the target path is written only after the workbook
// has closed without error. Every failure returns Failed. The front sheets come first, then the
// bill, the tally, the room list and one sheet for each named room.
FileStatus writeWorkbook(const JobContents& p, const QString& path, const QList<TallyMode>& modes,
                         const QList<FrontSheet>& front) {
    QTemporaryDir work;
    if (!work.isValid())
        return FileStatus::Failed;
    const QString temporary = work.filePath(QStringLiteral("book.xlsx"));
    {
        // The first sheet says what the workbook is: 数量内訳書, or 見積内訳書
        // when a priced bill stands in front.
        Workbook w(temporary, p,
                   front.isEmpty() ? QStringLiteral("数量内訳書") : front.front().name);
        // A book that could not be created gets no sheets, and the destructor has nothing to
        // close.
        if (!w.ok())
            return FileStatus::Failed;
        const QStringList names = sheetNames(p);
        // The front sheets' names are made unique against every standard name and against each
        // other, so that no name collides with a later sheet.
        QStringList taken = names;
        for (const FrontSheet& sheet : front) {
            const QString name = legalSheetName(sheet.name, taken);
            taken << name;
            frontSheet(w, sheet, name);
        }
        // An empty mode list falls back to the All mode, so the bill always has at least one
        // section.
        billSheet(w, p, names[0], modes.isEmpty() ? QList<TallyMode>{TallyMode::All} : modes);
        tallySheet(w, p, names[1]);
        roomListSheet(w, p, names[2]);
        int k = 3;
        // k walks the room names from index 3, in the same room order that sheetNames used, so
        // each room gets its own sheet name.
        for (int r = 0; r < kRooms; ++r)
            if (!p.situmei[r].isEmpty())
                roomSheet(w, p, r, names[k++]);
        if (w.close() != LXW_NO_ERROR)
            return FileStatus::Failed;
    }
    // Runs after the block has ended, when the Workbook is gone and the temporary file is
    // complete.
    QByteArray bytes;
    if (!readWholeFile(temporary, &bytes))
        return FileStatus::Failed;
    return writeWholeFile(path, bytes);
}

// The bytes are written as given; tallyCsv and roomListCsv already include the byte order mark.
FileStatus writeCsv(const QByteArray& bytes, const QString& path) {
    return writeWholeFile(path, bytes);
}

} // namespace exporting
