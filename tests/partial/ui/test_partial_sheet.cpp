// Guards the partial-finish sheets: the amounts and the main-finish quantity
// they leave behind, what is stored and what is not, and every hand-over with
// the room sheet and the picker ending on exactly one screen.
#include "app/room_helpers.h"

#include "project/numbers.h"

#include <QCheckBox>

using namespace layout;
using room::click;

namespace {

// Room 1 of a bound project: 5 x 4 floor (20 m2) with `count` identical rooms;
// its baseboard runs 10 x 10 x 2 = 40.
void openRoom(ScreenFixture& f, const QString& count, bool bigRoom = false) {
    // txtSun 0 and 1 take the floor's two dimensions; with bigRoom both are 10 instead of 5 and 4.
    room::open(f, room::named({0}), 0);
    room::enter(room::edit(f, "txtSun", 0), bigRoom ? QStringLiteral("10") : QStringLiteral("5"));
    room::enter(room::edit(f, "txtSun", 1), bigRoom ? QStringLiteral("10") : QStringLiteral("4"));
    // The room count goes to the field at kRoomCount, the slot that each partial amount is
    // multiplied by.
    room::enter(room::edit(f, "txtSun", kRoomCount), count);
}

QLineEdit* sub(ScreenFixture& f, int i) { return room::edit(f, "txtSub", i); }
QString text(ScreenFixture& f, const char* base, int i) { return room::label(f, base, i)->text(); }
// labZenmen shows the main-finish quantity that is left after the partial rows.
QString zenmen(ScreenFixture& f) { return f.find<QLabel>(QStringLiteral("labZenmen"))->text(); }
// There is one check box per partial row r; ticking it stops that row's deduction.
QCheckBox* check(ScreenFixture& f, int r) { return f.find<QCheckBox>(Form::indexed("Checks", r)); }

} // namespace

// Drives the partial sheets through clicks and keys on a ScreenFixture, checking both what is
// shown and what lands in the room record and the buffer.
class TestPartialSheet : public QObject {
    Q_OBJECT
private slots:
    void areaRowAndTicking();
    void handComputedArea();
    void typedWithoutEnterIsNotStored();
    void formattedEntryReadsBack();
    void emptyRowRefusesThePicker();
    void zeroAreaRowHidesItsNames();
    void lengthSheetRows();
    void pickerForARowKeepsTheTicks();
    void pickerFromTheLengthSheet();
    void lengthSheetCloseBoxActsAsOk();
    void checkBoxesFromStoredFlags();
    void keysMoveBetweenFields();
};

void TestPartialSheet::areaRowAndTicking() {
    ScreenFixture f;
    // A count of 2 with a 5 × 4 floor makes the whole 20 × 2 = 40, which Labzen shows before any
    // row is entered.
    openRoom(f, QStringLiteral("2"));
    click(f, QStringLiteral("cmdSubyuka"));
    QCOMPARE(f.visibleScreens(), QStringList{"frmSub"});
    QCOMPARE(f.screen("frmSub")->windowTitle(), QStringLiteral("ノルダ部分仕上げ入力シート"));
    QCOMPARE(f.find<QLabel>("labBusyo")->text(), QStringLiteral("【 床 】 の 部分仕上材入力"));
    QCOMPARE(f.find<QLabel>("LabDuusitu")->text(), QStringLiteral("2"));
    QCOMPARE(f.find<QLabel>("Labzen")->text(), QStringLiteral("40.00"));
    // Row 0 uses fields 0 and 1: 2 × 3 × 2 rooms = 12, leaving 40 − 12 = 28.
    room::enter(sub(f, 0), QStringLiteral("2"));
    room::enter(sub(f, 1), QStringLiteral("3"));
    QCOMPARE(text(f, "labSubm", 0), QStringLiteral("12.00"));
    QCOMPARE(text(f, "Labbai", 0), QStringLiteral("2"));
    QCOMPARE(zenmen(f), QStringLiteral("28.00"));
    QTest::mouseClick(check(f, 0), Qt::LeftButton); // at once, without OK
    QCOMPARE(zenmen(f), QStringLiteral("40.00"));
    QTest::mouseClick(check(f, 0), Qt::LeftButton);
    QCOMPARE(zenmen(f), QStringLiteral("28.00"));
    // The third click leaves row 0 ticked, and the stored flag of 1 below relies on that.
    QTest::mouseClick(check(f, 0), Qt::LeftButton);

    click(f, QStringLiteral("comOk"));
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
    const RoomRecord& stored = f.project.job.rooms[0];
    // Only after OK does the room record hold the ticks: row 0 as 1 and the untouched row 1 as 0,
    // not empty.
    QCOMPARE(stored.zougen[flag(0, 0)], CellValue::number(1));
    QCOMPARE(stored.zougen[flag(0, 1)], CellValue::number(0));
    QCOMPARE(stored.sunpou[areaWidth(0, 0)],
             CellValue(QStringLiteral("2.00"))); // as shown when L was entered
    QCOMPARE(stored.suuryou[partialAmount(0, 0)], CellValue::number(12));
    // The room sheet marks a row with a partial finish with ●, and its main quantity shows 40
    // because the only filled row is ticked.
    QCOMPARE(text(f, "labp", 0), QStringLiteral("●"));
    QCOMPARE(text(f, "lblmen", mainQuantity(0)), QStringLiteral("40.00"));
    // The room sheet's own calculation keeps the same figure.
    QTest::keyClick(room::edit(f, "txtSun", 0), Qt::Key_Return);
    QCOMPARE(text(f, "lblmen", mainQuantity(0)), QStringLiteral("40.00"));
}

