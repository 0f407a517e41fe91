#pragma once

// Where everything of a room lives in its five blocks. Every index into
// sunpou, suuryou, siagemei, bikou and zougen is built here and nowhere else.
//
//   cat  finish category 0..5 (床 腰壁 壁 天井 巾木 回縁)
//   j    opening row 1..8
//   r    partial-finish row 0..4 of a category
//   s    name slot 0..2
namespace layout {

inline constexpr int kRooms = 60;
inline constexpr int kCategories = 6;
inline constexpr int kAreaCategories = 4; // 0..3 are areas, 4 and 5 lengths
inline constexpr int kOpeningRows = 8;
inline constexpr int kPartialRows = 5;
inline constexpr int kNameSlots = 3;

inline constexpr int kSuuryou = 126;
inline constexpr int kSunpou = 115;
inline constexpr int kSiagemei = 108;
inline constexpr int kBikou = 3;
inline constexpr int kZougen = 31;
inline constexpr int kRoomValues = kSuuryou + kSunpou + kSiagemei + kBikou + kZougen; // 383

inline constexpr bool isAreaCategory(int cat) { return cat < kAreaCategories; }

// ---- sunpou: entered values ------------------------------------------------
inline constexpr int kMainWidth = 0;      // W
inline constexpr int kMainDepth = 1;      // D
inline constexpr int kCeilingHeight = 2;  // H
inline constexpr int kWainscotHeight = 3; // K
inline constexpr int kSub1Width = 4;
inline constexpr int kSub1Depth = 5; // also the lower ceiling height h of a sloped room
inline constexpr int kSub2Width = 6;
inline constexpr int kSub2Depth = 7;
inline constexpr int kRoomCount = 54;   // 同形室数
inline constexpr int kSheetFields = 55; // sunpou(0..54) are the room sheet's boxes txtSun(0..54)
// The room sheet's box txtSun(55) holds the lower ceiling height h of a sloped
// room, which is stored in sunpou(kSub1Depth).
inline constexpr int kLowerCeilingField = 55;
inline constexpr int kSheetBoxes = 56;                           // txtSun(0..55)
inline constexpr int sub1Field(int k) { return kSub1Width + k; } // k 0 width, 1 depth
inline constexpr int sub2Field(int k) { return kSub2Width + k; }

// Opening row j: field 0 symbol, 1 width w, 2 height ht, 3 floor height fl, 4 count n.
inline constexpr int kOpeningSymbol = 0;
inline constexpr int kOpeningWidth = 1;
inline constexpr int kOpeningHeight = 2;
inline constexpr int kOpeningFloor = 3;
inline constexpr int kOpeningCount = 4;
inline constexpr int openingField(int j, int field) { return 5 * j + 3 + field; }
inline constexpr bool isOpeningSymbol(int sunpouIndex) {
    return sunpouIndex >= 8 && sunpouIndex <= 43 && (sunpouIndex - 8) % 5 == 0;
}

inline constexpr int correction(int cat) { return 48 + cat; }

// Partial rows: width and length of an area row, length of a length row.
inline constexpr int areaWidth(int cat, int r) { return 55 + 10 * cat + 2 * r; }
inline constexpr int areaLength(int cat, int r) { return 56 + 10 * cat + 2 * r; }
inline constexpr int lengthLength(int cat, int r) { return 55 + 10 * cat + r; }
// The cells the partial sheet of a category edits, in field order (10 or 5 of them).
inline constexpr int partialFieldCount(int cat) { return isAreaCategory(cat) ? 10 : 5; }
inline constexpr int partialField(int cat, int i) { return 55 + 10 * cat + i; }

// ---- suuryou: computed quantities -----------------------------------------
// The grid suuryou(0..89): 15 rows of the six categories, cell 6 * row + cat.
inline constexpr int kGridRows = 15;
inline constexpr int gridCell(int row, int cat) { return 6 * row + cat; }
inline constexpr int gridRow(int cell) { return cell / 6; }
inline constexpr int gridCategory(int cell) { return cell % 6; }
namespace gridrow {
inline constexpr int kMain = 0;
inline constexpr int kSub1 = 1;
inline constexpr int kSub2 = 2;
inline constexpr int kShapeTotal = 3;
inline constexpr int opening(int j) { return 3 + j; } // opening row j 1..8: grid rows 4..11
inline constexpr int kOpeningsTotal = 12;
inline constexpr int kNet = 13;
inline constexpr int kSingleRoom = 14;
inline constexpr bool isOpening(int row) {
    return row >= opening(1) && row <= opening(kOpeningRows);
}
} // namespace gridrow
// The same rows as the index of their first cell.
inline constexpr int kMainRow = 0;
inline constexpr int kSub1Row = 6;
inline constexpr int kSub2Row = 12;
inline constexpr int kShapeTotalRow = 18;
inline constexpr int kOpeningsTotalRow = 72; // 開口部等の総面積
inline constexpr int kNetRow = 78;           // 仕上部分の面積計
inline constexpr int kSingleRoomRow = 84;    // 仕上面積単室合計
inline constexpr int kGridCells = 90;        // suuryou(0..89) belong to the calculation
inline constexpr int kResultLabels = 96;     // lblmen(0..95)
inline constexpr int openingDeduction(int j, int cat) { return 6 * j + 18 + cat; }
inline constexpr int mainQuantity(int cat) { return 90 + cat; } // 主体面積
inline constexpr int partialAmount(int cat, int r) { return 96 + 5 * cat + r; }
inline constexpr int kPartialAmounts = 96; // suuryou(96..125): partial row p at 96 + p
inline constexpr int kPartialRowsAll = kCategories * kPartialRows; // 30

// ---- siagemei: finish names -------------------------------------------------
inline constexpr int mainName(int cat, int s) { return 3 * cat + s; }
inline constexpr int kMainNames = 18;
inline constexpr int partialName(int cat, int r, int s) { return 18 + 15 * cat + 3 * r + s; }

// ---- zougen: add/subtract flags --------------------------------------------
inline constexpr int flag(int cat, int r) { return 5 * cat + r; }

// Partial row p (0..29) of a room, and its category and row.
inline constexpr int partialRow(int cat, int r) { return 5 * cat + r; }
inline constexpr int partialRowCategory(int p) { return p / 5; }
inline constexpr int partialRowInCategory(int p) { return p % 5; }

// Which category and quantity cell a finish name slot is tallied against.
inline constexpr int nameCategory(int siagemeiIndex) {
    return siagemeiIndex < kMainNames ? siagemeiIndex / 3 : (siagemeiIndex - 18) / 15;
}
inline constexpr int nameQuantity(int siagemeiIndex) {
    return siagemeiIndex < kMainNames ? mainQuantity(siagemeiIndex / 3)
                                      : kPartialAmounts + (siagemeiIndex - 18) / 3;
}

// Old (shorter) job files hold the leading part of each block.
inline constexpr int kOldSuuryou = 116;
inline constexpr int kOldSunpou = 95;
inline constexpr int kOldSiagemei = 78;
inline constexpr int kOldZougen = 20;

static_assert(openingField(8, kOpeningCount) == 47);
static_assert(gridCell(gridrow::kSingleRoom, 0) == kSingleRoomRow);
static_assert(gridCell(gridrow::opening(1), 0) == openingDeduction(1, 0));
static_assert(gridCell(gridrow::kOpeningsTotal, 0) == kOpeningsTotalRow);
static_assert(gridCell(gridrow::kNet, 0) == kNetRow && gridCell(gridrow::kSub2, 0) == kSub2Row);
static_assert(kGridRows * kCategories == kGridCells);
static_assert(openingDeduction(8, 5) == 71);
static_assert(partialAmount(5, 4) == 125);
static_assert(partialName(5, 4, 2) == 107);
static_assert(lengthLength(5, 4) == 109);
static_assert(areaLength(3, 4) == 94);
static_assert(nameQuantity(107) == 125 && nameQuantity(18) == 96 && nameQuantity(17) == 95);
static_assert(kRoomValues == 383);

} // namespace layout
