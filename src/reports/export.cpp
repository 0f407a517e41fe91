#include "export.h"

#include "project/numbers.h"
#include "reports/tally.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>

using namespace layout;

namespace exporting {
namespace {

struct Mode {
    TallyMode mode;
    const char16_t* name;
};
const Mode kModes[] = {{TallyMode::All, u"全体"},
                       {TallyMode::Marked, u"＊印の部屋"},
                       {TallyMode::Unmarked, u"＊印以外の部屋"}};
QString category(int cat) { return tally::categoryName(cat); }

// A cell of a room as a spreadsheet takes it: a number where it reads wholly
// as one, else its text.
struct Value {
    bool number = false;
    double value = 0;
    QString text;
};
Value valueOf(const CellValue& c) {
    if (c.isNumber())
        return {true, c.numberValue(), {}};
    if (numbers::isNumeric(c.textValue()))
        return {true, numbers::value(c), {}};
    return {false, 0, c.textValue()};
}

// ---- CSV --------------------------------------------------------------------

QString csvField(const QString& s) {
    if (!s.contains(u',') && !s.contains(u'"') && !s.contains(u'\r') && !s.contains(u'\n'))
        return s;
    QString quoted = s;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

struct Csv {
    QString text;
    void row(const QStringList& fields) {
        QStringList out;
        for (const QString& f : fields)
            out << csvField(f);
        text += out.join(u',') + QStringLiteral("\r\n");
    }
    QByteArray bytes() const { return QByteArray("\xEF\xBB\xBF") + text.toUtf8(); }
};

QString plain(const CellValue& c) {
    const Value v = valueOf(c);
    return v.number ? numbers::toFileText(v.value) : v.text;
}

// The room list: number, name, count, per category the main names and the
// main quantity, the remarks.
QStringList roomListHeading() {
    QStringList h{QStringLiteral("番号"), QStringLiteral("室名"), QStringLiteral("同形室数")};
    for (int cat = 0; cat < kCategories; ++cat)
        h << category(cat) + QStringLiteral("仕上") << category(cat) + QStringLiteral("主体面積");
    h << QStringLiteral("備考１") << QStringLiteral("備考２") << QStringLiteral("備考３");
    return h;
}
QString mainNames(const RoomRecord& room, int cat) {
    QStringList names;
    for (int s = 0; s < kNameSlots; ++s)
        if (!room.siagemei[mainName(cat, s)].toText().isEmpty())
            names << room.siagemei[mainName(cat, s)].toText();
    return names.join(QStringLiteral("、"));
}

} // namespace

QByteArray tallyCsv(const JobContents& p, const QList<TallyMode>& modes) {
    Csv csv;
    csv.row({QStringLiteral("集計"), QStringLiteral("区分"), QStringLiteral("番号"),
             QStringLiteral("材料名"), QStringLiteral("数量")});
    for (const Mode& m : kModes) {
        if (!modes.contains(m.mode))
            continue;
        std::array<TallyList, kCategories> lists;
        zaisyukei(p, m.mode, lists);
        for (int cat = 0; cat < kCategories; ++cat)
            for (int i = 0; i < tallyCount(lists[cat]); ++i)
                csv.row({QString::fromUtf16(m.name), category(cat), QString::number(i + 1),
                         lists[cat][i].name, plain(lists[cat][i].quantity)});
    }
    return csv.bytes();
}

QByteArray roomListCsv(const JobContents& p) {
    Csv csv;
    csv.row(roomListHeading());
    for (int r = 0; r < kRooms; ++r) {
        if (p.situmei[r].isEmpty())
            continue;
        const RoomRecord& room = p.rooms[r];
        QStringList row{QString::number(r + 1), p.situmei[r], plain(room.sunpou[kRoomCount])};
        for (int cat = 0; cat < kCategories; ++cat)
            row << mainNames(room, cat) << plain(room.suuryou[mainQuantity(cat)]);
        for (const QString& b : room.bikou)
            row << b;
        csv.row(row);
    }
    return csv.bytes();
}

int displayWidth(const QString& s) {
    int w = 0;
    for (const QChar c : s)
        w += c.unicode() < 0x100 ? 1 : 2;
    return w;
}

QStringList sheetNames(const JobContents& p) {
    QStringList names{QStringLiteral("集計表"), QStringLiteral("部屋一覧")};
    for (int r = 0; r < kRooms; ++r) {
        if (p.situmei[r].isEmpty())
            continue;
        QString name = QString::number(r + 1) + u' ' + p.situmei[r];
        for (QChar& c : name)
            if (QStringLiteral("[]:*?/\\").contains(c))
                c = u'＿';
        name = name.left(31);
        if (name.endsWith(u'\''))
            name.chop(1);
        // Unique whatever the case, as Excel compares them.
        for (int k = 2; names.contains(name, Qt::CaseInsensitive); ++k) {
            const QString tail = QStringLiteral("(%1)").arg(k);
            name = name.left(31 - int(tail.size())) + tail;
        }
        names << name;
    }
    return names;
}

namespace {

// ---- XLSX -------------------------------------------------------------------

class Workbook {
public:
    explicit Workbook(const QString& path)
        : m_book(workbook_new(QFile::encodeName(path).constData())) {
        if (!m_book)
            return;
        m_bold = workbook_add_format(m_book);
        format_set_bold(m_bold);
        m_number = workbook_add_format(m_book);
        format_set_num_format(m_number, "#,##0.00");
        m_title = workbook_add_format(m_book);
        format_set_bold(m_title);
        format_set_font_size(m_title, 14);
    }
    ~Workbook() {
        if (m_book)
            workbook_close(m_book);
    }
    bool ok() const { return m_book != nullptr; }
    lxw_error close() {
        const lxw_error e = workbook_close(m_book);
        m_book = nullptr;
        return e;
    }