void TestPartialSheet::handComputedArea() {
    ScreenFixture f;
    // Row 1 is fields 2 and 3. A hand-computed area of 25.5 with length 1 over 3 rooms gives
    // 76.50.
    openRoom(f, QStringLiteral("3"));
    click(f, QStringLiteral("cmdSubkabe"));
    room::enter(sub(f, 2), QStringLiteral("25.5"));
    room::enter(sub(f, 3), QStringLiteral("1"));
    QCOMPARE(text(f, "labSubm", 1), QStringLiteral("76.50"));
}

void TestPartialSheet::typedWithoutEnterIsNotStored() {
    ScreenFixture f;
    openRoom(f, QStringLiteral("1"));
    click(f, QStringLiteral("cmdSubten"));
    sub(f, 0)->setFocus();
    // The text is typed but never confirmed, so OK writes nothing for row 0 of category 3, yet it
    // still closes the sheet.
    typeText(sub(f, 0), QStringLiteral("4"));
    click(f, QStringLiteral("comOk"));
    QVERIFY(f.project.job.rooms[0].sunpou[areaWidth(3, 0)].isEmpty());
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
}

void TestPartialSheet::formattedEntryReadsBack() {
    ScreenFixture f;
    openRoom(f, QStringLiteral("1"));
    click(f, QStringLiteral("cmdSubyuka"));
    // An entry is reformatted to two decimals as soon as it is confirmed.
    room::enter(sub(f, 0), QStringLiteral("3.6"));
    QCOMPARE(sub(f, 0)->text(), QStringLiteral("3.60"));
    room::enter(sub(f, 2), QStringLiteral("1234"));
    room::enter(sub(f, 3), QStringLiteral("1"));
    QCOMPARE(sub(f, 2)->text(), QStringLiteral("1,234.00"));
    // Confirming the formatted "1,234.00" again must parse the separator back to 1234; with one
    // room the amount is 1,234.00.
    QTest::keyClick(sub(f, 2), Qt::Key_Return);
    QCOMPARE(text(f, "labSubm", 1), QStringLiteral("1,234.00"));
    // The buffer keeps the width as the formatted text, not as a number.
    QCOMPARE(f.project.roomBuffer.sunpou[areaWidth(0, 1)], CellValue(QStringLiteral("1,234.00")));
}

void TestPartialSheet::emptyRowRefusesThePicker() {
    ScreenFixture f;
    openRoom(f, QStringLiteral("1"));
    click(f, QStringLiteral("cmdSubyuka"));
    // comSub2 is row 1's picker button. With no dimensions, the row shows a refusal in its first
    // name label and the sheet stays open.
    click(f, QStringLiteral("comSub2"));
    QCOMPARE(text(f, "labSub", 3), QStringLiteral("入力ありません"));
    QCOMPARE(f.visibleScreens(), QStringList{"frmSub"});
    click(f, QStringLiteral("comSub2")); // again, then another row: never stored as a name
    click(f, QStringLiteral("comSub4"));
    // The refusal text is only shown. Pressing another row's button, which stores the names as
    // shown, must not save it as a name.
    QVERIFY(f.project.roomBuffer.siagemei[partialName(0, 1, 0)].isEmpty());
    // A width without a length opens the picker (only the width is tested).
    room::enter(sub(f, 2), QStringLiteral("2"));
    click(f, QStringLiteral("comSub2"));
    QCOMPARE(f.visibleScreens(), QStringList{"frmSiage"});
}

