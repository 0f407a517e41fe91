#include "estimate_sheet.h"

#include "project/numbers.h"
#include "reports/print_sink.h"
#include "reports/sheet_text.h"
#include "reports/tally.h"

#include <algorithm>
#include <cmath>

using namespace money;

namespace {

// The bill in twips from its origin, which is the corner of an A4 portrait
// page (11906 x 16838): a table of 9750 twips centred across the page, 20 mm
// from its top and bottom edges.
constexpr double kLeft = 1078;
constexpr double kTop = 1134;
constexpr double kBottom = 16838 - 1134; // the lowest a rule may reach
constexpr double kWidth = 9750;
constexpr double kRow = 300;
// Texts stand 75 twips below a row's rule (a text is 150 high), 60 into a
// column, and keep 60 free before the next column's rule.
constexpr double kTextDown = (kRow - sheettext::kTextTwips) / 2;
constexpr double kInset = 60;
constexpr double kGap = 60;
constexpr double kColumn = sheettext::kColumnTwips; // a half-width character

// The columns' rules from the table's left edge: 区分 名称 数量 単位 単価 金額 備考.
enum Col { Kubun, Meisyou, Suuryou, Tani, Tanka, Kingaku, Bikou, kCols };
constexpr double kRule[kCols + 1] = {0, 750, 3900, 5025, 5550, 6750, 8250, kWidth};
const char16_t* const kHeads[kCols] = {u"区　分", u"名　　　　　称", u"数　量",  u"単位",
                                       u"単　価", u"金　　額",       u"備　　考"};

// The heading's lines, then the table.
constexpr double kJobTop = kTop + 400;
constexpr double kModeTop = kTop + 700;
constexpr double kTableTop = kTop + 1050;
constexpr double kFirstRow = kTableTop + kRow; // under the column heads
// The notes under the totals: a line each.
constexpr double kNoteGap = 120;
constexpr double kNoteRow = 250;

// The rows of the bill: its lines, each group's 小計, and the totals (合計,
// 消費税, 総合計 with the notes under them), which stay together.
struct Row {
    enum Kind { Line, Subtotal, Totals } kind;
    int group = 0;
    int line = 0;
};

QStringList notesOf(const Estimate& e) {
    QStringList notes;
    if (e.groups.isEmpty())
        notes << QStringLiteral("この集計には名称がありません（仕上げ名のある部屋がありません）");
    if (e.unpriced > 0)
        notes << QStringLiteral("単価未設定 %1 件（その金額は小計・合計に含まれていません）")
                     .arg(e.unpriced);
    int overflowed = 0;
    for (const EstimateGroup& g : e.groups)
        for (const EstimateLine& l : g.lines)
            overflowed += l.overflow ? 1 : 0;
    if (e.overflow)
        notes << (overflowed > 0
                      ? QStringLiteral("桁あふれ %1 件（数量または金額が大きすぎて計算できません。"
                                       "合計は出せません）")
                            .arg(overflowed)
                      : QStringLiteral("桁あふれ（合計が大きすぎて計算できません）"));
    return notes;
}

double rowsHeight(const Row& r, int notes) {
    if (r.kind != Row::Totals)
        return kRow;
    return 3 * kRow + (notes > 0 ? kNoteGap + kNoteRow * notes : 0);
}

// The rows each page holds: as many as fit above the bottom, the totals
// with their notes kept whole. At least one page.
QList<QList<Row>> pagesOf(const Estimate& e) {
    QList<Row> rows;
    for (int g = 0; g < e.groups.size(); ++g) {
        for (int l = 0; l < e.groups[g].lines.size(); ++l)
            rows.append({Row::Line, g, l});
        rows.append({Row::Subtotal, g, 0});
    }
    rows.append({Row::Totals, 0, 0});
    const int notes = int(notesOf(e).size());
    const double room = kBottom - kFirstRow;
    QList<QList<Row>> pages(1);
    double used = 0;
    for (const Row& r : rows) {
        const double h = rowsHeight(r, notes);
        if (used + h > room && !pages.last().isEmpty()) {
            pages.append(QList<Row>());
            used = 0;
        }
        pages.last().append(r);
        used += h;
    }
    return pages;
}

// A text padded with blanks before it to `n` half-width columns.
QString padColumns(const QString& text, int n) {
    const int have = int(sheettext::columns(text));
    return have >= n ? text : QString(n - have, u' ') + text;
}

struct Sheet {
    DrawingSurface& s;
    double x0, y0; // the table's left edge and the page's top, on the surface

