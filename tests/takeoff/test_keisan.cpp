// Guards the room calculation: these are the figures an estimator signs off, so
// every shown value of the worked examples, every opening case and every count
// rule must come out exactly.
#include "project/numbers.h"
#include "takeoff/keisan.h"
#include "worked_example.h"

#include <QTest>

using namespace layout;

namespace {

// A room whose field 2 holds 3.0 and whose lower ceiling holds 2.4. The two heights differ, so the
// room is calculated as sloped, and slopedExample checks the figures that come out of it.
SheetFields slopedRoom() {
    SheetFields f;
    f[0] = "3.0";
    f[1] = "4.0";
    f[2] = "3.0";
    f[kLowerCeilingField] = "2.4";
    return f;
}

// The sheet shows non-zero results formatted and zero ones blank.
QString shown(const CellValue& c) {
    return numbers::value(c) == 0 ? QString() : numbers::format(c);
}

// Runs Keisan on a fresh buffer with an empty remarks list, so every result comes only from the
// fields passed in. Tests that need cells filled beforehand call Keisan directly on their own
// buffer.
RoomBuffer calculate(const SheetFields& f) {
    RoomBuffer b;
    Keisan(b, f, {});
    return b;
}

} // namespace

class TestKeisan : public QObject {
    Q_OBJECT
private slots:
    void normalExample_data();
    void normalExample();
    void slopedExample_data();
    void slopedExample();
    void openingCases_data();
    void openingCases();
    void slopedWithEqualHeightsIsNormal();
    void lowerCeilingDiscardsSubRooms();
    void roomCount_data();
    void roomCount();
    void correctionsAndNoWainscot();
    void mainQuantityWithPartialFlags_data();
    void mainQuantityWithPartialFlags();
    void emptyRoom();
    void fieldsAndRemarksCopied();
};

// Adds one row per entry of the worked example's shown table. Its name labels the row, first is
// the index of its first result cell, and the shown strings are the expected text of its six
// consecutive category cells.
void TestKeisan::normalExample_data() {
    // clang-format off
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("values"); // the six categories as shown
    for (const auto& r : workedexample::kShown) {
        QStringList values;
        for (const char* v : r.shown)
            values << QString::fromLatin1(v);
        QTest::newRow(r.name) << r.first << values;
    }
    // clang-format on
}

// Compares six consecutive cells starting at row as the sheet would show them, so an expected
// empty string stands for a zero value. It also requires the room count to be stored as the number
// 1.
void TestKeisan::normalExample() {
    QFETCH(int, row);
    QFETCH(QStringList, values);
    const RoomBuffer b = calculate(workedexample::fields());
    for (int cat = 0; cat < kCategories; ++cat)
        QCOMPARE(shown(b.suuryou[row + cat]), values[cat]);
    QCOMPARE(b.sunpou[kRoomCount], CellValue::number(1));
}

// Expected figures for slopedRoom by category index 0 to 5. They work out as floor 3 x 4 = 12.00,
// ceiling 3 x 4.04 = 12.12, baseboard 2 x (3 + 4) = 14.00 and cornice 2 x (3 + 4.04) = 14.08. The
// wainscot category shows blank.
void TestKeisan::slopedExample_data() {
    // clang-format off
    QTest::addColumn<int>("cat");
    QTest::addColumn<QString>("value");
    QTest::newRow("床") << 0 << "12.00";
    QTest::newRow("腰壁") << 1 << "";
    QTest::newRow("壁") << 2 << "37.80";
    QTest::newRow("天井") << 3 << "12.12";
    QTest::newRow("巾木") << 4 << "14.00";
    QTest::newRow("回縁") << 5 << "14.08";
    // clang-format on
}

