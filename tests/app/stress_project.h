#pragma once

#include "catalogue/catalogue_file.h"
#include "project/project_data.h"

#include <algorithm>

// The widest content real projects reach, for checking that every screen
// shows it whole: figures from -9,999,999.99 to 9,999,999.99, the longest
// catalogue names and a 30-character one, remarks at full length, every
// partial row filled. Room 1 holds it all; rooms 2 and 3 are marked and plain.
namespace stress {

inline const QString kLongName =
    QStringLiteral("高性能長尺ビニル床シート（抗菌・防滑・耐薬品）品番ＡＢ－１２３４５６７８９０");
inline const QString kLongRemark =
    QStringLiteral("既存床撤去後、下地調整（モルタル補修、レベラー２ｍｍ）の上、長尺シート熱溶接仕"
                   "上げとする。巾木は既存撤去、新規ソフト巾木Ｈ１００。");
inline const QString kBig = QStringLiteral("9999999.99");

// The longest names of a catalogue category.
inline QStringList longestNames(const MaterialCatalogue& c, int cat, int count) {
    QStringList names;
    for (const QString& n : c.names[cat])
        if (!n.isEmpty())
            names << n;
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return names.mid(0, count);
}

inline JobContents project(const MaterialCatalogue& catalogue) {
    using namespace layout;
    JobContents p;
    p.kouji = CellValue(
        QStringLiteral("ノルダ町第二庁舎・市民交流センター内装改修工事（第３期、西棟３～５階）"));
    p.gappi = QStringLiteral("令和８年１２月１３日（見積第２版）");
    p.situmei[0] = kLongName.left(30);
    p.situmei[1] = QStringLiteral("＊事務室（執務エリア）");
    p.situmei[2] = QStringLiteral("会議室");
    p.situmei[59] = QStringLiteral("最終室");
    RoomRecord& r = p.rooms[0];
    // A hall of 3,000 x 3,000 and 800 high with eight wide openings: every
    // quantity a calculation gives stays within -9,999,999.99 .. 9,999,999.99.
    r.sunpou[kMainWidth] = CellValue(QStringLiteral("3000"));
    r.sunpou[kMainDepth] = CellValue(QStringLiteral("3000"));
    r.sunpou[kCeilingHeight] = CellValue(QStringLiteral("800"));
    r.sunpou[kWainscotHeight] = CellValue(QStringLiteral("1.2"));
    r.sunpou[kSub1Width] = CellValue(QStringLiteral("999.99"));
    r.sunpou[kSub1Depth] = CellValue(QStringLiteral("999.99"));
    for (int j = 1; j <= kOpeningRows; ++j) {
        r.sunpou[openingField(j, kOpeningSymbol)] = CellValue(QStringLiteral("ＳＤ－１２Ａ"));
        r.sunpou[openingField(j, kOpeningWidth)] = CellValue(QStringLiteral("999.99"));
        r.sunpou[openingField(j, kOpeningHeight)] = CellValue(QStringLiteral("9.99"));
        r.sunpou[openingField(j, kOpeningFloor)] = CellValue(QStringLiteral("0.9"));
        r.sunpou[openingField(j, kOpeningCount)] = CellValue(QStringLiteral("100"));
    }
    r.sunpou[correction(0)] = CellValue(QStringLiteral("-") + kBig);
    for (int cat = 1; cat < kCategories; ++cat)
        r.sunpou[correction(cat)] = CellValue(QStringLiteral("-999999.99"));
    r.sunpou[kRoomCount] = CellValue(QStringLiteral("1"));
    for (int i = 0; i < kPartialAmounts; ++i) // every computed figure at its widest
        r.suuryou[i] = CellValue::number(i % 2 == 0 ? 9999999.99 : -9999999.99);
    for (int cat = 0; cat < kCategories; ++cat) {
        const QStringList names = longestNames(catalogue, cat, 2);
        r.siagemei[mainName(cat, 0)] = CellValue(names.value(0));
        r.siagemei[mainName(cat, 1)] = CellValue(names.value(1));
        r.siagemei[mainName(cat, 2)] = CellValue(kLongName);
        for (int row = 0; row < kPartialRows; ++row) {
            if (isAreaCategory(cat)) {
                r.sunpou[areaWidth(cat, row)] = CellValue(QStringLiteral("999.99"));
                r.sunpou[areaLength(cat, row)] = CellValue(QStringLiteral("999.99"));
            } else {
                r.sunpou[lengthLength(cat, row)] = CellValue(QStringLiteral("99999.99"));
            }
            r.suuryou[partialAmount(cat, row)] = CellValue::number(row % 2 ? -999980.0 : 999980.0);
            r.zougen[flag(cat, row)] = CellValue::number(row % 2);
            for (int s = 0; s < kNameSlots; ++s) // each name once, so that no tally line adds up
                r.siagemei[partialName(cat, row, s)] = CellValue(QStringLiteral("%1（部分%2-%3）")
                                                                     .arg(names.value(s % 2))
                                                                     .arg(row + 1)
                                                                     .arg(s + 1));
        }
    }
    for (QString& b : r.bikou)
        b = kLongRemark;
    // Two more rooms so that the tally has lines of its own in each mode.
    for (int k : {1, 2}) {
        RoomRecord& o = p.rooms[k];
        for (int cat = 0; cat < kCategories; ++cat) {
            o.siagemei[mainName(cat, 0)] = CellValue(QStringLiteral("%1号材料%2").arg(k).arg(cat));
            o.suuryou[mainQuantity(cat)] = CellValue::number(k == 1 ? -9999999.99 : 1234567.89);
        }
    }
    return p;
}

} // namespace stress
