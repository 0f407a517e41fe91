// Guards the material tally, the bill of materials an estimator buys by: which
// rooms count in each mode, how names are matched and in which order they appear.
#include "project/numbers.h"
#include "reports/tally.h"
#include "sample_project.h"

#include <QTest>

using namespace layout;

namespace {

using Lists = std::array<TallyList, kCategories>;

// A room using `name` as its first floor finish with a floor quantity of `amount`.
void floorRoom(JobContents& p, int r, const QString& roomName, const QString& name, double amount) {
    p.situmei[r] = roomName;
    // Category 0 is the floor: mainName(0, 0) is its first name slot and mainQuantity(0) the one
    // quantity that category's main names share.
    p.rooms[r].siagemei[mainName(0, 0)] = CellValue(name);
    p.rooms[r].suuryou[mainQuantity(0)] = CellValue::number(amount);
}

// Lists names in tally order, reading only the first tallyCount entries so unused slots of the
// fixed list are ignored.
QStringList names(const TallyList& list) {
    QStringList out;
    for (int i = 0; i < tallyCount(list); ++i)
        out << list[i].name;
    return out;
}

} // namespace

// Each test fills a bare JobContents by hand, runs zaisyukei into one list per category, and
// checks names, order and sums.
class TestTally : public QObject {
    Q_OBJECT
private slots:
    void modes_data();
    void modes();
    void breakdownMakesUpEveryLine_data();
    void breakdownMakesUpEveryLine();
    void breakdownNamesItsPlaces();
    void fullTallyListsNamesPastThirty();
    void mainAndPartialUsesAddUp();
    void matchingIsExact();
    void thirtyFirstNameDropped();
    void emptyCellsKeepAnEmptyQuantity();
    void everyPartialNameGoesToItsCategory();
};

void TestTally::modes_data() {
    QTest::addColumn<TallyMode>("mode");
    QTest::addColumn<QStringList>("included");
    // Material names are "m" plus the room's name. A room counts as marked when its name starts
    // with ＊ or *; " ＊C" begins with a blank and is unmarked. The fifth room has no name and is
    // left out in every mode, while " " still counts.
    QTest::newRow("all") << TallyMode::All
                         << QStringList{"m＊A", "m*B", "m ＊C", "m "}; // material names
    QTest::newRow("marked") << TallyMode::Marked << QStringList{"m＊A", "m*B"};
    QTest::newRow("unmarked") << TallyMode::Unmarked << QStringList{"m ＊C", "m "};
}

void TestTally::modes() {
    QFETCH(TallyMode, mode);
    QFETCH(QStringList, included);
    JobContents p;
    const QStringList roomNames{QStringLiteral("＊A"), QStringLiteral("*B"), QStringLiteral(" ＊C"),
                                QStringLiteral(" "), QString()};
    for (int r = 0; r < roomNames.size(); ++r)
        floorRoom(p, r, roomNames[r], "m" + roomNames[r], r + 1);
    Lists lists;
    zaisyukei(p, mode, lists);
    QCOMPARE(names(lists[0]), included);
}