void TestKeisan::slopedExample() {
    QFETCH(int, cat);
    QFETCH(QString, value);
    const RoomBuffer b = calculate(slopedRoom());
    // The sloped length for these three arguments is expected to come back already as 4.04, the
    // figure that the ceiling and cornice values above are built on.
    QCOMPARE(slopeLength(3.0, 2.4, 4.0), 4.04);
    QCOMPARE(shown(b.suuryou[kMainRow + cat]), value);
    // A sloped room fills only the main row: both sub-room rows stay empty, and the main quantity
    // equals the main row.
    QVERIFY(b.suuryou[kSub1Row + cat].isEmpty());
    QVERIFY(b.suuryou[kSub2Row + cat].isEmpty());
    QCOMPARE(shown(b.suuryou[mainQuantity(cat)]), value);
}

// Each row gives, as typed, the wainscot height K, the ceiling height H, the opening height ht and
// its height above the floor fl. It then gives the deductions expected in the wainscot, wall,
// baseboard and cornice cells.
void TestKeisan::openingCases_data() {
    // clang-format off
    QTest::addColumn<QString>("K");
    QTest::addColumn<QString>("H");
    QTest::addColumn<QString>("ht");
    QTest::addColumn<QString>("fl");
    QTest::addColumn<QStringList>("expected"); // 腰壁, 壁, 巾木, 回縁; "-" = cell left empty
    // w = 2, n = 3 throughout, so each product carries a factor 6.
    QTest::newRow("above the wainscot") << "0.9" << "2.4" << "1.0" << "1.2"
                                        << QStringList{"-", "6", "-", "-"};
    // An opening starting exactly at the wainscot top deducts only from the wall, just like one
    // that starts above it.
    QTest::newRow("fl = K: wall only") << "0.9" << "2.4" << "1.0" << "0.9"
                                       << QStringList{"-", "6", "-", "-"};
    QTest::newRow("within the wainscot") << "1.2" << "2.4" << "0.5" << "0.3"
                                         << QStringList{"3", "-", "-", "-"};
    // Boundaries use values exact in binary: 0.4 + 0.8 is not 1.2 in double precision.
    QTest::newRow("fl + ht = K: wainscot only") << "1.5" << "2.4" << "1.0" << "0.5"
                                                << QStringList{"6", "-", "-", "-"};
    // The opening spans 0.5 to 1.5 across a wainscot top of 0.9. That takes 0.4 x 6 = 2.4 off the
    // wainscot and 0.6 x 6 = 3.6 off the wall.
    QTest::newRow("crossing the wainscot top") << "0.9" << "2.4" << "1.0" << "0.5"
                                               << QStringList{"2.4", "3.6", "-", "-"};
    // A door from the floor up to 2.0 takes 0.9 x 6 = 5.4 from the wainscot and 1.1 x 6 = 6.6 from
    // the wall. Because it stands at fl = 0, its width times count, 2 x 3 = 6, also comes off the
    // baseboard.
    QTest::newRow("door lower than ceiling") << "0.9" << "2.4" << "2.0" << "0"
                                             << QStringList{"5.4", "6.6", "6", "-"};
    QTest::newRow("door within the wainscot") << "1.2" << "2.4" << "1.0" << "0"
                                              << QStringList{"6", "-", "6", "-"};
    // A door taller than the ceiling puts its whole 2.6 x 6 = 15.6 in the wainscot cell and leaves
    // the wall and cornice empty.
    QTest::newRow("door higher than ceiling") << "0.9" << "2.4" << "2.6" << "0"
                                              << QStringList{"15.6", "-", "6", "-"};
    // A door reaching exactly the ceiling also deducts 6 from the cornice, and the wall takes (2.4
    // - 0.9) x 6 = 9.
    QTest::newRow("door as high as ceiling") << "0.9" << "2.4" << "2.4" << "0"
                                             << QStringList{"5.4", "9", "6", "6"};
    QTest::newRow("no wainscot, door") << "0" << "2.4" << "2.0" << "0"
                                       << QStringList{"-", "12", "6", "-"};
    // When ht equals H, a raised opening still deducts both baseboard and cornice, the same as one
    // at the floor.
    QTest::newRow("no wainscot, ht = H, raised") << "0" << "2.4" << "2.4" << "0.3"
                                                 << QStringList{"-", "14.4", "6", "6"};
    QTest::newRow("no wainscot, ht = H, at floor") << "0" << "2.4" << "2.4" << "0"
                                                   << QStringList{"-", "14.4", "6", "6"};
    // With no wainscot and ht above H, the whole 2.6 x 6 = 15.6 comes off the wall, and the
    // baseboard and cornice stay empty.
    QTest::newRow("no wainscot, ht > H") << "0" << "2.4" << "2.6" << "0"
                                         << QStringList{"-", "15.6", "-", "-"};
    QTest::newRow("no wainscot, window") << "0" << "2.4" << "1.0" << "0.9"
                                         << QStringList{"-", "6", "-", "-"};
    // An empty wainscot field acts as no wainscot, even for a raised opening taller than H: 3.0 x
    // 6 = 18 comes off the wall.
    QTest::newRow("K = 0 with fl != 0 above H") << "" << "2.4" << "3.0" << "0.5"
                                                << QStringList{"-", "18", "-", "-"};
    // clang-format on
}