    lxw_worksheet* sheet(const QString& name) {
        return workbook_add_worksheet(m_book, name.toUtf8().constData());
    }
    void text(lxw_worksheet* s, int row, int col, const QString& t, lxw_format* f = nullptr) {
        if (!t.isEmpty())
            worksheet_write_string(s, lxw_row_t(row), lxw_col_t(col), t.toUtf8().constData(), f);
    }
    void number(lxw_worksheet* s, int row, int col, double v) {
        worksheet_write_number(s, lxw_row_t(row), lxw_col_t(col), v, m_number);
    }
    void cell(lxw_worksheet* s, int row, int col, const CellValue& c) {
        const Value v = valueOf(c);
        if (v.number)
            number(s, row, col, v.value);
        else
            text(s, row, col, v.text);
    }
    // Column widths from the longest text put in each (full-width characters count two).
    void widths(lxw_worksheet* s, const QList<int>& columns) {
        for (int col = 0; col < columns.size(); ++col)
            worksheet_set_column(s, lxw_col_t(col), lxw_col_t(col),
                                 std::clamp(columns[col], 6, 60) + 1, nullptr);
    }

    lxw_format *m_bold = nullptr, *m_number = nullptr, *m_title = nullptr;

private:
    lxw_workbook* m_book;
};

void heading(Workbook& w, lxw_worksheet* s, const JobContents& p, const QString& title) {
    w.text(s, 0, 0, title, w.m_title);
    w.text(s, 1, 0, QStringLiteral("工事名"), w.m_bold);
    w.text(s, 1, 1, p.kouji.toText());
    w.text(s, 2, 0, QStringLiteral("積算年月日"), w.m_bold);
    w.text(s, 2, 1, p.gappi);
}

void tallySheet(Workbook& w, const JobContents& p, const QString& name) {
    lxw_worksheet* s = w.sheet(name);
    heading(w, s, p, QStringLiteral("使用資材集計表"));
    int row = 4, nameWidth = 20;
    for (const Mode& m : kModes) {
        std::array<TallyList, kCategories> lists;
        zaisyukei(p, m.mode, lists);
        for (int cat = 0; cat < kCategories; ++cat) {
            w.text(
                s, row, 0,
                QStringLiteral("【%1材】　%2の集計").arg(category(cat), QString::fromUtf16(m.name)),
                w.m_bold);
            ++row;
            w.text(s, row, 0, QStringLiteral("番号"), w.m_bold);
            w.text(s, row, 1, QStringLiteral("材料名"), w.m_bold);
            w.text(s, row, 2, QStringLiteral("数量"), w.m_bold);
            ++row;
            for (int i = 0; i < tallyCount(lists[cat]); ++i, ++row) {
                worksheet_write_number(s, lxw_row_t(row), 0, i + 1, nullptr);
                w.text(s, row, 1, lists[cat][i].name);
                w.cell(s, row, 2, lists[cat][i].quantity);
                nameWidth = std::max(nameWidth, displayWidth(lists[cat][i].name));
            }
            ++row;
        }
    }
    w.widths(s, {10, nameWidth, 14});
}

void roomListSheet(Workbook& w, const JobContents& p, const QString& name) {
    lxw_worksheet* s = w.sheet(name);
    heading(w, s, p, QStringLiteral("部屋一覧"));
    const QStringList head = roomListHeading();
    QList<int> widths;
    for (int col = 0; col < head.size(); ++col) {
        w.text(s, 4, col, head[col], w.m_bold);
        widths << std::max(displayWidth(head[col]), 12);
    }
    int row = 5;
    for (int r = 0; r < kRooms; ++r) {
        if (p.situmei[r].isEmpty())
            continue;
        const RoomRecord& room = p.rooms[r];
        worksheet_write_number(s, lxw_row_t(row), 0, r + 1, nullptr);
        w.text(s, row, 1, p.situmei[r]);
        widths[1] = std::max(widths[1], displayWidth(p.situmei[r]));
        const Value count = valueOf(room.sunpou[kRoomCount]);
        if (count.number)
            worksheet_write_number(s, lxw_row_t(row), 2, count.value, nullptr);
        for (int cat = 0; cat < kCategories; ++cat) {
            const QString names = mainNames(room, cat);
            w.text(s, row, 3 + 2 * cat, names);
            widths[3 + 2 * cat] = std::max(widths[3 + 2 * cat], displayWidth(names));
            w.cell(s, row, 4 + 2 * cat, room.suuryou[mainQuantity(cat)]);
        }
        for (int k = 0; k < kBikou; ++k) {
            w.text(s, row, 15 + k, room.bikou[k]);
            widths[15 + k] = std::max(widths[15 + k], displayWidth(room.bikou[k]));
        }
        ++row;
    }
    w.widths(s, widths);
    worksheet_freeze_panes(s, 5, 2);
}

// The data sheet's figures as a table.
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
        w.text(s, ++row, 0, QString::number(j));
        for (int k = kOpeningSymbol; k <= kOpeningCount; ++k)
            w.cell(s, row, 1 + k, room.sunpou[openingField(j, k)]);
    }