void TestTally::mainAndPartialUsesAddUp() {
    JobContents p;
    const QString tile = QStringLiteral("磁器質タイル");
    // The tile sums over rooms and slots: 1.92 + 2.5 + 8.64 from room 7's partial row = 13.06,
    // listed before タイルカーペット since room 0 uses it first.
    floorRoom(p, 0, QStringLiteral("浴室"), tile, 1.92);
    floorRoom(p, 3, QStringLiteral("玄関"), tile, 2.5);
    p.situmei[7] = QStringLiteral("事務室");
    p.rooms[7].siagemei[mainName(0, 0)] = CellValue(QStringLiteral("タイルカーペット"));
    p.rooms[7].suuryou[mainQuantity(0)] = CellValue::number(56.16);
    p.rooms[7].siagemei[partialName(0, 2, 1)] = CellValue(tile);
    p.rooms[7].suuryou[partialAmount(0, 2)] = CellValue::number(8.64);
    p.rooms[7].zougen[flag(0, 2)] = CellValue::number(1); // flags are not read
    // The same name in two main slots counts the main quantity twice.
    p.rooms[7].siagemei[mainName(2, 0)] = CellValue(QStringLiteral("ＥＰ塗装"));
    p.rooms[7].siagemei[mainName(2, 2)] = CellValue(QStringLiteral("ＥＰ塗装"));
    p.rooms[7].suuryou[mainQuantity(2)] = CellValue::number(60);
    // A name used as wall and as ceiling finish is listed in both.
    p.rooms[7].siagemei[mainName(3, 0)] = CellValue(QStringLiteral("ＥＰ塗装"));
    p.rooms[7].suuryou[mainQuantity(3)] = CellValue::number(20);

    Lists lists;
    zaisyukei(p, TallyMode::All, lists);
    QCOMPARE(names(lists[0]), (QStringList{tile, QStringLiteral("タイルカーペット")}));
    QCOMPARE(numbers::format(lists[0][0].quantity), QStringLiteral("13.06"));
    // Both wall slots name ＥＰ塗装, so 60 is added twice: 120.
    QCOMPARE(lists[2][0].quantity, CellValue::number(120));
    // Category 3 gets its own line of 20, apart from the wall's 120.
    QCOMPARE(lists[3][0].quantity, CellValue::number(20));
    // Category 1 had no names and stays empty.
    QCOMPARE(tallyCount(lists[1]), 0);
}

void TestTally::matchingIsExact() {
    JobContents p;
    // Names match only character for character: case, full-width letters and a trailing blank each
    // make a new line, while the two plain "ABC" merge to 1 + 1 = 2.
    const QStringList variants{"ABC", "abc", "ＡＢＣ", "ABC ", "ABC"};
    for (int r = 0; r < variants.size(); ++r)
        floorRoom(p, r, QStringLiteral("室"), variants[r], 1);
    Lists lists;
    zaisyukei(p, TallyMode::All, lists);
    QCOMPARE(names(lists[0]), (QStringList{"ABC", "abc", "ＡＢＣ", "ABC "}));
    QCOMPARE(lists[0][0].quantity, CellValue::number(2));
}

void TestTally::thirtyFirstNameDropped() {
    JobContents p;
    // Rooms 0 to 30 bring 31 names to a 30-line list; the last, 材30, has no place.
    for (int r = 0; r < 31; ++r)
        floorRoom(p, r, QStringLiteral("室"), QStringLiteral("材%1").arg(r), 1);
    // 材0 is already listed, so room 40 still adds: 1 + 5 = 6.
    floorRoom(p, 40, QStringLiteral("室"), QStringLiteral("材0"), 5);
    Lists lists;
    zaisyukei(p, TallyMode::All, lists);
    QCOMPARE(tallyCount(lists[0]), 30);
    QCOMPARE(lists[0][29].name, QStringLiteral("材29"));
    QVERIFY(!names(lists[0]).contains(QStringLiteral("材30")));
    QCOMPARE(lists[0][0].quantity, CellValue::number(6)); // known names still add up
}

void TestTally::emptyCellsKeepAnEmptyQuantity() {
    JobContents p;
    p.situmei[0] = QStringLiteral("室");
    p.rooms[0].siagemei[mainName(5, 0)] = CellValue(QStringLiteral("木製回縁"));
    p.situmei[1] = QStringLiteral("室");
    p.rooms[1].siagemei[mainName(5, 0)] = CellValue(QStringLiteral("木製回縁"));
    Lists lists;
    // A name left at index 3 by an earlier run does not count once zaisyukei has run again.
    lists[5][3].name = QStringLiteral("from an earlier tally");
    zaisyukei(p, TallyMode::All, lists);
    QCOMPARE(tallyCount(lists[5]), 1);
    // The first use copies the empty cell; the second adds to it as a number.
    QCOMPARE(lists[5][0].quantity, CellValue::number(0));

    JobContents single;
    single.situmei[0] = QStringLiteral("室");
    single.rooms[0].siagemei[mainName(5, 0)] = CellValue(QStringLiteral("木製回縁"));
    // The same lists are reused; with only one use the empty cell is copied as is and stays empty,
    // not 0.
    zaisyukei(single, TallyMode::All, lists);
    QCOMPARE(lists[5][0].quantity, CellValue());
}

