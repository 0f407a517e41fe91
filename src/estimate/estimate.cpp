/*
 * Turns the tally of each category into priced lines, then adds their amounts into each group's
 * 小計, the 小計 into 合計, and derives 消費税 and 総合計 from 合計. A figure that does not fit is never fatal:
 * it flags its line or the bill and is left out of the sums above it.
 */
#include "estimate.h"

#include "project/numbers.h"
#include "reports/tally.h"

using namespace money;

Estimate buildEstimate(const JobContents& p, TallyMode mode, const PriceList& prices) {
    Estimate e;
    e.kouji = p.kouji.toText();
    e.gappi = p.gappi;
    e.mode = mode;
    e.rounding = prices.rounding;
    e.taxRate = prices.taxRate;
    for (int cat = 0; cat < layout::kCategories; ++cat) {
        const QList<TallyEntry> entries = fullTally(p, mode, cat);
        // Categories without tally names get no group at all.
        if (entries.isEmpty())
            continue;
        EstimateGroup group{cat, {}, 0};
        for (const TallyEntry& t : entries) {
            EstimateLine line;
            line.category = cat;
            line.name = t.name;
            line.quantity = numbers::value(t.quantity);
            line.quantityHundredths = quantityHundredths(line.quantity);
            line.unit = tally::unitName(cat);
            // A listed price replaces the category's unit only when the list gives one.
            if (const PriceEntry* price = prices.find(cat, t.name)) {
                if (!price->unit.isEmpty())
                    line.unit = price->unit;
                line.price = price->price;
                line.remark = price->remark;
            }
            if (!line.quantityHundredths)
                line.overflow = true;
            // A name without a price is counted even if its quantity overflowed; an amount needs
            // both a price and a quantity.
            if (!line.price) {
                ++e.unpriced;
            } else if (line.quantityHundredths) {
                line.amount = amountYen(*line.quantityHundredths, *line.price, e.rounding);
                if (!line.amount)
                    line.overflow = true;
            }
            // When the addition fails, the subtotal keeps its earlier value, so this amount is
            // left out of it.
            if (line.amount) {
                const std::optional<qint64> sum = addYen(group.subtotal, *line.amount);
                if (sum)
                    group.subtotal = *sum;
                else
                    line.overflow = true;
            }
            e.overflow = e.overflow || line.overflow;
            group.lines.append(line);
        }
        const std::optional<qint64> total = addYen(e.total, group.subtotal);
        if (total)
            e.total = *total;
        else
            e.overflow = true;
        e.groups.append(group);
    }
    // On failure 消費税 and 総合計 stay 0 and only the overflow flag tells.
    const std::optional<qint64> tax = taxYen(e.total, e.taxRate, e.rounding);
    const std::optional<qint64> grand = tax ? addYen(e.total, *tax) : std::nullopt;
    if (tax && grand) {
        e.tax = *tax;
        e.grandTotal = *grand;
    } else {
        e.overflow = true;
    }
    return e;
}

bool pricesWithSen(const Estimate& e) {
    for (const EstimateGroup& g : e.groups)
        for (const EstimateLine& l : g.lines)
            if (l.price && *l.price % 100 != 0)
                return true;
    return false;
}

QString taxLabel(int taxRate) { return QStringLiteral("消費税（%1%）").arg(rateText(taxRate)); }