void TestPartialSheet::zeroAreaRowHidesItsNames() {
    ScreenFixture f;
    JobContents p = room::named({0});
    // The stored name belongs to a row with no dimensions, so its area is 0.
    p.rooms[0].siagemei[partialName(0, 0, 0)] = CellValue(QStringLiteral("磁器質タイル"));
    room::open(f, p, 0);
    click(f, QStringLiteral("cmdSubyuka"));
    QCOMPARE(text(f, "labSub", 0), QString()); // area 0: names not shown
    QCOMPARE(f.project.roomBuffer.siagemei[partialName(0, 0, 0)], QStringLiteral("磁器質タイル"));
    click(f, QStringLiteral("comSub1")); // any 仕上 button stores the names as shown
    // The blank label is stored back, so the hidden name is cleared from the buffer.
    QVERIFY(f.project.roomBuffer.siagemei[partialName(0, 0, 0)].isEmpty());
}

void TestPartialSheet::lengthSheetRows() {
    ScreenFixture f;
    // bigRoom gives a 10 × 10 floor whose baseboard is 40 per room, or 120 over 3 rooms.
    openRoom(f, QStringLiteral("3"), true);
    click(f, QStringLiteral("cmdSubhab"));
    QCOMPARE(f.visibleScreens(), QStringList{"frmSub2"});
    QCOMPARE(f.screen("frmSub2")->windowTitle(), QStringLiteral("部分仕上げ（巾木・回縁）入力"));
    // The sheet has five rows with one length field each, so index 5 does not exist.
    QVERIFY(!room::edit(f, "txtSub", 5)); // one field per row
    // 12.5 × 3 rooms = 37.50, which leaves 120 − 37.50 = 82.50; ticking the row restores 120.
    room::enter(sub(f, 0), QStringLiteral("12.5"));
    QCOMPARE(text(f, "labSubm", 0), QStringLiteral("37.50"));
    QCOMPARE(zenmen(f), QStringLiteral("82.50"));
    QTest::mouseClick(check(f, 0), Qt::LeftButton);
    QCOMPARE(zenmen(f), QStringLiteral("120.00"));
    room::enter(sub(f, 4), QStringLiteral("1"));
    click(f, QStringLiteral("comOk"));
    const RoomRecord& stored = f.project.job.rooms[0];
    // In the raw slots, row 0's length is 95 and row 4's is 99, and slots 100 to 104 stay empty.
    // 12.5 comes back as "12.50", while 1 stays "1".
    QCOMPARE(stored.sunpou[95], CellValue(QStringLiteral("12.50")));
    QCOMPARE(stored.sunpou[99], CellValue(QStringLiteral("1")));
    for (int i = 100; i <= 104; ++i)
        QVERIFY(stored.sunpou[i].isEmpty());
    // The amount is stored as a number that includes the room count.
    QCOMPARE(stored.suuryou[partialAmount(4, 0)], CellValue::number(37.5));
    QCOMPARE(stored.zougen[flag(4, 0)], CellValue::number(1));
}

void TestPartialSheet::pickerForARowKeepsTheTicks() {
    ScreenFixture f;
    openRoom(f, QStringLiteral("1"));
    click(f, QStringLiteral("cmdSubyuka"));
    room::enter(sub(f, 0), QStringLiteral("2"));
    // Row 0 is 2 × 1.5 × 1 = 3, and it is ticked before the picker hides the sheet.
    room::enter(sub(f, 1), QStringLiteral("1.5"));
    QTest::mouseClick(check(f, 0), Qt::LeftButton);
    // comSub1 opens the picker for row 0, and the picker's labels name the category and the row.
    click(f, QStringLiteral("comSub1"));
    QCOMPARE(f.visibleScreens(), QStringList{"frmSiage"});
    QCOMPARE(f.find<QLabel>("lblBusyo")->text(), QStringLiteral("【 床 】 の 部分仕上材入力"));
    QCOMPARE(f.find<QLabel>("lblBubn")->text(), QStringLiteral("部分仕上げ（１）"));
    QLineEdit* number = room::edit(f, "txtSiagin", 0);
    typeText(number, QStringLiteral("8"));
    QTest::keyClick(number, Qt::Key_Return);
    // The number typed and confirmed picks the material; cmdSentaku hands it back and returns to
    // the area sheet alone.
    click(f, QStringLiteral("cmdSentaku"));
    QCOMPARE(f.visibleScreens(), QStringList{"frmSub"});
    QCOMPARE(text(f, "labSub", 0), QStringLiteral("磁器質タイル"));
    QVERIFY(check(f, 0)->isChecked()); // kept while hidden
    // The picked name is written to the room record and to the buffer at once, before OK.
    QCOMPARE(f.project.job.rooms[0].siagemei[partialName(0, 0, 0)],
             CellValue(QStringLiteral("磁器質タイル")));
    QCOMPARE(f.project.roomBuffer.siagemei[partialName(0, 0, 0)], QStringLiteral("磁器質タイル"));
    click(f, QStringLiteral("comOk"));
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
    QCOMPARE(f.project.job.rooms[0].zougen[flag(0, 0)], CellValue::number(1));
}

