#include "data_sheet.h"

#include "project/numbers.h"
#include "sheet_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace layout;
using sheettext::f7;

namespace {

// The sheet in twips from its origin. The upper part is a table of 11 columns
// of 875 twips and rows of 280: the room shape, the openings, their deductions
// and the sums; below it the finishes and remarks, then the partial finishes.
constexpr double kColumn = 875;
constexpr double kRow = 280;
constexpr double columnX(int col) { return kColumn * col; }

// Texts stand a little into their cell: column heads and labels 195, numbers
// of the dimension and quantity columns 175 (openings), 175 + 875 (shape).
constexpr double kHeadInset = 195;

const char16_t* const kColumnHeads[11] = {u"  ＮＯ", u"間　口", u"奥　行", u"天井高",
                                          u"腰　高", u"　床",   u"腰　壁", u"　壁　",
                                          u"天　井", u"巾　木", u"回　縁"};
const char16_t* const kOpeningHeads[5] = {u"記　号", u"開口幅", u"開口高", u"床　高", u"箇所数"};
const char16_t* const kSumLabels[4] = {u"開口部等の総面積", u"仕上部分の面積計",
                                       u"補正 増(＋) 減(－)", u"仕上面積単室合計"};
const char16_t* const kFinishLabels[kCategories] = {u"床　材", u"腰壁材", u"壁　材",
                                                    u"天井材", u"巾　木", u"回　縁"};
const char16_t* const kPartialHeading =
    u"部分仕上表　（増減欄が、１は全体仕上げに部分仕上げが加算され、０は減算されます。）";
const char16_t* const kPartialHeads[8] = {u"仕上",         u" 幅 ",         u"長さ",
                                          u"増減",         u"部分仕上　１", u"部分仕上　２",
                                          u"部分仕上　３", u"面積(長さ)"};
const double kPartialHeadX[8] = {40, 613, 1269, 1790, 2788, 4976, 7164, 8835};
const char16_t* const kInitials[kCategories] = {u"床", u"腰", u"壁", u"天", u"巾", u"回"};

// Where each row of the quantity grid is printed.
constexpr double kShapeTop = 920;    // grid rows 0..3 and the shape's entries
constexpr double kOpeningTop = 2320; // opening rows, then the two sums below them
double gridRowY(int row) {
    if (row <= gridrow::kShapeTotal)
        return kShapeTop + kRow * row;
    if (row == gridrow::kSingleRoom)
        return 5400;
    return kOpeningTop + kRow * (row - gridrow::opening(1)); // openings, total, net
}
constexpr double kQuantityX = 4550; // first category column's numbers
constexpr double quantityX(int cat) { return kQuantityX + kColumn * cat; }
constexpr double kSumLabelTop = 4560;
constexpr double kCountTop = 5120;  // 同形室数 and the corrections
constexpr double kFinishTop = 5680; // the six finish rows
constexpr double kRemarkTop = 7360;

// The partial table.
constexpr double kPartialTop = 8700;
const double kPartialRuleX[] = {0, 438, 1094, 1750, 2188, 4376, 6564, 8752, 9625};
const double kPartialNameX[kNameSlots] = {2238, 4426, 6614};

// The page: A4 portrait, and the lowest a row may reach (5 mm above the edge).
constexpr double kPageHeight = 16838;
constexpr double kPageBottom = kPageHeight - 283;
// A continuation page: its heading, then the partial table from here.
constexpr double kContinuedTop = 860;
// Room kept free before the next column's rule.
constexpr double kGap = 60;

// Draws relative to the origin.
struct Sheet {
    DrawingSurface& s;
    double x0, y0;
    void text(double x, double y, const QString& t) { s.textAt(x0 + x, y0 + y, t); }
    // A text that may be wider than the room up to `right`: fitted into it.
    void fit(double x, double y, double right, const QString& t, double gap = kGap) {
        sheettext::textIn(s, x0 + x, y0 + y, right - gap - x, t);
    }
    void fitted(double x, double y, const sheettext::Fitted& f) {
        s.fittedAt(x0 + x, y0 + y, f.text, f.fit);
    }
    void text(double x, double y, const char16_t* t) { text(x, y, QString::fromUtf16(t)); }
    void line(double x1, double y1, double x2, double y2) {
        s.line(x0 + x1, y0 + y1, x0 + x2, y0 + y2);
    }
    // Only quantities that are not 0; in a column ending at `right`.
    void nonZero(double x, double y, double right, const CellValue& c) {
        if (numbers::value(c) != 0)
            fit(x, y, right, f7(c));
    }
};

void upperRules(Sheet& d) {
    for (int k = 0; k <= 27; ++k)
        d.line(0, 580 + kRow * k, 9625, 580 + kRow * k);
    for (int k = 0; k <= 11; ++k)
        d.line(columnX(k), 580, columnX(k), 4500);
    for (int k = 0; k <= 6; ++k)
        d.line(4375 + kColumn * k, 4500, 4375 + kColumn * k, 5620);
    d.line(0, 4500, 0, 8140);
    for (int x : {875, 3500, 6125, 8750})
        d.line(x, 5620, x, 7300);
    d.line(9625, 5340, 9625, 8140);
}

// The rows of the partial table: one for each partial amount that is not 0,
// none at all when the amounts add up to 0.
std::vector<int> partialTableRows(const RoomBuffer& b) {
    double sum = 0;
    std::vector<int> rows;
    for (int p = 0; p < kPartialRowsAll; ++p) {
        const double amount = numbers::value(b.suuryou[kPartialAmounts + p]);
        if (amount != 0) {
            sum += amount;
            rows.push_back(p);
        }
    }
    return sum == 0 ? std::vector<int>() : rows;
}

// How many rows fit below `top` (the table's upper rule, from the origin)
// with the heading row, at the vertical offset y0.
int rowsBelow(double top, double y0) {
    return std::max(0, int(std::floor((kPageBottom - y0 - top) / kRow)) - 1);
}

// The partial rows each page holds: the first page below the remarks, the
// rest on continuation pages. At least one page; a page holds at least one
// row, however low the offsets put it.
std::vector<std::vector<int>> partialPages(const RoomBuffer& b, double y0) {
    const std::vector<int> rows = partialTableRows(b);
    std::vector<std::vector<int>> pages(1);
    std::size_t next = std::min<std::size_t>(rows.size(), std::size_t(rowsBelow(kPartialTop, y0)));
    pages[0].assign(rows.begin(), rows.begin() + std::ptrdiff_t(next));
    const std::size_t perPage = std::max(1, rowsBelow(kContinuedTop, y0));
    while (next < rows.size()) {
        const std::size_t n = std::min(perPage, rows.size() - next);
        pages.emplace_back(rows.begin() + std::ptrdiff_t(next),
                           rows.begin() + std::ptrdiff_t(next + n));
        next += n;
    }
    return pages;
}

void partialTable(Sheet& d, const RoomBuffer& b, const std::vector<int>& rows, double top) {
    const int n = int(rows.size());
    if (n == 0)
        return;
    for (int k = 0; k <= n + 1; ++k)
        d.line(0, top + kRow * k, 9625, top + kRow * k);
    for (double x : kPartialRuleX)
        d.line(x, top, x, top + kRow * (n + 1));
    d.text(kHeadInset, top - 220, kPartialHeading);
    for (int k = 0; k < 8; ++k)
        d.text(kPartialHeadX[k], top + 60, kPartialHeads[k]);
    int m = 0;
    for (int p : rows) {
        const CellValue& amount = b.suuryou[kPartialAmounts + p];
        ++m;
        const double y = top + 60 + kRow * m;
        const int cat = partialRowCategory(p), r = partialRowInCategory(p);
        d.text(130, y, kInitials[cat]);
        // The narrowest columns: seven characters just fit before their rule.
        constexpr double kNarrowGap = 25;
        if (isAreaCategory(cat)) {
            d.fit(538, y, kPartialRuleX[2], f7(b.sunpou[areaWidth(cat, r)]), kNarrowGap);
            d.fit(1194, y, kPartialRuleX[3], f7(b.sunpou[areaLength(cat, r)]), kNarrowGap);
        } else {
            d.text(538, y, QString(7, u' '));
            d.fit(1194, y, kPartialRuleX[3], f7(b.sunpou[lengthLength(cat, r)]), kNarrowGap);
        }
        d.fit(1880, y, kPartialRuleX[4], sheettext::asStored(b.zougen[flag(cat, r)]));
        for (int s = 0; s < kNameSlots; ++s)
            d.fit(kPartialNameX[s], y, kPartialRuleX[5 + s], b.siagemei[partialName(cat, r, s)]);
        d.fit(8952, y, 9625 + kGap, f7(amount));
    }
}

// The room number and name of the heading; the name never reaches the date.
void roomHeading(Sheet& d, int number, const QString& name) {
    d.text(125, 280, u"室　名");
    d.fit(1075, 280, 1825, sheettext::direct(number));
    d.fitted(1825, 280,
             sheettext::fittedBetween(QStringLiteral("【 "), name, QStringLiteral(" 】"),
                                      3650 - kGap - 1825));
}

} // namespace

