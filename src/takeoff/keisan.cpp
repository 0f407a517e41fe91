#include "keisan.h"

#include "project/numbers.h"

#include <cmath>

using namespace layout;

namespace {

double v(const CellValue& c) { return numbers::value(c); }

void put(RoomBuffer& b, int index, double value) { b.suuryou[index] = CellValue::number(value); }

// The six quantities of one row of the room shape.
struct ShapeRow {
    double floor, wainscot, wall, ceiling, baseboard, molding;
};

void putRow(RoomBuffer& b, int rowBase, const ShapeRow& q) {
    const double values[kCategories] = {q.floor,   q.wainscot,  q.wall,
                                        q.ceiling, q.baseboard, q.molding};
    for (int cat = 0; cat < kCategories; ++cat)
        put(b, rowBase + cat, values[cat]);
}

// A sub-room opens off the main room along its width: only its two depth sides
// add wall, wainscot, baseboard and molding.
ShapeRow subRoom(double width, double depth, double H, double K) {
    const double floor = width * depth;
    const double base = depth * 2;
    return {floor, depth * 2 * K, depth * 2 * (H - K), floor, base, base};
}

// Deductions of one opening row: the first matching case wins; cells a case does
// not name stay empty.
void putOpening(RoomBuffer& b, int j, double K, double H) {
    const double w = v(b.sunpou[openingField(j, kOpeningWidth)]);
    const double ht = v(b.sunpou[openingField(j, kOpeningHeight)]);
    const double fl = v(b.sunpou[openingField(j, kOpeningFloor)]);
    const double n = v(b.sunpou[openingField(j, kOpeningCount)]);
    const int wainscot = openingDeduction(j, 1), wall = openingDeduction(j, 2),
              base = openingDeduction(j, 4), molding = openingDeduction(j, 5);

    if (K != 0) {
        if (fl != 0) {
            if (K <= fl) { // wholly above the wainscot
                put(b, wall, w * ht * n);
            } else if (K >= fl + ht) { // wholly within the wainscot
                put(b, wainscot, w * ht * n);
            } else { // crosses the wainscot top
                put(b, wainscot, w * (K - fl) * n);
                put(b, wall, w * (fl + ht - K) * n);
            }
        } else if (ht != H) {
            if (H > ht && K < ht) {
                put(b, wainscot, w * K * n);
                put(b, wall, w * (ht - K) * n);
            } else {
                put(b, wainscot, w * ht * n);
            }
            put(b, base, w * n);
        } else { // a door as high as the ceiling
            put(b, wainscot, w * K * n);
            put(b, wall, w * (H - K) * n);
            put(b, base, w * n);
            put(b, molding, w * n);
        }
    } else if (fl == 0 && H > ht) {
        put(b, wall, w * ht * n);
        put(b, base, w * n);
    } else if (ht == H) {
        put(b, wall, w * ht * n);
        put(b, base, w * n);
        put(b, molding, w * n);
    } else {
        put(b, wall, w * ht * n);
    }
}

} // namespace

double slopeLength(double H, double h, double D) {
    return std::floor(std::sqrt((H - h) * (H - h) + D * D) * 100 + 0.5) / 100;
}

void setMainQuantity(RoomBuffer& b, int cat, const std::function<bool(int r)>& rowSubtracts) {
    const double count = v(b.sunpou[kRoomCount]);
    double partialSum = 0;
    double partialTotal = 0;
    for (int r = 0; r < kPartialRows; ++r) {
        const double amount = v(b.suuryou[partialAmount(cat, r)]);
        partialSum += amount;
        if (rowSubtracts(r))
            partialTotal += amount;
    }
    const double whole = v(b.suuryou[kSingleRoomRow + cat]) * count;
    put(b, mainQuantity(cat), partialSum == 0 ? whole : whole - partialTotal);
}

