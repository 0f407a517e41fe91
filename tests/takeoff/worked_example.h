#pragma once

#include "takeoff/keisan.h"

#include <QString>

#include <array>

// The worked example of a normal room: W 3.6, D 2.7, H 2.4, K 0.9, sub-room 1
// 1.8 x 0.9, a door crossing the wainscot top and two windows above it; and
// every quantity the room sheet shows for it.
namespace workedexample {

inline SheetFields fields() {
    using namespace layout;
    SheetFields f;
    f[kMainWidth] = "3.6";
    f[kMainDepth] = "2.7";
    f[kCeilingHeight] = "2.4";
    f[kWainscotHeight] = "0.9";
    f[kSub1Width] = "1.8";
    f[kSub1Depth] = "0.9";
    f[openingField(1, kOpeningSymbol)] = "WD-1";
    f[openingField(1, kOpeningWidth)] = "0.8";
    f[openingField(1, kOpeningHeight)] = "2.0";
    f[openingField(1, kOpeningFloor)] = "0";
    f[openingField(1, kOpeningCount)] = "1";
    f[openingField(2, kOpeningWidth)] = "1.2";
    f[openingField(2, kOpeningHeight)] = "1.0";
    f[openingField(2, kOpeningFloor)] = "1.0";
    f[openingField(2, kOpeningCount)] = "2";
    return f;
}

struct ShownRow {
    const char* name;
    int first;                        // suuryou index of the 床 cell
    std::array<const char*, 6> shown; // the six categories as shown; zeros blank
};

inline const std::array<ShownRow, 10> kShown{{
    {"主室", layout::kMainRow, {"9.72", "11.34", "18.90", "9.72", "12.60", "12.60"}},
    {"付室１", layout::kSub1Row, {"1.62", "1.62", "2.70", "1.62", "1.80", "1.80"}},
    {"付室２", layout::kSub2Row, {"", "", "", "", "", ""}},
    {"room-shape total",
     layout::kShapeTotalRow,
     {"11.34", "12.96", "21.60", "11.34", "14.40", "14.40"}},
    {"door", layout::openingDeduction(1, 0), {"", "0.72", "0.88", "", "0.80", ""}},
    {"windows", layout::openingDeduction(2, 0), {"", "", "2.40", "", "", ""}},
    {"開口部等の総面積", layout::kOpeningsTotalRow, {"", "0.72", "3.28", "", "0.80", ""}},
    {"仕上部分の面積計", layout::kNetRow, {"11.34", "12.24", "18.32", "11.34", "13.60", "14.40"}},
    {"仕上面積単室合計",
     layout::kSingleRoomRow,
     {"11.34", "12.24", "18.32", "11.34", "13.60", "14.40"}},
    {"主体面積", layout::mainQuantity(0), {"11.34", "12.24", "18.32", "11.34", "13.60", "14.40"}},
}};

} // namespace workedexample