double dataSheetHeight(const RoomBuffer& b) {
    const std::size_t n = partialTableRows(b).size();
    return n == 0 ? 8140 : kPartialTop + kRow * double(n + 1);
}

int dataSheetPages(const ProjectData& p) {
    return dataSheetPages(p.roomBuffer, p.print.printOffsetY);
}

int dataSheetPages(const RoomBuffer& b, double offsetY) {
    return int(partialPages(b, offsetY).size());
}

double dataSheetPageHeight() { return kPageHeight; }

void detahyou(const ProjectData& p, DrawingSurface& surface, int page) {
    detahyou(p, p.roomBuffer, p.print.printRoomNumber, p.print.printRoomName, surface, page);
}

void detahyou(const ProjectData& p, const RoomBuffer& b, int number, const QString& name,
              DrawingSurface& surface, int page) {
    Sheet d{surface, p.print.printOffsetX, p.print.printOffsetY};
    const std::vector<std::vector<int>> pages = partialPages(b, p.print.printOffsetY);
    if (page > 0) {
        // A continuation: which room, and the partial rows that did not fit.
        if (page >= int(pages.size()))
            return;
        d.text(125, 0, u"工事名");
        d.fit(1075, 0, 9625, p.job.kouji.toText());
        roomHeading(d, number, name);
        d.text(3650, 280, u"（続き）");
        partialTable(d, b, pages[std::size_t(page)], kContinuedTop);
        return;
    }

    // Heading.
    d.text(125, 0, u"工事名");
    d.fit(1075, 0, 9625, p.job.kouji.toText());
    d.fit(3650, 280, 6350, p.job.gappi);
    d.fit(6350, 280, 9625 + kGap, p.file.jobFilePath);
    roomHeading(d, number, name);

    for (int col = 0; col < 11; ++col)
        d.text(kHeadInset + columnX(col), 640, kColumnHeads[col]);
    upperRules(d);

    // Room shape: the row numbers, the entered dimensions, then the quantities.
    for (int r = 0; r < 3; ++r)
        d.text(350, kShapeTop + kRow * r, sheettext::direct(r + 1));
    for (int i = kMainWidth; i <= kWainscotHeight; ++i)
        d.fit(1050 + columnX(i), gridRowY(gridrow::kMain), columnX(i + 2), f7(b.sunpou[i]));
    for (int k = 0; k < 2; ++k) {
        d.fit(1050 + columnX(k), gridRowY(gridrow::kSub1), columnX(k + 2),
              f7(b.sunpou[sub1Field(k)]));
        d.fit(1050 + columnX(k), gridRowY(gridrow::kSub2), columnX(k + 2),
              f7(b.sunpou[sub2Field(k)]));
    }
    d.text(3750, 1760, u"　計　");

    // Openings: their entries, then every row's quantities.
    for (int k = 0; k < 5; ++k)
        d.text(kHeadInset + columnX(k), 2040, kOpeningHeads[k]);
    for (int j = 1; j <= kOpeningRows; ++j)
        for (int k = kOpeningSymbol; k <= kOpeningCount; ++k)
            d.fit(175 + columnX(k), gridRowY(gridrow::opening(j)), columnX(k + 1),
                  f7(b.sunpou[openingField(j, k)]));
    for (int cell = 0; cell < kGridCells; ++cell)
        d.nonZero(quantityX(gridCategory(cell)), gridRowY(gridRow(cell)),
                  quantityX(gridCategory(cell)) + kColumn - 175, b.suuryou[cell]);

    // Sums, the room count and the corrections.
    for (int k = 0; k < 4; ++k)
        d.text(2800, kSumLabelTop + kRow * k, kSumLabels[k]);
    d.text(125, kCountTop, u"同形室数");
    d.fit(1350, kCountTop, 2800, sheettext::asStored(b.sunpou[kRoomCount]));
    for (int cat = 0; cat < kCategories; ++cat)
        d.fit(quantityX(cat), kCountTop, quantityX(cat) + kColumn - 175,
              f7(b.sunpou[correction(cat)]));

    // Finishes: the category, its three names and its main quantity.
    for (int cat = 0; cat < kCategories; ++cat) {
        const double y = kFinishTop + kRow * cat;
        d.text(kHeadInset, y, kFinishLabels[cat]);
        d.fit(8925, y, 9625 + kGap, f7(b.suuryou[mainQuantity(cat)]));
    }
    for (int cat = 0; cat < kCategories; ++cat)
        for (int s = 0; s < kNameSlots; ++s)
            d.fit(1075 + 2625 * s, kFinishTop + kRow * cat, 3500 + 2625 * s,
                  b.siagemei[mainName(cat, s)]);

    d.text(kHeadInset, kRemarkTop, u"備　考");
    for (int k = 0; k < kBikou; ++k)
        d.fit(1075, kRemarkTop + kRow * k, 9625, b.bikou[k]);

    partialTable(d, b, pages[0], kPartialTop);
}