// Types only the ceiling, the wainscot and opening row 5, with width 2 and count 3. It then checks
// the four deducting cells of that row against the case.
void TestKeisan::openingCases() {
    QFETCH(QString, K);
    QFETCH(QString, H);
    QFETCH(QString, ht);
    QFETCH(QString, fl);
    QFETCH(QStringList, expected);
    SheetFields f;
    f[kCeilingHeight] = H;
    f[kWainscotHeight] = K;
    // Row 5 rather than row 1, so that row 1 stays untyped and can be checked as a zero row at the
    // end.
    const int j = 5;
    f[openingField(j, kOpeningWidth)] = "2";
    f[openingField(j, kOpeningHeight)] = ht;
    f[openingField(j, kOpeningFloor)] = fl;
    f[openingField(j, kOpeningCount)] = "3";
    const RoomBuffer b = calculate(f);
    QVERIFY(b.suuryou[openingDeduction(j, 0)].isEmpty()); // floor and ceiling never
    QVERIFY(b.suuryou[openingDeduction(j, 3)].isEmpty());
    const int cats[] = {1, 2, 4, 5};
    for (int k = 0; k < 4; ++k) {
        const CellValue& c = b.suuryou[openingDeduction(j, cats[k])];
        if (expected[k] == "-") {
            QVERIFY2(c.isEmpty(), qPrintable(QString("category %1").arg(cats[k])));
        } else {
            QVERIFY(c.isNumber());
            // Both sides go through numbers::format, so the double result is judged at the two
            // decimal places the sheet shows.
            QCOMPARE(numbers::format(c.numberValue()), numbers::format(expected[k].toDouble()));
        }
    }
    // Other rows are empty: zeros in the cells their case names (the baseboard here).
    QCOMPARE(b.suuryou[openingDeduction(1, 4)], CellValue::number(0));
}

// Field 2 is 2.4 in both rooms, so giving the lower ceiling the same 2.4 must leave the
// calculation normal, with every category cell matching.
void TestKeisan::slopedWithEqualHeightsIsNormal() {
    SheetFields normal;
    normal[0] = "3.6";
    normal[1] = "2.75";
    normal[2] = "2.4";
    normal[3] = "0.9";
    SheetFields sloped = normal;
    sloped[kLowerCeilingField] = "2.4";
    const RoomBuffer a = calculate(normal);
    const RoomBuffer b = calculate(sloped);
    for (int cat = 0; cat < kCategories; ++cat)
        QCOMPARE(numbers::format(b.suuryou[cat]), numbers::format(a.suuryou[cat]));
}

