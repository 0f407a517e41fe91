#pragma once

// Projects and price lists the tests of the priced bill share.

#include "estimate/estimate.h"
#include "estimate/money.h"
#include "estimate/price_list.h"
#include "project/room_layout.h"
#include "sample_project.h"

#include <QList>
#include <QString>

// The sample's own price list: prices with sen for all but two names (繊維壁 is
// not in it, 竿縁 has no price).
inline PriceList samplePrices() {
    return readPriceList(QStringLiteral(NORDA_SOURCE_DIR "/tests/data/estimate/sample_prices.csv"))
        .list;
}

// Quantities and prices whose amounts sit on a rounding edge, with the amount
// each rule must give.
struct EdgeRow {
    const char* tag;
    double quantity;
    const char* price;
    qint64 down, half, up;
};
inline const QList<EdgeRow> kEdgeRows = {
    {"0.29 x 100", 0.29, "100", 29, 29, 29}, // 28.999999999999996 in binary fractions
    {"x.5 yen", 2.5, "1", 2, 3, 3},
    {"just under half", 2.49, "1", 2, 2, 3},
    {"0.01 x 0.01", 0.01, "0.01", 0, 0, 1},
    {"0.01 x 50", 0.01, "50", 0, 1, 1},
    {"shown quantity", 2.675, "100", 268, 268, 268},
    {"negative correction", -2.5, "1", -2, -3, -3},
    {"price with sen", 12.34, "1234.56", 15234, 15234, 15235},
    {"0.29 x 50", 0.29, "50", 14, 15, 15}, // 14.499999999999998
    {"1.13 x 50", 1.13, "50", 56, 57, 57}, // 56.49999999999999
    {"near 1e8 below", 10000000099.99, "0.01", 100000000, 100000001, 100000001},
    {"near 1e8 above", 10000000000.01, "0.01", 100000000, 100000000, 100000001},
    {"x.9988", 577.88, "6425031.51", 3712897208, 3712897209, 3712897209},
    {"x.0003", 10905.19, "7694732.37", 83912518494, 83912518494, 83912518495},
    {"to 99,999,999,999", 10, "9999999999.99", 99999999999, 100000000000, 100000000000},
    {"zero price", 123.45, "0", 0, 0, 0},
    // Past what a spreadsheet holds exactly: 100,000,099,899.9999 has 16
    // digits, 99,999,999,999.9999 rounds up into a 16th.
    {"16 digits", 9999999.99, "10000.01", 100000099899, 100000099900, 100000099900},
    {"all nines", 9999999999999.99, "0.01", 99999999999, 100000000000, 100000000000},
};

// One floor name per edge row, each in a room of its own, and their prices.
inline JobContents edgeProject(PriceList* prices, money::Rounding rounding) {
    JobContents p;
    p.kouji = CellValue(QStringLiteral("端数の試験"));
    p.gappi = QStringLiteral("令和8年12月13日");
    prices->entries.clear();
    prices->rounding = rounding;
    for (int k = 0; k < kEdgeRows.size(); ++k) {
        const QString name = QStringLiteral("端数%1 %2").arg(k + 1).arg(kEdgeRows[k].tag);
        p.situmei[k] = QStringLiteral("室%1").arg(k + 1);
        p.rooms[k].siagemei[layout::mainName(0, 0)] = CellValue(name);
        p.rooms[k].suuryou[layout::mainQuantity(0)] = CellValue::number(kEdgeRows[k].quantity);
        prices->entries.append(
            {0, name, {}, money::parsePrice(QString::fromUtf8(kEdgeRows[k].price)).sen, {}});
    }
    return p;
}

// Sixty rooms with a floor and a wall name each of their own: a bill of
// several pages.
inline JobContents manyNames(PriceList* prices) {
    JobContents p;
    p.kouji = CellValue(QStringLiteral("大規模改修工事"));
    p.gappi = QStringLiteral("令和8年12月13日");
    prices->entries.clear();
    for (int r = 0; r < layout::kRooms; ++r) {
        p.situmei[r] = QStringLiteral("室%1").arg(r + 1);
        for (int cat : {0, 2}) {
            const QString name =
                QStringLiteral("%1材 品番%2").arg(cat == 0 ? u"床" : u"壁").arg(r + 1);
            p.rooms[r].siagemei[layout::mainName(cat, 0)] = CellValue(name);
            p.rooms[r].suuryou[layout::mainQuantity(cat)] =
                CellValue::number(1.37 * (r + 1) + cat * 10.005);
            if (r % 17 != 5)
                prices->entries.append({cat, name, {}, 100000 + 1357 * r + 3 * cat, {}});
        }
    }
    return p;
}
