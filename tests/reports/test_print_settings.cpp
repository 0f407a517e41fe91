// Guards the arithmetic behind the print dialogs: offsets typed in millimetres
// (their range, lower bound included) and the range of rooms to print.
#include "reports/print_settings.h"

#include <QTest>

// Each *_data slot builds a table whose columns the matching slot reads with QFETCH; QTest runs
// that slot once per row, under the row's name.
class TestPrintSettings : public QObject {
    Q_OBJECT
private slots:
    void offsets_data();
    void offsets();
    void offsetText_data();
    void offsetText();
    void roomRange_data();
    void roomRange();
};

void TestPrintSettings::offsets_data() {
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("down");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // Offsets scale at 56 twips per millimetre: 22 × 56 = 1232, and the limits 40 and 50 give 2240
    // and 2800.
    QTest::newRow("22 and 22") << "22"
                               << "22" << true << 1232.0 << 1232.0;
    // Empty fields are accepted and read as 0, which puts the print at the corner.
    QTest::newRow("the corner, empty") << ""
                                       << "" << true << 0.0 << 0.0;
    QTest::newRow("0 and 0") << "0"
                             << "0" << true << 0.0 << 0.0;
    QTest::newRow("40 and 50, the limits") << "40"
                                           << "50" << true << 2240.0 << 2800.0;
    // Unreadable text does not reject the pair: "abc" gives 0, and "7mm" gives 392 = 7 × 56.
    QTest::newRow("full-width or text reads as 0") << "abc"
                                                   << "7mm" << true << 0.0 << 392.0;
    // Going past either limit on either axis rejects both offsets; the x and y of rejected rows
    // are never compared.
    QTest::newRow("40.1 across") << "40.1"
                                 << "10" << false << 0.0 << 0.0;
    QTest::newRow("50.1 down") << "0"
                               << "50.1" << false << 0.0 << 0.0;
    QTest::newRow("below 0 across") << "-1"
                                    << "10" << false << 0.0 << 0.0;
    // The lower bound 0 is inclusive, so even −0.01 is rejected.
    QTest::newRow("below 0 down") << "10"
                                  << "-0.01" << false << 0.0 << 0.0;
}

void TestPrintSettings::offsets() {
    QFETCH(QString, across);
    QFETCH(QString, down);
    QFETCH(bool, accepted);
    QFETCH(double, x);
    QFETCH(double, y);
    const auto offsets = printsettings::offsetsFromMm(across, down);
    QCOMPARE(offsets.has_value(), accepted);
    // Rejected rows hold no value, so the offsets are only read when accepted is true.
    if (accepted) {
        QCOMPARE(offsets->x, x);
        QCOMPARE(offsets->y, y);
    }
}

void TestPrintSettings::offsetText_data() {
    QTest::addColumn<double>("twips");
    QTest::addColumn<QString>("text");
    // offsetMmText turns twips back into millimetres: 1232 / 56 = 22 shows no decimals, and 600 /
    // 56 = 10.714285714… shows as 15 significant digits.
    QTest::newRow("default") << 1232.0 << "22";
    QTest::newRow("preview's 600") << 600.0 << "10.7142857142857";
    QTest::newRow("zero") << 0.0 << "0";
}

void TestPrintSettings::offsetText() {
    QFETCH(double, twips);
    QFETCH(QString, text);
    QCOMPARE(printsettings::offsetMmText(twips), text);
}

void TestPrintSettings::roomRange_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // Expected rooms are zero-based indices: room 3 is index 2.
    QTest::addColumn<QList<int>>("rooms"); // indices
    QTest::addColumn<bool>("bad");
    QTest::newRow("3 to 3") << "3"
                            << "3" << QList<int>{2} << false;
    QTest::newRow("1 to 4") << "1"
                            << "4" << QList<int>{0, 1, 2, 3} << false;
    // A first room past the last gives no rooms but no bad-number flag, as does an empty last.
    QTest::newRow("5 to 2: none") << "5"
                                  << "2" << QList<int>{} << false;
    QTest::newRow("empty last: none") << "4"
                                      << "" << QList<int>{} << false;
    // Fractions round to the nearest room: 2.4 to 2 and 3.4 to 3, so indices 1 and 2.
    QTest::newRow("fractions to the nearest") << "2.4"
                                              << "3.4" << QList<int>{1, 2} << false;
    QTest::newRow("a half to even") << "2.5"
                                    << "4.5" << QList<int>{2, 2, 4} << false;
    QTest::newRow("59 to 60") << "59"
                              << "60" << QList<int>{58, 59} << false;
    // 60 is the highest room accepted; asking past it sets badNumber but still returns rooms 59
    // and 60.
    QTest::newRow("past 60 keeps the rooms before") << "59"
                                                    << "62" << QList<int>{58, 59} << true;
    // An empty first, unlike an empty last, sets the flag.
    QTest::newRow("empty first is room 0") << ""
                                           << "3" << QList<int>{} << true;
    // A last number far past the int range still returns allRooms() with the flag set, rather than
    // failing.
    QTest::newRow("huge last stops after 60")
        << "1"
        << "99999999999999999999" << printsettings::allRooms() << true;
    QTest::newRow("negative first") << "-5"
                                    << "2" << QList<int>{} << true;
}

void TestPrintSettings::roomRange() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QList<int>, rooms);
    QFETCH(bool, bad);
    // Both the kept rooms and the flag are compared, so each row checks them together.
    const printsettings::RoomRange range = printsettings::roomRange(first, last);
    QCOMPARE(range.rooms, rooms);
    QCOMPARE(range.badNumber, bad);
}

QTEST_GUILESS_MAIN(TestPrintSettings)
#include "test_print_settings.moc"