void Keisan(RoomBuffer& b, const SheetFields& txtSun, const RemarkFields& txtBikou) {
    // 1. The sheet's boxes into the room; the grid is computed afresh.
    for (int i = 0; i < kSheetFields; ++i)
        b.sunpou[i] = CellValue(txtSun[i]);
    for (int i = 0; i < kGridCells; ++i)
        b.suuryou[i] = CellValue();

    const double W = v(b.sunpou[kMainWidth]);
    const double D = v(b.sunpou[kMainDepth]);
    const double H = v(b.sunpou[kCeilingHeight]);
    const double K = v(b.sunpou[kWainscotHeight]);
    const double h = numbers::value(QStringView(txtSun[kLowerCeilingField]));

    // 2. Room shape.
    if (h != 0) {
        // A mono-pitch ceiling falling along the depth from H to h; the
        // sub-rooms are dropped and h is kept in cell 5.
        for (int i = kSub1Width; i <= kSub2Depth; ++i)
            b.sunpou[i] = CellValue::number(0);
        b.sunpou[kSub1Depth] = CellValue(txtSun[kLowerCeilingField]);
        const double slope = slopeLength(H, h, D);
        const double wainscot = (W + D) * 2 * K;
        putRow(b, kMainRow,
               {W * D, wainscot, (H + h) * D + W * H + W * h - wainscot, slope * W, (W + D) * 2,
                2 * (slope + W)});
    } else {
        const double wainscot = (W + D) * 2 * K;
        const double floor = W * D;
        const double base = (W + D) * 2;
        putRow(b, kMainRow, {floor, wainscot, (W + D) * 2 * (H - K), floor, base, base});
        putRow(b, kSub1Row, subRoom(v(b.sunpou[kSub1Width]), v(b.sunpou[kSub1Depth]), H, K));
        putRow(b, kSub2Row, subRoom(v(b.sunpou[kSub2Width]), v(b.sunpou[kSub2Depth]), H, K));
    }

    // 3. Openings.
    for (int j = 1; j <= kOpeningRows; ++j)
        putOpening(b, j, K, H);

    // 4. Totals.
    for (int cat = 0; cat < kCategories; ++cat) {
        const double shape = v(b.suuryou[kMainRow + cat]) + v(b.suuryou[kSub1Row + cat]) +
                             v(b.suuryou[kSub2Row + cat]);
        double openings = 0;
        for (int j = 1; j <= kOpeningRows; ++j)
            openings += v(b.suuryou[openingDeduction(j, cat)]);
        put(b, kShapeTotalRow + cat, shape);
        put(b, kOpeningsTotalRow + cat, openings);
        put(b, kNetRow + cat, shape - openings);
        put(b, kSingleRoomRow + cat, shape - openings + v(b.sunpou[correction(cat)]));
    }

    // 5. No wainscot.
    if (K == 0) {
        for (int s = 0; s < kNameSlots; ++s)
            b.siagemei[mainName(1, s)].clear();
        b.sunpou[correction(1)] = CellValue();
        b.suuryou[kSingleRoomRow + 1] = CellValue();
    }

    // 6. Remarks.
    b.bikou = txtBikou;

    // 7. Identical rooms: below 2 counts as one room.
    if (v(b.sunpou[kRoomCount]) < 2)
        b.sunpou[kRoomCount] = CellValue::number(1);

    // 8. Main-finish quantities; an empty flag subtracts.
    for (int cat = 0; cat < kCategories; ++cat)
        setMainQuantity(b, cat, [&](int r) { return v(b.zougen[flag(cat, r)]) == 0; });
}

SheetFields sheetFieldsOf(const RoomBuffer& b) {
    SheetFields f;
    for (int i = 0; i < kSheetFields; ++i) {
        if (isOpeningSymbol(i))
            f[i] = b.sunpou[i].toText();
        else if (v(b.sunpou[i]) == 0)
            f[i] = QString(); // a zero is shown empty
        else if (i == kRoomCount)
            f[i] = b.sunpou[i].toText();
        else
            f[i] = numbers::format(b.sunpou[i]);
    }
    const bool sloped = v(b.sunpou[kSub1Width]) == 0 && v(b.sunpou[kSub1Depth]) != 0;
    if (sloped) {
        f[kLowerCeilingField] = numbers::format(b.sunpou[kSub1Depth]);
        f[kSub1Depth] = QString();
    }
    return f;
}
