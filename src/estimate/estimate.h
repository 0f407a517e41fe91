#pragma once

#include "price_list.h"
#include "project/project_data.h"

#include <QList>
#include <QString>

#include <optional>

// The priced bill (見積内訳書): every name of the tally in a mode, with its
// price from the list, 金額 = 数量 (as the tally shows it) x 単価 rounded to
// whole yen; 小計 per category, 合計, 消費税, 総合計. Names without a price
// are listed with an empty price and counted, never left out.
struct EstimateLine {
    int category = 0;
    QString name;
    double quantity = 0;                      // the tally's sum
    std::optional<qint64> quantityHundredths; // as shown; nothing when it overflowed
    QString unit;
    std::optional<qint64> price;  // sen
    std::optional<qint64> amount; // yen; nothing without a price or on overflow
    QString remark;
    bool overflow = false; // the quantity or the amount does not fit
};

struct EstimateGroup {
    int category = 0;
    QList<EstimateLine> lines;
    qint64 subtotal = 0; // yen, of the priced lines
};

struct Estimate {
    QString kouji, gappi;
    TallyMode mode = TallyMode::All;
    money::Rounding rounding = money::Rounding::Down;
    int taxRate = 1000;
    QList<EstimateGroup> groups; // only categories with names, in category order
    qint64 total = 0;            // 合計
    qint64 tax = 0;              // 消費税
    qint64 grandTotal = 0;       // 総合計
    int unpriced = 0;            // names without a price
    bool overflow = false;       // some figure did not fit: totals are not to be trusted
};

Estimate buildEstimate(const JobContents& p, TallyMode mode, const PriceList& prices);

// Whether a price of the bill has sen: its prices then all stand with two
// decimals, so that their points line up.
bool pricesWithSen(const Estimate& e);

// 「消費税（10%）」
QString taxLabel(int taxRate);