    void text(double x, double y, const QString& t) { s.textAt(x0 + x, y0 + y, t); }
    void line(double x1, double y1, double x2, double y2) {
        s.line(x0 + x1, y0 + y1, x0 + x2, y0 + y2);
    }
    // A text from x, fitted into the room up to `right` less the gap.
    void fit(double x, double y, double right, const QString& t) {
        sheettext::textIn(s, x0 + x, y0 + y, right - kGap - x, t);
    }
    // A text in a column, from its left.
    void left(Col c, double y, const QString& t) { fit(kRule[c] + kInset, y, kRule[c + 1], t); }
    // A figure in a column, right-aligned at its right less the gap: padded to
    // the column's characters, narrowed to them when it is longer.
    void right(Col c, double y, const QString& t) {
        if (t.isEmpty())
            return;
        const int n = int((kRule[c + 1] - kRule[c] - kInset - kGap) / kColumn);
        const double x = kRule[c + 1] - kGap - n * kColumn;
        sheettext::textIn(s, x0 + x, y0 + y, n * kColumn, padColumns(t, n));
    }
    // A text in the middle of the room between a and b.
    void centred(double a, double b, double y, const QString& t) {
        text((a + b - sheettext::columns(t) * kColumn) / 2, y, t);
    }
};

QString quantityText(const EstimateLine& l) {
    return l.quantityHundredths ? numbers::format(l.quantity) : numbers::overflowText();
}

QString priceText(const EstimateLine& l, bool withSen) {
    return l.price ? formatPrice(*l.price, withSen) : QString();
}

QString amountText(const EstimateLine& l) {
    if (!l.price)
        return QString();
    return l.amount ? formatYen(*l.amount) : numbers::overflowText();
}

QString remarkText(const EstimateLine& l) {
    if (l.price)
        return l.remark;
    const QString flag = QStringLiteral("単価未設定");
    return l.remark.isEmpty() ? flag : flag + u'　' + l.remark;
}

// A group's 小計 is not shown when one of its priced lines could not be
// counted into it.
bool subtotalOverflows(const EstimateGroup& g) {
    return std::any_of(g.lines.begin(), g.lines.end(),
                       [](const EstimateLine& l) { return l.overflow && l.price; });
}

QString yenOrOverflow(qint64 yen, bool overflow) {
    return overflow ? numbers::overflowText() : formatYen(yen);
}

void heading(Sheet& d, const Estimate& e, int page, int pages) {
    d.centred(0, kWidth, kTop, QStringLiteral("見　積　内　訳　書"));
    const QString pageText = QStringLiteral("%1 / %2").arg(page + 1).arg(pages);
    d.text(kWidth - sheettext::columns(pageText) * kColumn, kTop, pageText);
    d.text(kInset, kJobTop, QStringLiteral("工事名"));
    d.fit(750 + kInset, kJobTop, 6300 - 90, e.kouji);
    d.text(6300, kJobTop, QStringLiteral("積算年月日"));
    d.fit(7200, kJobTop, kWidth + kGap, e.gappi);
    d.fit(kInset, kModeTop, 6300 - 90, tally::modeHeading(e.mode));
    d.fit(6300, kModeTop, kWidth + kGap, QStringLiteral("金額の端数　") + roundingName(e.rounding));
}

} // namespace

int estimatePageCount(const Estimate& e) { return int(pagesOf(e).size()); }

