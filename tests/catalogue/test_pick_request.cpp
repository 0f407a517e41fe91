// Guards the hand-overs to and from the material picker: which catalogue slot
// a typed number picks, what a finish button or a partial row asks for, and
// where the chosen names land.
#include "catalogue/pick_request.h"
#include "partial/partial_calc.h"
#include "takeoff/finish_selection.h"

#include <QTest>

using namespace layout;

// Covers the pure hand-over functions: no sheet is shown, and each case builds its own RoomBuffer
// or ProjectData.
class TestPickRequest : public QObject {
    Q_OBJECT
private slots:
    void catalogueSlot_data();
    void catalogueSlot();
    void mainFinishButtons();
    void wainscotWithoutHeight();
    void partialRows_data();
    void partialRows();
    void applyPickWritesWhereTheRequestSays_data();
    void applyPickWritesWhereTheRequestSays();
    void partialMarker_data();
    void partialMarker();
};

void TestPickRequest::catalogueSlot_data() {
    QTest::addColumn<double>("n");
    QTest::addColumn<int>("slot");
    // A typed number n picks slot n − 1, rounded half to even; anything that falls outside slots 0
    // to 59 gives −1.
    QTest::newRow("1") << 1.0 << 0;
    QTest::newRow("60") << 60.0 << 59;
    QTest::newRow("0: none") << 0.0 << -1;
    QTest::newRow("61: none") << 61.0 << -1;
    // 60.4 − 1 = 59.4 would round to slot 59, so the upper limit of 60 is applied to n itself,
    // before rounding.
    QTest::newRow("60.4: beyond 60") << 60.4 << -1;
    QTest::newRow("2.5 to even") << 2.5 << 2;   // n - 1 = 1.5 rounds to 2
    QTest::newRow("3.5 to even") << 3.5 << 2;   // 2.5 rounds to 2
    QTest::newRow("0.5 is slot 0") << 0.5 << 0; // -0.5 rounds to -0
    // 0.4 − 1 = −0.6 rounds to −1, which is below slot 0, while 0.5 still lands in slot 0.
    QTest::newRow("0.4: none") << 0.4 << -1;
    QTest::newRow("negative: none") << -3.0 << -1;
}

void TestPickRequest::catalogueSlot() {
    QFETCH(double, n);
    QFETCH(int, slot);
    QCOMPARE(catalogueSlotFor(n), slot);
}

void TestPickRequest::mainFinishButtons() {
    RoomBuffer b;
    // A wainscot height is set so that no button is refused, unlike in wainscotWithoutHeight.
    b.sunpou[kWainscotHeight] = CellValue(QStringLiteral("0.9"));
    // Only category 2 gets names, so the other main buttons must hand over empty names taken from
    // the same buffer.
    for (int s = 0; s < kNameSlots; ++s)
        b.siagemei[mainName(2, s)] = QStringLiteral("壁%1").arg(s);
    for (const FinishButton& button : kFinishButtons) {
        QVERIFY(!refusesFinish(b, button));
        // A partial button only names its category and title; the row-level request comes later
        // from rowPickRequest.
        if (button.partial) {
            const PartialRequest r = partialRequest(button);
            QCOMPARE(r.activeCategory, button.category);
            QCOMPARE(r.pickTitle, QString::fromUtf16(button.title));
            continue;
        }
        const PickRequest r = mainPickRequest(b, button);
        QCOMPARE(r.pickMode, PickMode::Main);
        QCOMPARE(r.activeCategory, button.category);
        // nameBase is the index of the category's first name slot, and the chosen names are
        // written from there.
        QCOMPARE(r.nameBase, mainName(button.category, 0));
        QCOMPARE(r.pickTitle, QString::fromUtf16(button.title));
        for (int s = 0; s < kNameSlots; ++s)
            QCOMPARE(r.pickNames[s], b.siagemei[mainName(button.category, s)]);
    }
}

// Without a wainscot height only the wainscot button is refused, and the calls leave that
// category's first name cleared, so refusesFinish edits the buffer as well as answering.
void TestPickRequest::wainscotWithoutHeight() {
    RoomBuffer b;
    b.siagemei[mainName(kWainscot, 0)] = QStringLiteral("腰壁パネル");
    b.siagemei[mainName(2, 0)] = QStringLiteral("クロス");
    for (const FinishButton& button : kFinishButtons)
        QCOMPARE(refusesFinish(b, button), button.category == kWainscot);
    QVERIFY(b.siagemei[mainName(kWainscot, 0)].isEmpty());
    QCOMPARE(b.siagemei[mainName(2, 0)], QStringLiteral("クロス")); // others kept
}