// Starts from the worked example, types sub-room fields 6 and 7, and sets a lower ceiling of 2.1.
// Slots 4, 6 and 7 must then be zeroed, slot 5 must keep the typed 2.1, and every sub-room result
// cell up to the shape total must stay empty.
void TestKeisan::lowerCeilingDiscardsSubRooms() {
    SheetFields f = workedexample::fields();
    f[6] = "1.0";
    f[7] = "0.5";
    f[kLowerCeilingField] = "2.1";
    const RoomBuffer b = calculate(f);
    QCOMPARE(b.sunpou[4], CellValue::number(0));
    QCOMPARE(b.sunpou[5], CellValue(QStringLiteral("2.1")));
    QCOMPARE(b.sunpou[6], CellValue::number(0));
    QCOMPARE(b.sunpou[7], CellValue::number(0));
    for (int i = kSub1Row; i < kShapeTotalRow; ++i)
        QVERIFY(b.suuryou[i].isEmpty());
}

// Each row gives the typed count, what the count slot stores afterwards, and the factor the main
// floor is multiplied by. Empty, zero, negative and 1.5 all fall back to a stored number 1, while
// 2 and 2.5 are kept as typed text and used as the factor.
void TestKeisan::roomCount_data() {
    // clang-format off
    QTest::addColumn<QString>("count");
    QTest::addColumn<CellValue>("stored");
    QTest::addColumn<double>("factor");
    QTest::newRow("empty") << "" << CellValue::number(1) << 1.0;
    QTest::newRow("zero") << "0" << CellValue::number(1) << 1.0;
    QTest::newRow("negative") << "-1" << CellValue::number(1) << 1.0;
    QTest::newRow("1.5") << "1.5" << CellValue::number(1) << 1.0;
    QTest::newRow("2") << "2" << CellValue(QStringLiteral("2")) << 2.0;
    QTest::newRow("2.5 stays") << "2.5" << CellValue(QStringLiteral("2.5")) << 2.5;
    // clang-format on
}

void TestKeisan::roomCount() {
    QFETCH(QString, count);
    QFETCH(CellValue, stored);
    QFETCH(double, factor);
    SheetFields f = workedexample::fields();
    f[kRoomCount] = count;
    const RoomBuffer b = calculate(f);
    QCOMPARE(b.sunpou[kRoomCount], stored);
    // 3.6 x 2.7 and 1.8 x 0.9 are the worked example's two floor parts, adding to 9.72 + 1.62 =
    // 11.34 for one room.
    QCOMPARE(numbers::value(b.suuryou[mainQuantity(0)]), 3.6 * 2.7 * factor + 1.8 * 0.9 * factor);
}

// A floor correction of -1.34 takes the single-room floor from 11.34 to 10.00, while the net row
// keeps 11.34. A wall correction of 2.5 lifts 18.32 to 20.82.
void TestKeisan::correctionsAndNoWainscot() {
    SheetFields f = workedexample::fields();
    f[correction(0)] = "-1.34";
    f[correction(2)] = "2.5";
    RoomBuffer b = calculate(f);
    QCOMPARE(numbers::format(b.suuryou[kSingleRoomRow + 0]), QStringLiteral("10.00"));
    QCOMPARE(numbers::format(b.suuryou[kSingleRoomRow + 2]), QStringLiteral("20.82"));
    QCOMPARE(numbers::format(b.suuryou[kNetRow + 0]), QStringLiteral("11.34"));

    // Without a wainscot its names, its correction and its single-room total go.
    f[kWainscotHeight] = "";
    f[correction(1)] = "3";
    b.siagemei[mainName(1, 0)] = QStringLiteral("腰壁パネル");
    b.siagemei[mainName(1, 2)] = QStringLiteral("x");
    b.siagemei[mainName(2, 0)] = QStringLiteral("kept");
    // Recalculates into the same buffer. The category 1 names set above are cleared and category
    // 2's name is kept, and the wainscot main quantity becomes a zero number rather than empty.
    Keisan(b, f, {});
    QVERIFY(b.siagemei[mainName(1, 0)].isEmpty());
    QVERIFY(b.siagemei[mainName(1, 2)].isEmpty());
    QCOMPARE(b.siagemei[mainName(2, 0)], QStringLiteral("kept"));
    QVERIFY(b.sunpou[correction(1)].isEmpty());
    QVERIFY(b.suuryou[kSingleRoomRow + 1].isEmpty());
    QCOMPARE(b.suuryou[mainQuantity(1)], CellValue::number(0));
}