    row += 2;
    w.text(s, row, 0, QStringLiteral("数量"), w.m_bold);
    for (int cat = 0; cat < kCategories; ++cat)
        w.text(s, row, 1 + cat, category(cat), w.m_bold);
    QStringList gridRows{QStringLiteral("主室"), QStringLiteral("付室１"), QStringLiteral("付室２"),
                         QStringLiteral("計")};
    for (int j = 1; j <= kOpeningRows; ++j)
        gridRows << QStringLiteral("開口 %1").arg(j);
    gridRows << QStringLiteral("開口部等の総面積") << QStringLiteral("仕上部分の面積計")
             << QStringLiteral("仕上面積単室合計");
    for (int g = 0; g < kGridRows; ++g) {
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
    const QStringList finishHeads{QStringLiteral("仕上"), QStringLiteral("主体仕上１"),
                                  QStringLiteral("主体仕上２"), QStringLiteral("主体仕上３"),
                                  QStringLiteral("主体面積")};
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
    }

    row += 2;
    const QStringList partialHeads{
        QStringLiteral("部分仕上"),   QStringLiteral("行"),         QStringLiteral("幅"),
        QStringLiteral("長さ"),       QStringLiteral("増減"),       QStringLiteral("部分仕上１"),
        QStringLiteral("部分仕上２"), QStringLiteral("部分仕上３"), QStringLiteral("面積(長さ)")};
    for (int k = 0; k < partialHeads.size(); ++k)
        w.text(s, row, k, partialHeads[k], w.m_bold);
    for (int cat = 0; cat < kCategories; ++cat)
        for (int pr = 0; pr < kPartialRows; ++pr) {
            const CellValue& amount = room.suuryou[partialAmount(cat, pr)];
            if (numbers::value(amount) == 0)
                continue;
            w.text(s, ++row, 0, category(cat));
            worksheet_write_number(s, lxw_row_t(row), 1, pr + 1, nullptr);
            if (isAreaCategory(cat)) {
                w.cell(s, row, 2, room.sunpou[areaWidth(cat, pr)]);
                w.cell(s, row, 3, room.sunpou[areaLength(cat, pr)]);
            } else {
                w.cell(s, row, 3, room.sunpou[lengthLength(cat, pr)]);
            }
            const Value f = valueOf(room.zougen[flag(cat, pr)]);
            if (f.number)
                worksheet_write_number(s, lxw_row_t(row), 4, f.value, nullptr);
            for (int k = 0; k < kNameSlots; ++k) {
                const QString n = room.siagemei[partialName(cat, pr, k)].toText();
                w.text(s, row, 5 + k, n);
                nameWidth = std::max(nameWidth, displayWidth(n));
            }
            w.cell(s, row, 8, amount);
        }

    row += 2;
    w.text(s, row, 0, QStringLiteral("備考"), w.m_bold);
    for (int k = 0; k < kBikou; ++k)
        w.text(s, row + k, 1, room.bikou[k]);
    w.widths(s, {18, 12, 12, 12, 12, std::max(12, nameWidth), std::max(12, nameWidth),
                 std::max(12, nameWidth), 14});
}

} // namespace

FileStatus writeWorkbook(const JobContents& p, const QString& path) {
    QTemporaryDir work;
    if (!work.isValid())
        return FileStatus::Failed;
    const QString temporary = work.filePath(QStringLiteral("book.xlsx"));
    {
        Workbook w(temporary);
        if (!w.ok())
            return FileStatus::Failed;
        const QStringList names = sheetNames(p);
        tallySheet(w, p, names[0]);
        roomListSheet(w, p, names[1]);
        int k = 2;
        for (int r = 0; r < kRooms; ++r)
            if (!p.situmei[r].isEmpty())
                roomSheet(w, p, r, names[k++]);
        if (w.close() != LXW_NO_ERROR)
            return FileStatus::Failed;
    }
    QByteArray bytes;
    if (!readWholeFile(temporary, &bytes))
        return FileStatus::Failed;
    return writeWholeFile(path, bytes);
}

FileStatus writeCsv(const QByteArray& bytes, const QString& path) {
    return writeWholeFile(path, bytes);
}

} // namespace exporting
