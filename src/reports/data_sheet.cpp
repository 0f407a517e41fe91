#include "data_sheet.h"

#include "project/numbers.h"
#include "sheet_text.h"

using namespace layout;
using sheettext::f7;

namespace {

const char16_t* const kLabels[36] = {
    u"  ＮＯ", u"間　口", u"奥　行", u"天井高", u"腰　高", u"　床", u"腰　壁", u"　壁　", u"天　井",
    u"巾　木", u"回　縁", u"　計　", u"記　号", u"開口幅", u"開口高", u"床　高", u"箇所数",
    u"開口部等の総面積", u"仕上部分の面積計", u"補正 増(＋) 減(－)", u"仕上面積単室合計", u"床　材",
    u"腰壁材", u"壁　材", u"天井材", u"巾　木", u"回　縁",
    u"部分仕上表　（増減欄が、１は全体仕上げに部分仕上げが加算され、０は減算されます。）", u"仕上",
    u" 幅 ", u"長さ", u"増減", u"部分仕上　１", u"部分仕上　２", u"部分仕上　３", u"面積(長さ)"};
const char16_t* const kInitials[6] = {u"床", u"腰", u"壁", u"天", u"巾", u"回"};

// Draws relative to the origin.
struct Sheet {
    DrawingSurface& s;
    double x0, y0;
    void text(double x, double y, const QString& t) { s.textAt(x0 + x, y0 + y, t); }
    void label(double x, double y, int i) { text(x, y, QString::fromUtf16(kLabels[i])); }
    void line(double x1, double y1, double x2, double y2) { s.line(x0 + x1, y0 + y1, x0 + x2, y0 + y2); }
    // Only quantities that are not 0.
    void nonZero(double x, double y, const CellValue& c) {
        if (numbers::value(c) != 0)
            text(x, y, f7(c));
    }
};

} // namespace