// Each row gives the floor partial flag and the expected main floor. With the flag 0 or empty, the
// 2.0 partial is taken off 11.34 to give 9.34; with 1 the floor stays at 11.34.
void TestKeisan::mainQuantityWithPartialFlags_data() {
    // clang-format off
    QTest::addColumn<CellValue>("flag");
    QTest::addColumn<QString>("floor");
    QTest::newRow("subtract") << CellValue::number(0) << "9.34";
    QTest::newRow("empty flag subtracts") << CellValue() << "9.34";
    QTest::newRow("add") << CellValue::number(1) << "11.34";
    // clang-format on
}

void TestKeisan::mainQuantityWithPartialFlags() {
    QFETCH(CellValue, flag);
    QFETCH(QString, floor);
    RoomBuffer b;
    b.suuryou[partialAmount(0, 2)] = CellValue::number(2.0); // a floor row 1.0 x 2.0
    b.zougen[layout::flag(0, 2)] = flag;
    Keisan(b, workedexample::fields(), {});
    QCOMPARE(numbers::format(b.suuryou[mainQuantity(0)]), floor);
    // The wall keeps 18.32 whatever the floor flag says.
    QCOMPARE(numbers::format(b.suuryou[mainQuantity(2)]), QStringLiteral("18.32"));
    QCOMPARE(b.suuryou[partialAmount(0, 2)], CellValue::number(2.0)); // not recomputed here
}

// With no fields and no remarks, the room count is still stored as 1 and the wainscot single-room
// cell is left empty. The unflagged 1.5 partial of category 4 is taken off a zero main quantity,
// giving -1.5.
void TestKeisan::emptyRoom() {
    RoomBuffer b;
    b.suuryou[partialAmount(4, 0)] = CellValue::number(1.5);
    Keisan(b, {}, {});
    for (int i = 0; i < kGridCells; ++i)
        if (i != kSingleRoomRow + 1)
            QCOMPARE(numbers::value(b.suuryou[i]), 0.0);
    QVERIFY(b.suuryou[kSingleRoomRow + 1].isEmpty());
    QCOMPARE(b.sunpou[kRoomCount], CellValue::number(1));
    QCOMPARE(b.suuryou[mainQuantity(4)], CellValue::number(-1.5));
}

// Keisan must copy typed fields into sunpou as text, keeping the thousands separator of
// "1,500.00". It must also take the remarks list in order, comma included, and leave a partial
// cell it does not calculate untouched.
void TestKeisan::fieldsAndRemarksCopied() {
    RoomBuffer b;
    b.suuryou[100] = CellValue(QStringLiteral("partial"));
    SheetFields f = workedexample::fields();
    f[30] = "1,500.00";
    Keisan(b, f, {QStringLiteral("NO1"), QString(), QStringLiteral("備考,3")});
    QCOMPARE(b.sunpou[30], CellValue(QStringLiteral("1,500.00")));
    QCOMPARE(b.sunpou[openingField(1, kOpeningSymbol)], CellValue(QStringLiteral("WD-1")));
    QCOMPARE(b.bikou[2], QStringLiteral("備考,3"));
    QCOMPARE(b.suuryou[100], CellValue(QStringLiteral("partial")));
}

QTEST_GUILESS_MAIN(TestKeisan)
#include "test_keisan.moc"