void TestPickRequest::partialRows_data() {
    QTest::addColumn<int>("cat");
    QTest::addColumn<int>("row");
    QTest::addColumn<PickMode>("mode");
    QTest::addColumn<QString>("rowTitle");
    // Categories 0 and 3 pick area rows and 4 and 5 pick length rows. Row titles count from 1 in
    // full-width digits, and the floor's first row uses a different form from the others shown.
    QTest::newRow("床 row 1") << 0 << 0 << PickMode::AreaRow << "部分仕上げ（１）";
    QTest::newRow("天井 row 5") << 3 << 4 << PickMode::AreaRow << "部分仕上げ　ＮＯ５";
    QTest::newRow("巾木 row 2") << 4 << 1 << PickMode::LengthRow << "部分仕上げ　ＮＯ２";
    QTest::newRow("回縁 row 3") << 5 << 2 << PickMode::LengthRow << "部分仕上げ　ＮＯ３";
}

void TestPickRequest::partialRows() {
    QFETCH(int, cat);
    QFETCH(int, row);
    QFETCH(PickMode, mode);
    QFETCH(QString, rowTitle);
    RoomBuffer b;
    for (int s = 0; s < kNameSlots; ++s)
        b.siagemei[partialName(cat, row, s)] = QStringLiteral("名%1").arg(s);
    // The sheet's title passes through unchanged as pickTitle, and the row adds its own
    // pickRowTitle.
    const PartialRequest sheet{cat, QStringLiteral("見出し")};
    const PickRequest r = rowPickRequest(b, sheet, row);
    QCOMPARE(r.pickTitle, QStringLiteral("見出し"));
    QCOMPARE(r.pickRowTitle, rowTitle);
    QCOMPARE(r.pickMode, mode);
    QCOMPARE(r.activeCategory, cat);
    QCOMPARE(r.nameBase, partialName(cat, row, 0));
    QCOMPARE(r.pickNames,
             (PickNames{QStringLiteral("名0"), QStringLiteral("名1"), QStringLiteral("名2")}));
}

void TestPickRequest::applyPickWritesWhereTheRequestSays_data() {
    QTest::addColumn<PickMode>("mode");
    QTest::addColumn<int>("nameBase");
    QTest::addColumn<bool>("workingCopyToo");
    // A main pick goes only into the room record, while a row pick is written into the working
    // copy too.
    QTest::newRow("main 壁") << PickMode::Main << mainName(2, 0) << false;
    QTest::newRow("area row") << PickMode::AreaRow << partialName(1, 3, 0) << true;
    QTest::newRow("length row") << PickMode::LengthRow << partialName(5, 4, 0) << true;
}

void TestPickRequest::applyPickWritesWhereTheRequestSays() {
    QFETCH(PickMode, mode);
    QFETCH(int, nameBase);
    QFETCH(bool, workingCopyToo);
    ProjectData p;
    // currentRoom selects rooms[7] as the target, and the final check shows that room 6 is left
    // alone.
    p.currentRoom = 7;
    PickRequest r;
    r.pickMode = mode;
    r.nameBase = nameBase;
    // The empty middle name is written as empty, not skipped.
    const PickNames names{QStringLiteral("Ａ"), QString(), QStringLiteral("Ｃ")};
    applyPick(p, r, names);
    for (int i = 0; i < kSiagemei; ++i) {
        // Only the kNameSlots indexes from nameBase on receive names; every other index stays
        // empty.
        const bool picked = i >= nameBase && i < nameBase + kNameSlots;
        const QString expected = picked ? names[i - nameBase] : QString();
        QCOMPARE(p.job.rooms[7].siagemei[i], CellValue(expected));
        QCOMPARE(p.roomBuffer.siagemei[i], workingCopyToo ? expected : QString());
    }
    QCOMPARE(p.job.rooms[6], RoomRecord());
}

void TestPickRequest::partialMarker_data() {
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<bool>("marked");
    QTest::newRow("none") << QList<double>{} << false;
    // A room is marked when its rows add up to something nonzero: 0 + 0 + 3.5 and a lone −1 are
    // marked, while 2 + (−2) = 0 is not.
    QTest::newRow("one row") << QList<double>{0, 0, 3.5} << true;
    QTest::newRow("a negative row") << QList<double>{-1} << true;
    QTest::newRow("rows that cancel out") << QList<double>{2, -2} << false;
}

void TestPickRequest::partialMarker() {
    QFETCH(QList<double>, amounts);
    QFETCH(bool, marked);
    RoomBuffer b;
    for (int r = 0; r < amounts.size(); ++r)
        b.suuryou[partialAmount(3, r)] = CellValue::number(amounts[r]);
    QCOMPARE(hasPartialFinish(b, 3), marked);
    // Category 2 has no amounts at all, so it is never marked.
    QVERIFY(!hasPartialFinish(b, 2));
}

// Only QCoreApplication is needed, since nothing here makes widgets.
QTEST_GUILESS_MAIN(TestPickRequest)
#include "test_pick_request.moc"