void mitsumoriSheet(const Estimate& e, int page, DrawingSurface& surface, double offsetX,
                    double offsetY) {
    const QList<QList<Row>> pages = pagesOf(e);
    if (page < 0 || page >= pages.size())
        return;
    Sheet d{surface, offsetX + kLeft, offsetY};
    heading(d, e, page, int(pages.size()));

    // The column heads, then the rows; the rules once the table's depth is known.
    for (int c = 0; c < kCols; ++c)
        d.centred(kRule[c], kRule[c + 1], kTableTop + kTextDown, QString::fromUtf16(kHeads[c]));
    const QStringList notes = notesOf(e);
    const bool withSen = pricesWithSen(e);
    double y = kFirstRow;
    QList<double> rules{kTableTop, kFirstRow};
    bool first = true;
    for (const Row& r : pages[page]) {
        const double t = y + kTextDown;
        if (r.kind == Row::Line) {
            const EstimateGroup& g = e.groups[r.group];
            const EstimateLine& l = g.lines[r.line];
            // The category by a group's first line, and again where it continues.
            if (r.line == 0 || first)
                d.left(Kubun, t, tally::categoryName(g.category));
            d.left(Meisyou, t, l.name);
            d.right(Suuryou, t, quantityText(l));
            d.left(Tani, t, l.unit);
            d.right(Tanka, t, priceText(l, withSen));
            d.right(Kingaku, t, amountText(l));
            d.left(Bikou, t, remarkText(l));
            y += kRow;
        } else if (r.kind == Row::Subtotal) {
            const EstimateGroup& g = e.groups[r.group];
            d.left(Meisyou, t, QStringLiteral("小計（%1）").arg(tally::categoryName(g.category)));
            d.right(Kingaku, t, yenOrOverflow(g.subtotal, subtotalOverflows(g)));
            y += kRow;
        } else {
            // The totals under a double rule.
            d.line(0, y + 30, kWidth, y + 30);
            const QString labels[3] = {QStringLiteral("合計"), taxLabel(e.taxRate),
                                       QStringLiteral("総合計")};
            const qint64 amounts[3] = {e.total, e.tax, e.grandTotal};
            for (int k = 0; k < 3; ++k) {
                d.left(Meisyou, y + kTextDown, labels[k]);
                d.right(Kingaku, y + kTextDown, yenOrOverflow(amounts[k], e.overflow));
                if (k < 2)
                    rules << y + kRow;
                y += kRow;
            }
        }
        rules << y;
        first = false;
    }
    for (double ry : rules)
        d.line(0, ry, kWidth, ry);
    for (double x : kRule)
        d.line(x, kTableTop, x, y);

    // Under the totals: the names without a price, the figures that overflowed.
    if (!pages[page].isEmpty() && pages[page].last().kind == Row::Totals) {
        double ny = y + kNoteGap;
        for (const QString& note : notes) {
            d.fit(kInset, ny, kWidth + kGap, note);
            ny += kNoteRow;
        }
    }
}

namespace {
// The project's name as one line of a job title.
QString jobTitle(const Estimate& e) {
    QString t = e.kouji.simplified();
    for (QChar& c : t)
        if (c.unicode() < 0x20)
            c = u' ';
    return t.isEmpty() ? QStringLiteral("ノルダ") : t.left(100);
}
} // namespace

QString estimateDocName(const Estimate& e, int page) {
    return QStringLiteral("%1 見積内訳書 %2/%3")
        .arg(jobTitle(e))
        .arg(page + 1)
        .arg(estimatePageCount(e));
}

bool printEstimate(const Estimate& e, PrintSink& sink, const PrintProgress& progress) {
    const int pages = estimatePageCount(e);
    for (int page = 0; page < pages; ++page) {
        if (progress && !progress(page, pages))
            return true; // stopped by the user: what was printed stays printed
        DrawingSurface* surface = sink.beginDocument(estimateDocName(e, page));
        if (!surface)
            return false;
        mitsumoriSheet(e, page, *surface);
        if (!sink.endDocument())
            return false;
    }
    return true;
}

bool writeEstimatePdf(const Estimate& e, const QString& path) {
    PdfSink sink(path);
    return printEstimate(e, sink) && sink.finish();
}