void TestTally::everyPartialNameGoesToItsCategory() {
    JobContents p;
    p.situmei[0] = QStringLiteral("室");
    // Every partial row of every category gets its own name and the amount cat × 10 + r, so each
    // list must hold kPartialRows lines in row order with those amounts.
    for (int cat = 0; cat < kCategories; ++cat)
        for (int r = 0; r < kPartialRows; ++r) {
            p.rooms[0].siagemei[partialName(cat, r, 2)] =
                CellValue(QStringLiteral("c%1r%2").arg(cat).arg(r));
            p.rooms[0].suuryou[partialAmount(cat, r)] = CellValue::number(cat * 10 + r);
        }
    Lists lists;
    zaisyukei(p, TallyMode::All, lists);
    for (int cat = 0; cat < kCategories; ++cat) {
        QCOMPARE(tallyCount(lists[cat]), kPartialRows);
        for (int r = 0; r < kPartialRows; ++r) {
            QCOMPARE(lists[cat][r].name, QStringLiteral("c%1r%2").arg(cat).arg(r));
            QCOMPARE(lists[cat][r].quantity, CellValue::number(cat * 10 + r));
        }
    }
}

// For every line of the tally, in each mode and category, the rooms listed as
// making it up add up to exactly the line's quantity.
void TestTally::breakdownMakesUpEveryLine_data() {
    QTest::addColumn<JobContents>("project");
    QTest::addColumn<TallyMode>("mode");
    // Two projects by three modes give six rows, each named like "sample, marked".
    for (const auto& [name, project] :
         {std::pair{"sample", makeSampleProject()}, std::pair{"full", makeFullProject()}})
        for (const auto& [modeName, mode] :
             {std::pair{"all", TallyMode::All}, std::pair{"marked", TallyMode::Marked},
              std::pair{"unmarked", TallyMode::Unmarked}})
            QTest::addRow("%s, %s", name, modeName) << project << mode;
}

void TestTally::breakdownMakesUpEveryLine() {
    QFETCH(JobContents, project);
    QFETCH(TallyMode, mode);
    Lists lists;
    zaisyukei(project, mode, lists);
    int lines = 0;
    for (int cat = 0; cat < kCategories; ++cat)
        for (int i = 0; i < tallyCount(lists[cat]); ++i, ++lines) {
            const TallyEntry& line = lists[cat][i];
            // tallyBreakdown lists the places that make up one line of the given mode and
            // category.
            const QList<TallyPlace> places = tallyBreakdown(project, mode, cat, line.name);
            QVERIFY2(!places.isEmpty(), qPrintable(line.name));
            // The sums must be exactly equal, not merely close; the message prints 17 significant
            // digits so a difference in the last bit shows.
            QVERIFY2(tallyTotal(places) == numbers::value(line.quantity),
                     qPrintable(QStringLiteral("%1: %2 against %3")
                                    .arg(line.name)
                                    .arg(tallyTotal(places), 0, 'g', 17)
                                    .arg(numbers::value(line.quantity), 0, 'g', 17)));
            for (const TallyPlace& place : places) {
                // Each place must be a room the mode takes in, and carry that room's stored name.
                QVERIFY(tally::includes(mode, project.situmei[place.room]));
                QCOMPARE(place.roomName, project.situmei[place.room]);
            }
        }
    // Guards against passing with no lines to check.
    QVERIFY(lines > 0);
}