void TestPartialSheet::pickerFromTheLengthSheet() {
    ScreenFixture f;
    openRoom(f, QStringLiteral("1"));
    click(f, QStringLiteral("cmdSubmaw"));
    room::enter(sub(f, 2), QStringLiteral("4"));
    // comSub3 is row 2, the row whose only field, index 2, now holds 4.
    click(f, QStringLiteral("comSub3"));
    QCOMPARE(f.visibleScreens(), QStringList{"frmSiage"});
    QCOMPARE(f.find<QLabel>("lblBusyo")->text(), QStringLiteral("【 回縁 】 の 部分仕上材入力"));
    QCOMPARE(f.find<QLabel>("lblBubn")->text(), QStringLiteral("部分仕上げ　ＮＯ３"));
    click(f, Form::indexed("lblZai", 1)); // 塩ビ回縁
    click(f, QStringLiteral("cmdSentaku"));
    QCOMPARE(f.visibleScreens(), QStringList{"frmSub2"});
    // The name lands in row 2's first name slot for category 5, and it shows in labSub 6, since
    // each row has three name labels.
    QCOMPARE(f.project.job.rooms[0].siagemei[partialName(5, 2, 0)],
             CellValue(QStringLiteral("塩ビ回縁")));
    QCOMPARE(text(f, "labSub", 6), QStringLiteral("塩ビ回縁"));
}

void TestPartialSheet::lengthSheetCloseBoxActsAsOk() {
    ScreenFixture f;
    openRoom(f, QStringLiteral("1"));
    click(f, QStringLiteral("cmdSubhab"));
    room::enter(sub(f, 1), QStringLiteral("3"));
    // Closing the length sheet stores like OK: row 1's length lands in slot 96 and its unticked
    // flag is stored as 0.
    f.screen("frmSub2")->close(); // the close box
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
    QCOMPARE(f.project.job.rooms[0].sunpou[96], CellValue(QStringLiteral("3")));
    QCOMPARE(f.project.job.rooms[0].zougen[flag(4, 1)], CellValue::number(0));
    // The area sheet has no close box: closing it does nothing.
    click(f, QStringLiteral("cmdSubyuka"));
    f.screen("frmSub")->close();
    QCOMPARE(f.visibleScreens(), QStringList{"frmSub"});
}

void TestPartialSheet::checkBoxesFromStoredFlags() {
    ScreenFixture f;
    JobContents p = room::named({0});
    // A stored flag for wall row 3 must come back as a ticked box when the sheet opens.
    p.rooms[0].zougen[flag(2, 3)] = CellValue::number(1);
    room::open(f, p, 0);
    click(f, QStringLiteral("cmdSubkabe"));
    QVERIFY(check(f, 3)->isChecked());
    QVERIFY(!check(f, 2)->isChecked());
    QTest::mouseClick(check(f, 2), Qt::LeftButton);
    click(f, QStringLiteral("comOk"));
    click(f, QStringLiteral("cmdSubkabe")); // made afresh: the flags decide again
    QVERIFY(check(f, 2)->isChecked());
    QVERIFY(check(f, 3)->isChecked());
}

void TestPartialSheet::keysMoveBetweenFields() {
    ScreenFixture f;
    openRoom(f, QStringLiteral("1"));
    click(f, QStringLiteral("cmdSubyuka"));
    // Focus starts on field 0; Escape leaves it there, and Down moves it to the next field.
    QVERIFY(focused(sub(f, 0)));
    QTest::keyClick(sub(f, 0), Qt::Key_Escape);
    QVERIFY(focused(sub(f, 0)));
    QTest::keyClick(sub(f, 0), Qt::Key_Down);
    QVERIFY(focused(sub(f, 1)));
    // Field 9 is the last of ten (five rows × two); Return there leaves the focus in place, while
    // Up moves it back one field.
    sub(f, 9)->setFocus();
    QTest::keyClick(sub(f, 9), Qt::Key_Return);
    QVERIFY(focused(sub(f, 9)));
    QTest::keyClick(sub(f, 9), Qt::Key_Up);
    QVERIFY(focused(sub(f, 8)));
}

QTEST_MAIN(TestPartialSheet)
#include "test_partial_sheet.moc"
