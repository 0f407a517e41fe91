#include "estimate_workbook.h"

#include "project/csv.h"
#include "reports/export.h"
#include "reports/tally.h"

#include <cmath>
#include <limits>

using namespace money;

namespace exporting {

namespace {

// Products (hundredths x sen, or yen x hundredths of a percent) below this are
// figures of at most 15 significant digits once divided to yen with their four
// decimals: a spreadsheet holds them exactly, so its formula comes to the same
// whole yen as ours. The one above, 99,999,999,999.9999, rounds across into a
// 16th digit and is not; it and larger ones are written as values.
constexpr qint64 kExactProduct = 999'999'999'999'999LL;

constexpr double kOverflow = std::numeric_limits<double>::infinity();

const QString kQuantityFormat = QStringLiteral("#,##0.00");
const QString kYenFormat = QStringLiteral("#,##0");
const QString kUnpriced = QStringLiteral("単価未設定");
const QString kValueNote = QStringLiteral("金額は値で記入（15桁を超える計算）");

// "F12": a cell's address from 0-based column and row.
QString ref(int col, int row) { return QChar(u'A' + col) + QString::number(row + 1); }

// x brought to whole yen by the rule. x is a product of at most four decimals;
// it is first rounded to those four, so that a binary fraction just below an
// exact figure (0.29 x 50 = 14.499999...) cannot tip it. ROUNDDOWN and ROUNDUP
// are not used: LibreOffice takes a figure within about 1e-12 of a whole
// number for that number (100,000,000.9999 rounds down to 100,000,001 there).
// TRUNC, ROUND and INT on the four decimals come out exact, and need no
// addition that could land a binary fraction below a whole number: rounding up
// (away from zero) is -INT(-|x|) with the sign of x.
QString roundedFormula(Rounding rounding, const QString& x) {
    const QString fourDecimals = QStringLiteral("ROUND(%1,4)").arg(x);
    switch (rounding) {
    case Rounding::Down:
        return QStringLiteral("=TRUNC(%1)").arg(fourDecimals);
    case Rounding::HalfUp:
        return QStringLiteral("=ROUND(%1,0)").arg(fourDecimals);
    case Rounding::Up:
        return QStringLiteral("=-SIGN(%1)*INT(-ABS(%2))").arg(x, fourDecimals);
    }
    return {};
}

// The figure of a product of two exact decimals is exact in a spreadsheet.
bool spreadsheetExact(qint64 a, qint64 b) {
    if (a == 0 || b == 0)
        return true;
    const qint64 ua = a < 0 ? -a : a, ub = b < 0 ? -b : b;
    return ua <= (kExactProduct - 1) / ub; // ua x ub < kExactProduct
}

// "-12.30": hundredths as a plain decimal, exactly.
QString hundredthsText(qint64 h) {
    const bool negative = h < 0;
    const qint64 u = negative ? -h : h;
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(u / 100)
        .arg(u % 100, 2, 10, QLatin1Char('0'));
}

double decimal(qint64 hundredths) { return double(hundredths) / 100; }

// The bill's own sums, each nothing when it does not fit.
struct Sums {
    QList<std::optional<qint64>> subtotals;
    std::optional<qint64> total, tax, grandTotal;
};
Sums sums(const Estimate& e) {
    Sums s;
    s.total = 0;
    for (const EstimateGroup& g : e.groups) {
        std::optional<qint64> subtotal = 0;
        for (const EstimateLine& l : g.lines)
            if (l.amount && subtotal)
                subtotal = addYen(*subtotal, *l.amount);
        s.subtotals << subtotal;
        s.total = subtotal && s.total ? addYen(*s.total, *subtotal) : std::nullopt;
    }
    if (s.total)
        s.tax = taxYen(*s.total, e.taxRate, e.rounding);
    if (s.total && s.tax)
        s.grandTotal = addYen(*s.total, *s.tax);
    return s;
}

double yen(const std::optional<qint64>& v) { return v ? double(*v) : kOverflow; }

SheetCell bold(SheetCell c) {
    c.bold = true;
    return c;
}
SheetCell red(SheetCell c) {
    c.red = true;
    return c;
}
SheetCell above(SheetCell c) {
    c.ruleAbove = true;
    return c;
}

// The 備考 of a line: its remark, after the flags a reader must see.
QString remarkOf(const EstimateLine& l, bool valueWritten) {
    QStringList parts;
    if (!l.price)
        parts << kUnpriced;
    if (valueWritten)
        parts << kValueNote;
    if (!l.remark.isEmpty())
        parts << l.remark;
    return parts.join(u'　');
}

enum Column { kCategory, kName, kQuantity, kUnit, kPrice, kAmount, kRemark, kColumns };

FrontSheet estimateSheet(const Estimate& e) {
    FrontSheet sheet;
    sheet.name = QStringLiteral("見積内訳書");
    const Sums s = sums(e);
    auto row = [&sheet]() -> QList<SheetCell>& {
        sheet.rows.append(QList<SheetCell>(kColumns));
        return sheet.rows.back();
    };
    auto current = [&sheet] { return int(sheet.rows.size()) - 1; };

    SheetCell title = SheetCell::textCell(QStringLiteral("見積内訳書"));
    title.title = true;
    row()[0] = title;
    QList<SheetCell>& kouji = row();
    kouji[0] = bold(SheetCell::textCell(QStringLiteral("工事名")));
    kouji[1] = SheetCell::textCell(e.kouji);
    QList<SheetCell>& gappi = row();
    gappi[0] = bold(SheetCell::textCell(QStringLiteral("積算年月日")));
    gappi[1] = SheetCell::textCell(e.gappi);
    QList<SheetCell>& mode = row();
    mode[0] = SheetCell::textCell(tally::modeHeading(e.mode));
    mode[kPrice] = SheetCell::textCell(QStringLiteral("金額の端数：%1　消費税率：%2%")
                                           .arg(roundingName(e.rounding), rateText(e.taxRate)));
    QList<SheetCell>& head = row();
    const QStringList heads{QStringLiteral("区分"), QStringLiteral("名称"), QStringLiteral("数量"),
                            QStringLiteral("単位"), QStringLiteral("単価"), QStringLiteral("金額"),
                            QStringLiteral("備考")};
    for (int col = 0; col < kColumns; ++col) {
        head[col] = bold(SheetCell::textCell(heads[col]));
        head[col].ruleBelow = true;
        head[col].align = SheetCell::Align::Center;
    }
    sheet.headRows = int(sheet.rows.size());

    // Column widths from the longest text or figure (full-width characters count two).
    int nameWidth = 24, quantityWidth = 10, priceWidth = 10, amountWidth = 12, remarkWidth = 20;
    auto widen = [](int& width, const QString& shown) {
        width = std::max(width, std::min(40, displayWidth(shown) + 2));
    };
    QStringList subtotalCells;
    for (int k = 0; k < e.groups.size(); ++k) {
        const EstimateGroup& g = e.groups[k];
        const QString category = tally::categoryName(g.category);
        row()[0] = bold(SheetCell::textCell(QStringLiteral("【%1】").arg(category)));
        const int first = current() + 1;
        for (const EstimateLine& l : g.lines) {
            QList<SheetCell>& r = row();
            r[kCategory] = SheetCell::textCell(category);
            r[kName] = SheetCell::textCell(l.name);
            r[kQuantity] = SheetCell::numberCell(
                l.quantityHundredths ? decimal(*l.quantityHundredths) : kOverflow, kQuantityFormat);
            r[kUnit] = SheetCell::textCell(l.unit);
            if (l.price)
                r[kPrice] = SheetCell::numberCell(decimal(*l.price),
                                                  *l.price % 100 == 0 ? kYenFormat
                                                                      : QStringLiteral("#,##0.0#"));
            bool valueWritten = false;
            if (l.amount) {
                if (spreadsheetExact(*l.quantityHundredths, *l.price)) {
                    const QString x = ref(kQuantity, current()) + u'*' + ref(kPrice, current());
                    r[kAmount] = SheetCell::formulaCell(roundedFormula(e.rounding, x),
                                                        double(*l.amount), kYenFormat);
                } else {
                    r[kAmount] = SheetCell::numberCell(double(*l.amount), kYenFormat);
                    valueWritten = true;
                }
            } else if (l.price) { // priced, but the quantity or the amount overflowed
                r[kAmount] = SheetCell::numberCell(kOverflow);
            }
            const QString remark = remarkOf(l, valueWritten);
            r[kRemark] = SheetCell::textCell(remark);
            r[kRemark].red = !l.price || valueWritten;
            r[kRemark].indent = 1;
            widen(nameWidth, l.name);
            widen(remarkWidth, remark);
            if (l.quantityHundredths)
                widen(quantityWidth,
                      formatYen(*l.quantityHundredths / 100) + QStringLiteral(".00-"));
            if (l.price)
                widen(priceWidth, formatPrice(*l.price));
            if (l.amount)
                widen(amountWidth, formatYen(*l.amount));
        }
        QList<SheetCell>& sub = row();
        for (SheetCell& c : sub)
            c = above(c);
        sub[kCategory] = above(SheetCell::textCell(category));
        sub[kName] = above(bold(SheetCell::textCell(QStringLiteral("小計"))));
        sub[kAmount] = above(bold(SheetCell::formulaCell(
            QStringLiteral("=SUM(%1:%2)").arg(ref(kAmount, first), ref(kAmount, current() - 1)),
            yen(s.subtotals[k]), kYenFormat)));
        subtotalCells << ref(kAmount, current());
        row(); // a blank line between the groups
    }

    // 合計, 消費税, 総合計.
    QList<SheetCell>& total = row();
    for (SheetCell& c : total)
        c = above(c);
    total[kName] = above(bold(SheetCell::textCell(QStringLiteral("合計"))));
    const QString totalCell = ref(kAmount, current());
    total[kAmount] = above(bold(SheetCell::formulaCell(
        subtotalCells.isEmpty() ? QStringLiteral("=0")
                                : QStringLiteral("=SUM(%1)").arg(subtotalCells.join(u',')),
        yen(s.total), kYenFormat)));
    QList<SheetCell>& tax = row();
    tax[kName] = bold(SheetCell::textCell(taxLabel(e.taxRate)));
    if (s.total && !spreadsheetExact(*s.total, e.taxRate))
        tax[kAmount] = bold(SheetCell::numberCell(yen(s.tax), kYenFormat));
    else
        tax[kAmount] = bold(SheetCell::formulaCell(
            roundedFormula(e.rounding, QStringLiteral("%1*%2/10000").arg(totalCell).arg(e.taxRate)),
            yen(s.tax), kYenFormat));
    QList<SheetCell>& grand = row();
    for (SheetCell& c : grand)
        c = above(c);
    grand[kName] = above(bold(SheetCell::textCell(QStringLiteral("総合計"))));
    grand[kAmount] = above(bold(SheetCell::formulaCell(
        QStringLiteral("=SUM(%1:%2)").arg(totalCell, ref(kAmount, current() - 1)),
        yen(s.grandTotal), kYenFormat)));

    // What the reader must not miss.
    bool overflow = !s.grandTotal;
    for (const EstimateGroup& g : e.groups)
        for (const EstimateLine& l : g.lines)
            overflow = overflow || l.overflow;
    if (e.unpriced > 0 || overflow)
        row();
    if (e.unpriced > 0)
        row()[kName] = red(SheetCell::textCell(QStringLiteral("単価未設定 %1 件").arg(e.unpriced)));
    if (overflow)
        row()[kName] = red(SheetCell::textCell(
            QStringLiteral("桁あふれの数値があります：その金額は合計に含まれていません。")));

    for (const std::optional<qint64>& figure : {s.total, s.tax, s.grandTotal})
        if (figure)
            widen(amountWidth, formatYen(*figure) + u' '); // bold
    sheet.widths = {8, nameWidth, quantityWidth, 6, priceWidth, amountWidth, remarkWidth};
    return sheet;
}

// ---- CSV --------------------------------------------------------------------

// A text made safe for a spreadsheet, or a number as it stands.
QString text(const QString& t) { return guardFormula(cleanText(t, true)); }
QString yenText(const std::optional<qint64>& v) { return v ? QString::number(*v) : kOverflowText; }

} // namespace

FileStatus writeEstimateWorkbook(const JobContents& p, const Estimate& e, const QString& path) {
    return writeWorkbook(p, path, {e.mode}, {estimateSheet(e)});
}

QByteArray estimateCsv(const Estimate& e) {
    QString out;
    auto row = [&out](const QStringList& fields) { out += csv::row(fields); };
    row({QStringLiteral("区分"), QStringLiteral("名称"), QStringLiteral("数量"),
         QStringLiteral("単位"), QStringLiteral("単価"), QStringLiteral("金額"),
         QStringLiteral("備考")});
    const Sums s = sums(e);
    for (const EstimateGroup& g : e.groups) {
        const QString category = tally::categoryName(g.category);
        for (const EstimateLine& l : g.lines) {
            QString amount;
            if (l.amount)
                amount = QString::number(*l.amount);
            else if (l.price)
                amount = kOverflowText;
            row({category, text(l.name),
                 l.quantityHundredths ? hundredthsText(*l.quantityHundredths) : kOverflowText,
                 text(l.unit), l.price ? priceFileText(*l.price) : QString(), amount,
                 text(remarkOf(l, false))});
        }
    }
    for (int k = 0; k < e.groups.size(); ++k)
        row({tally::categoryName(e.groups[k].category),
             QStringLiteral("小計"),
             {},
             {},
             {},
             yenText(s.subtotals[k]),
             {}});
    row({{}, QStringLiteral("合計"), {}, {}, {}, yenText(s.total), {}});
    row({{}, taxLabel(e.taxRate), {}, {}, {}, yenText(s.tax), {}});
    row({{}, QStringLiteral("総合計"), {}, {}, {}, yenText(s.grandTotal), {}});
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace exporting