void TestTally::breakdownNamesItsPlaces() {
    JobContents p;
    floorRoom(p, 2, QStringLiteral("洋室"), QStringLiteral("ビニル床シート"), 10.5);
    p.rooms[2].siagemei[partialName(0, 3, 1)] = CellValue(QStringLiteral("ビニル床シート"));
    p.rooms[2].suuryou[partialAmount(0, 3)] = CellValue::number(-2.25);
    floorRoom(p, 7, QStringLiteral("＊事務室"), QStringLiteral("ビニル床シート"), 4);
    // Room 9 has no name, so it never appears in the breakdown.
    p.rooms[9].siagemei[mainName(0, 0)] =
        CellValue(QStringLiteral("ビニル床シート")); // unnamed room
    const QList<TallyPlace> places =
        tallyBreakdown(p, TallyMode::All, 0, QStringLiteral("ビニル床シート"));
    // A place is room index, room name, partial row (-1 for the main quantity) and amount; a
    // negative partial amount is listed and subtracted: 10.5 − 2.25 + 4 = 12.25.
    const QList<TallyPlace> expected{{2, QStringLiteral("洋室"), -1, CellValue::number(10.5)},
                                     {2, QStringLiteral("洋室"), 3, CellValue::number(-2.25)},
                                     {7, QStringLiteral("＊事務室"), -1, CellValue::number(4)}};
    QCOMPARE(places, expected);
    QCOMPARE(tallyTotal(places), 12.25);
    // Only ＊事務室 is marked, so the marked breakdown has one place; category 2 never uses the name.
    QCOMPARE(tallyBreakdown(p, TallyMode::Marked, 0, QStringLiteral("ビニル床シート")).size(), 1);
    QVERIFY(tallyBreakdown(p, TallyMode::All, 2, QStringLiteral("ビニル床シート")).isEmpty());
}

// A 31st name of a category was dropped without a word: the 30-row list still
// stops at 30, but the full tally lists every name with its sum, in the same
// order, and its breakdown names the places.
void TestTally::fullTallyListsNamesPastThirty() {
    JobContents p;
    // Room r gets 材料r with r + 0.25, so 33 names, three more than the list holds.
    for (int r = 0; r < 33; ++r)
        floorRoom(p, r, QStringLiteral("室%1").arg(r), QStringLiteral("材料%1").arg(r), r + 0.25);
    // Later rooms still add to known names: 材料3 becomes 3.25 + 2 = 5.25, and 材料31 from the marked
    // room becomes 31.25 + 7.
    floorRoom(p, 40, QStringLiteral("後の室"), QStringLiteral("材料3"), 2);
    floorRoom(p, 41, QStringLiteral("＊印の室"), QStringLiteral("材料31"), 7);
    Lists lists;
    zaisyukei(p, TallyMode::All, lists);
    QCOMPARE(tallyCount(lists[0]), 30);
    const QList<TallyEntry> full = fullTally(p, TallyMode::All, 0);
    QCOMPARE(full.size(), 33);
    // The first 30 full lines match the 30-line list entry for entry, names and sums alike.
    for (int i = 0; i < 30; ++i)
        QCOMPARE(full[i], lists[0][i]);
    QCOMPARE(full[31].name, QStringLiteral("材料31"));
    QCOMPARE(numbers::value(full[31].quantity), 31.25 + 7);
    // Only ＊印の室 is marked, so the marked full tally has one line; category 2 has none.
    QCOMPARE(fullTally(p, TallyMode::Marked, 0).size(), 1);
    QVERIFY(fullTally(p, TallyMode::All, 2).isEmpty());
    // A name past the thirtieth still has its place named in the breakdown.
    QCOMPARE(tallyBreakdown(p, TallyMode::All, 0, QStringLiteral("材料32")).size(), 1);
    QCOMPARE(tallyTotal(tallyBreakdown(p, TallyMode::All, 0, QStringLiteral("材料3"))), 5.25);
}

QTEST_GUILESS_MAIN(TestTally)
#include "test_tally.moc"