void detahyou(const ProjectData& p, DrawingSurface& surface) {
    const RoomBuffer& b = p.roomBuffer;
    Sheet d{surface, p.printOffsetX, p.printOffsetY};

    // 1. Heading.
    d.text(125, 0, QStringLiteral("工事名"));
    d.text(1075, 0, p.kouji.toText());
    d.text(3650, 280, p.gappi);
    d.text(6350, 280, p.jobFilePath);
    d.text(125, 280, QStringLiteral("室　名"));
    d.text(1075, 280, sheettext::direct(p.printRoomNumber));
    d.text(1825, 280, QStringLiteral("【 ") + p.printRoomName + QStringLiteral(" 】"));

    // 2. Column labels; 3. the rules of the upper sheet.
    for (int i = 0; i <= 10; ++i)
        d.label(195 + 875 * i, 640, i);
    for (int k = 0; k <= 27; ++k)
        d.line(0, 580 + 280 * k, 9625, 580 + 280 * k);
    for (int k = 0; k <= 11; ++k)
        d.line(875 * k, 580, 875 * k, 4500);
    for (int k = 0; k <= 6; ++k)
        d.line(4375 + 875 * k, 4500, 4375 + 875 * k, 5620);
    d.line(0, 4500, 0, 8140);
    for (int x : {875, 3500, 6125, 8750})
        d.line(x, 5620, x, 7300);
    d.line(9625, 5340, 9625, 8140);

    // 4., 5. Room shape rows and their values.
    for (int r = 0; r < 3; ++r)
        d.text(350, 920 + 280 * r, sheettext::direct(r + 1));
    for (int i = 0; i <= 3; ++i)
        d.text(1050 + 875 * i, 920, f7(b.sunpou[i]));
    for (int i = 4; i <= 7; ++i)
        d.text(1050 + 875 * ((i - 4) % 2), i < 6 ? 1200 : 1480, f7(b.sunpou[i]));
    // 6. Quantities of the shape rows and their totals.
    for (int i = 0; i <= 23; ++i)
        d.nonZero(4550 + 875 * (i % 6), 920 + 280 * (i / 6), b.suuryou[i]);
    // 7., 8. Total label and the opening column labels.
    d.label(3750, 1760, 11);
    for (int k = 0; k <= 4; ++k)
        d.label(195 + 875 * k, 2040, 12 + k);
    // 9. Openings.
    for (int i = 8; i <= 47; ++i)
        d.text(175 + 875 * ((i - 8) % 5), 2320 + 280 * ((i - 8) / 5), f7(b.sunpou[i]));
    // 10. Deductions and sums.
    for (int i = 24; i <= 89; ++i)
        d.nonZero(4550 + 875 * ((i - 24) % 6), i <= 83 ? 2320 + 280 * ((i - 24) / 6) : 5400, b.suuryou[i]);
    // 11., 12. Sum labels and the room count.
    for (int k = 0; k < 4; ++k)
        d.label(2800, 4560 + 280 * k, 17 + k);
    d.text(125, 5120, QStringLiteral("同形室数"));
    d.text(1350, 5120, sheettext::asStored(b.sunpou[kRoomCount]));
    // 13., 14. Finish rows: corrections, main-finish quantities and names.
    for (int cat = 0; cat < kCategories; ++cat) {
        d.label(195, 5680 + 280 * cat, 21 + cat);
        d.text(4550 + 875 * cat, 5120, f7(b.sunpou[correction(cat)]));
        d.text(8925, 5680 + 280 * cat, f7(b.suuryou[mainQuantity(cat)]));
    }
    for (int i = 0; i < kMainNames; ++i)
        d.text(1075 + 2625 * (i % 3), 5680 + 280 * (i / 3), b.siagemei[i]);
    // 15. Remarks.
    d.text(195, 7360, QStringLiteral("備　考"));
    for (int k = 0; k < kBikou; ++k)
        d.text(1075, 7360 + 280 * k, b.bikou[k]);

    // 16. Partial finishes, one row for each non-zero amount.
    double sum = 0;
    int n = 0;
    for (int p30 = 0; p30 < 30; ++p30) {
        const double amount = numbers::value(b.suuryou[kPartialAmounts + p30]);
        if (amount != 0) {
            sum += amount;
            ++n;
        }
    }
    if (sum == 0)
        return;
    for (int k = 0; k <= n + 1; ++k)
        d.line(0, 8700 + 280 * k, 9625, 8700 + 280 * k);
    for (int x : {0, 438, 1094, 1750, 2188, 4376, 6564, 8752, 9625})
        d.line(x, 8700, x, 8700 + 280 * (n + 1));
    d.label(195, 8480, 27);
    const int headX[] = {40, 613, 1269, 1790, 2788, 4976, 7164, 8835};
    for (int k = 0; k < 8; ++k)
        d.label(headX[k], 8760, 28 + k);
    int m = 0;
    for (int row = 0; row < 30; ++row) {
        if (numbers::value(b.suuryou[kPartialAmounts + row]) == 0)
            continue;
        ++m;
        const double y = 8760 + 280 * m;
        const int cat = partialRowCategory(row), r = partialRowInCategory(row);
        d.text(130, y, QString::fromUtf16(kInitials[cat]));
        if (isAreaCategory(cat)) {
            d.text(538, y, f7(b.sunpou[areaWidth(cat, r)]));
            d.text(1194, y, f7(b.sunpou[areaLength(cat, r)]));
        } else {
            d.text(538, y, QString(7, u' '));
            d.text(1194, y, f7(b.sunpou[lengthLength(cat, r)]));
        }
        d.text(1880, y, sheettext::asStored(b.zougen[flag(cat, r)]));
        const int nameX[] = {2238, 4426, 6614};
        for (int s = 0; s < 3; ++s)
            d.text(nameX[s], y, b.siagemei[partialName(cat, r, s)]);
        d.text(8952, y, f7(b.suuryou[kPartialAmounts + row]));
    }
}
