// Guards the partial-finish Compute: the partial amounts include the room count,
// and ticking a row must move its amount from deducted to added at once.
#include "partial/partial_calc.h"
#include "project/numbers.h"

#include <QTest>

using namespace layout;

class TestPartialCalc : public QObject {
    Q_OBJECT
private slots:
    void compute_data();
    void compute();
    void otherCategoriesUntouched();
};

void TestPartialCalc::compute_data() {
    // clang-format off
    QTest::addColumn<int>("cat");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("count");
    QTest::addColumn<double>("singleRoom");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("deducted");
    QTest::addColumn<QString>("added");
    // The whole is 20 per room × 2 rooms = 40. The row is 2 × 3 × 2 rooms = 12, so unticked it
    // leaves 40 − 12 = 28, and ticked the main quantity goes back to the whole 40.
    QTest::newRow("floor 2 x 3 x 2") << 0 << "2" << "3" << "2" << 20.0 << "12.00" << "28.00" << "40.00";
    QTest::newRow("wall hand-computed area") << 2 << "25.5" << "1" << "1" << 30.0 << "25.50" << "4.50"
                                             << "30.00";
    // Nothing clamps the result: a row of 25 against a whole of 10 drives the main quantity to 10
    // − 25 = −15.
    QTest::newRow("ceiling larger than whole") << 3 << "5" << "5" << "1" << 10.0 << "25.00"
                                               << "-15.00" << "10.00";
    QTest::newRow("baseboard 12.5 x 3") << 4 << "" << "12.5" << "3" << 40.0 << "37.50" << "82.50"
                                        << "120.00";
    // The length arrives with a thousands separator and must still read as 1234, leaving 2000 −
    // 1234 = 766.
    QTest::newRow("molding formatted length") << 5 << "" << "1,234.00" << "1" << 2000.0
                                              << "1,234.00" << "766.00" << "2,000.00";
    // An empty length counts as zero, so the row takes nothing away and the whole 10 stays.
    QTest::newRow("width without length") << 1 << "2" << "" << "1" << 10.0 << "0.00" << "10.00"
                                          << "10.00";
    // clang-format on
}

void TestPartialCalc::compute() {
    QFETCH(int, cat);
    QFETCH(QString, width);
    QFETCH(QString, length);
    QFETCH(QString, count);
    QFETCH(double, singleRoom);
    QFETCH(QString, amount);
    QFETCH(QString, deducted);
    QFETCH(QString, added);
    RoomBuffer b;
    b.sunpou[kRoomCount] = CellValue(count);
    // The single-room quantity has one row per category, offset from kSingleRoomRow; the count
    // above is text, while this value is a number.
    b.suuryou[kSingleRoomRow + cat] = CellValue::number(singleRoom);
    if (isAreaCategory(cat)) {
        b.sunpou[areaWidth(cat, 0)] = CellValue(width);
        b.sunpou[areaLength(cat, 0)] = CellValue(length);
    } else {
        b.sunpou[lengthLength(cat, 0)] = CellValue(length);
    }
    // There is one flag per partial row; with all of them false, the row-0 amount is deducted from
    // the whole.
    subkeisan(b, cat, {false, false, false, false, false});
    QCOMPARE(numbers::format(b.suuryou[partialAmount(cat, 0)]), amount);
    QCOMPARE(numbers::format(b.suuryou[mainQuantity(cat)]), deducted);
    // Only row 0 was filled, so every other row must compute to the number 0 rather than stay
    // empty.
    for (int r = 1; r < kPartialRows; ++r)
        QCOMPARE(b.suuryou[partialAmount(cat, r)], CellValue::number(0));

    // Ticking row 0 alone must change the main quantity in this same call, with no other step in
    // between.
    subkeisan(b, cat, {true, false, false, false, false});
    QCOMPARE(numbers::format(b.suuryou[mainQuantity(cat)]), added);
}

void TestPartialCalc::otherCategoriesUntouched() {
    RoomBuffer b;
    b.sunpou[areaWidth(1, 0)] = CellValue(QStringLiteral("3"));
    b.sunpou[areaLength(1, 0)] = CellValue(QStringLiteral("3"));
    b.sunpou[kRoomCount] = CellValue::number(1);
    const RoomBuffer before = b;
    // Dimensions are set only for category 1, so computing category 0 may write only its own main
    // quantity and partial amounts.
    subkeisan(b, 0, {});
    // The skipped range assumes that category 0's partial amounts lie between partialAmount(0, 0)
    // and partialAmount(0, 4).
    for (int i = 0; i < kSuuryou; ++i)
        if (i != mainQuantity(0) && (i < partialAmount(0, 0) || i > partialAmount(0, 4)))
            QCOMPARE(b.suuryou[i], before.suuryou[i]);
    QCOMPARE(b.sunpou, before.sunpou);
    QCOMPARE(b.zougen, before.zougen);
}

QTEST_GUILESS_MAIN(TestPartialCalc)
#include "test_partial_calc.moc"
