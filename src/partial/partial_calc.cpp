#include "partial_calc.h"

#include "project/numbers.h"
#include "takeoff/keisan.h"

using namespace layout;

void subkeisan(RoomBuffer& b, int cat, const PartialTicks& ticked) {
    const double n = numbers::value(b.sunpou[kRoomCount]);
    for (int r = 0; r < kPartialRows; ++r) {
        const double amount = isAreaCategory(cat)
                                  ? numbers::value(b.sunpou[areaWidth(cat, r)]) *
                                        numbers::value(b.sunpou[areaLength(cat, r)]) * n
                                  : numbers::value(b.sunpou[lengthLength(cat, r)]) * n;
        b.suuryou[partialAmount(cat, r)] = CellValue::number(amount);
    }
    setMainQuantity(b, cat, [&](int r) { return !ticked[r]; });
}
