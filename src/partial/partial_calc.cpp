/*
 * Computes and inspects the partial-finish rows of one category in a room's working copy.
 * subkeisan writes each row's amount for all identical rooms and then the category's main
 * quantity. hasPartialFinish sums the stored row amounts. rowPickRequest builds what the picker
 * receives for one row.
 */
#include "partial_calc.h"

#include "project/numbers.h"
#include "takeoff/keisan.h"

using namespace layout;

void subkeisan(RoomBuffer& b, int cat, const PartialTicks& ticked) {
    const double n = numbers::value(b.sunpou[kRoomCount]);
    for (int r = 0; r < kPartialRows; ++r) {
        // The identical-room count multiplies every row. For example, W 2.5 and L 3 with n 2 give
        // 15 on an area row, and L 3 alone gives 6 on a length row.
        const double amount = isAreaCategory(cat)
                                  ? numbers::value(b.sunpou[areaWidth(cat, r)]) *
                                        numbers::value(b.sunpou[areaLength(cat, r)]) * n
                                  : numbers::value(b.sunpou[lengthLength(cat, r)]) * n;
        b.suuryou[partialAmount(cat, r)] = CellValue::number(amount);
    }
    // The predicate is true for each unticked row; a ticked row is added on top rather than
    // deducted.
    setMainQuantity(b, cat, [&](int r) { return !ticked[r]; });
}

bool hasPartialFinish(const RoomBuffer& b, int cat) {
    double partials = 0;
    for (int r = 0; r < kPartialRows; ++r)
        partials += numbers::value(b.suuryou[partialAmount(cat, r)]);
    // Amounts of opposite sign can cancel: 3 and -3 sum to 0, so no mark is shown.
    return partials != 0;
}

PickRequest rowPickRequest(const RoomBuffer& b, const PartialRequest& sheet, int r) {
    PickRequest request;
    request.pickTitle = sheet.pickTitle;
    // Row 0 has its own title; later rows append a full-width digit counted from U+FF11, so row 2
    // gets ３.
    request.pickRowTitle = r == 0 ? QStringLiteral("部分仕上げ（１）")
                                  : QStringLiteral("部分仕上げ　ＮＯ") + QChar(0xFF11 + r);
    request.pickMode =
        isAreaCategory(sheet.activeCategory) ? PickMode::AreaRow : PickMode::LengthRow;
    request.activeCategory = sheet.activeCategory;
    request.nameBase = partialName(sheet.activeCategory, r, 0);
    for (int s = 0; s < kNameSlots; ++s)
        request.pickNames[s] = b.siagemei[request.nameBase + s];
    return request;
}
