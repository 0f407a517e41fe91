// Guards the room input sheet, the screen an estimator lives in: what is typed
// must be calculated, shown and stored exactly, every key must go where the
// sheet says, and no way out of the sheet may lose the room.
#include "app/room_helpers.h"

#include "project/job_file.h"
#include "project/numbers.h"
#include "sample_project.h"
#include "takeoff/keisan.h"
#include "takeoff/worked_example.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace layout;

namespace {

// sun, men and siag reach the room sheet's input boxes, result labels and finish name labels by
// index.
QLineEdit* sun(ScreenFixture& f, int i) { return f.find<QLineEdit>(Form::indexed("txtSun", i)); }
QLineEdit* bikou(ScreenFixture& f, int k) {
    return f.find<QLineEdit>(Form::indexed("txtBikou", k));
}
QLabel* men(ScreenFixture& f, int i) { return f.find<QLabel>(Form::indexed("lblmen", i)); }
QLabel* siag(ScreenFixture& f, int i) { return f.find<QLabel>(Form::indexed("lblSiag", i)); }
void click(ScreenFixture& f, const char* button) { room::click(f, QString::fromLatin1(button)); }
// Types into a field and presses Enter.
void enter(ScreenFixture& f, int i, const QString& text) { room::enter(sun(f, i), text); }
// Opens the room sheet on the given room index. namedRooms builds contents in which the listed
// room indices carry names.
void openRoom(ScreenFixture& f, const JobContents& contents, int index) {
    room::open(f, contents, index);
}
JobContents namedRooms(std::initializer_list<int> indices) { return room::named(indices); }

} // namespace

class TestRoomSheet : public QObject {
    Q_OBJECT
private slots:
    void typicalRoad();
    void workedExampleTypedFieldByField();
    void formattedValuesReadBack();
    void subRoomWithoutWidthShowsAsSloped();
    void zerosShownBlankButMainQuantity();
    void clearThenLeave();
    void undoAClearFromTheMainSheet();
    void upAndDownSkipAndWrap();
    void upAndDownWithoutNamedRooms();
    void focusKeys_data();
    void focusKeys();
    void enterAndEscapeOrder();
    void wainscotRefusal_data();
    void wainscotRefusal();
    void finishButtonsHandOver_data();
    void finishButtonsHandOver();
    void partialButtonsTakeInWhatWasTyped();
    void printWritesTheJobFile();
    void printWhenTheFileCannotBeWritten();
    void typingReplacesTheValueMovedTo();
    void fullWidthNumbersAreTaken_data();
    void fullWidthNumbersAreTaken();
    void enterOnAButtonClicksIt();
    void tabInReadingOrder();
};

// Tab goes through the boxes as they are read, row by row: 付室１ 間口, 奥行,
// then 付室２ (not 付室１ 間口, 付室２ 間口), the lower ceiling height beside
// 付室２, the openings, the corrections and the room count.
void TestRoomSheet::tabInReadingOrder() {
    // expected lists box indices in the order Tab must reach them. The opening, correction and
    // count boxes follow one another in index order from the first opening field.
    ScreenFixture f;
    openRoom(f, makeSampleProject(), 2);
    QList<int> expected{kMainWidth, kMainDepth, kCeilingHeight, kWainscotHeight,   kSub1Width,
                        kSub1Depth, kSub2Width, kSub2Depth,     kLowerCeilingField};
    for (int i = openingField(1, 0); i <= kRoomCount; ++i) // openings, corrections, count
        expected << i;
    sun(f, 0)->setFocus();
    QVERIFY(focused(sun(f, 0)));
    QList<int> visited{0};
    // Each Tab goes to whatever widget holds focus at that moment, and the box focused afterwards
    // is recorded, or -1 if focus left the boxes. A wrong stop therefore shows up in the compared
    // list.
    for (qsizetype k = 1; k < expected.size(); ++k) {
        QTest::keyClick(sun(f, 0)->window()->focusWidget(), Qt::Key_Tab);
        int at = -1;
        for (int i = 0; i < kSheetBoxes; ++i)
            if (focused(sun(f, i)))
                at = i;
        visited << at;
    }
    QCOMPARE(visited, expected);
}

// Room index 2 of the sample shows 3 in lblSituf, one more than its index.
void TestRoomSheet::typicalRoad() {
    ScreenFixture f;
    openRoom(f, makeSampleProject(), 2);
    QCOMPARE(f.find<QLabel>("lblSituf")->text(), QStringLiteral("3"));
    QCOMPARE(f.find<QLabel>("lblSitumi")->text(), QStringLiteral("洋室２"));
    QCOMPARE(f.find<QLabel>("lblkojmi")->text(),
             QStringLiteral("ノルダ町共同住宅・事務所改修工事"));
    QCOMPARE(sun(f, 0)->text(), QStringLiteral("3.60"));

    enter(f, 0, QStringLiteral("4.5")); // 間口 and Enter
    QCOMPARE(sun(f, 0)->text(), QStringLiteral("4.50"));
    QCOMPARE(men(f, 0)->text(), QStringLiteral("14.18")); // 4.5 x 3.15
    // Enter on a box recalculates, formats the value and moves focus on to the next box.
    QVERIFY(focused(sun(f, 1)));

    click(f, "cmdYuka"); // calculates, stores, opens the picker
    QCOMPARE(f.project.job.rooms[2].sunpou[0], CellValue(QStringLiteral("4.50")));
    QCOMPARE(f.visibleScreens(), QStringList{"frmSiage"});
    QCOMPARE(f.find<QLabel>("lblBusyo")->text(), QStringLiteral("【床】 の仕上材"));
    // Two catalogue numbers, then OK.
    for (int k = 0; k < 2; ++k) {
        QLineEdit* number = f.find<QLineEdit>(Form::indexed("txtSiagin", k));
        typeText(number, k == 0 ? QStringLiteral("3") : QStringLiteral("9"));
        QTest::keyClick(number, Qt::Key_Return);
    }
    click(f, "cmdSentaku");
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
    QCOMPARE(siag(f, 0)->text(), QStringLiteral("ビニル床シート")); // reloaded from the room
    QCOMPARE(siag(f, 1)->text(), QStringLiteral("クッションフロア"));
    QCOMPARE(siag(f, 2)->text(), QString());

    // Leaving stores the room with the main floor unrounded, 4.5 x 3.15 x 2, not rebuilt from the
    // shown 14.18.
    click(f, "cmdOwari");
    QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});
    QCOMPARE(f.project.job.rooms[2].suuryou[mainQuantity(0)], CellValue::number(4.5 * 3.15 * 2));
}

// Typing each non-empty worked-example field with Enter, in index order, must end with every
// result label matching the table used by the calculation tests. This ties the sheet to Keisan.
void TestRoomSheet::workedExampleTypedFieldByField() {
    ScreenFixture f;
    openRoom(f, namedRooms({0}), 0);
    const SheetFields typed = workedexample::fields();
    for (int i = 0; i < kSheetBoxes; ++i)
        if (!typed[i].isEmpty())
            enter(f, i, typed[i]);
    for (const auto& row : workedexample::kShown)
        for (int cat = 0; cat < kCategories; ++cat)
            QVERIFY2(men(f, row.first + cat)->text() == QString::fromLatin1(row.shown[cat]),
                     qPrintable(QStringLiteral("%1 %2: %3")
                                    .arg(QString::fromUtf8(row.name))
                                    .arg(cat)
                                    .arg(men(f, row.first + cat)->text())));
    QCOMPARE(sun(f, kRoomCount)->text(), QStringLiteral("1"));
    QCOMPARE(sun(f, openingField(1, kOpeningFloor))->text(), QString()); // 0 shown empty
}

// 1500 is shown with a thousands separator and two places. Enter on that formatted text must read
// it back as 1500, so the result stays 3,000.00.
void TestRoomSheet::formattedValuesReadBack() {
    ScreenFixture f;
    openRoom(f, namedRooms({0}), 0);
    enter(f, 0, QStringLiteral("1500"));
    enter(f, 1, QStringLiteral("2"));
    QCOMPARE(sun(f, 0)->text(), QStringLiteral("1,500.00"));
    QCOMPARE(men(f, 0)->text(), QStringLiteral("3,000.00"));
    QTest::keyClick(sun(f, 0), Qt::Key_Return); // reads "1,500.00" back as 1500
    QCOMPARE(sun(f, 0)->text(), QStringLiteral("1,500.00"));
    QCOMPARE(men(f, 0)->text(), QStringLiteral("3,000.00"));

    // Three decimals: used in full by the calculation that takes them in, then
    // shown with two, and the shown value is what later calculations use.
    enter(f, 0, QStringLiteral("2.345"));
    // The buffer shows the typed 2.345 used in full: 2.345 x 2 = 4.69.
    QCOMPARE(f.project.roomBuffer.suuryou[0], CellValue::number(2.345 * 2));
    QCOMPARE(sun(f, 0)->text(), QStringLiteral("2.35"));
    // Enter on box 1 recalculates from the shown 2.35, giving 2.35 x 2 = 4.7, and stores the box
    // as 2.35.
    QTest::keyClick(sun(f, 1), Qt::Key_Return);
    QCOMPARE(f.project.roomBuffer.suuryou[0], CellValue::number(2.35 * 2));
    QCOMPARE(f.project.roomBuffer.sunpou[0], CellValue(QStringLiteral("2.35")));
}

// A stored sub-room depth with no sub-room width is shown in the lower ceiling box, not as a
// depth. After a recalculation it is stored back, formatted, in the depth slot, and the room is
// calculated as sloped.
void TestRoomSheet::subRoomWithoutWidthShowsAsSloped() {
    ScreenFixture f;
    JobContents p = namedRooms({0});
    p.rooms[0].sunpou[kSub1Depth] = CellValue(QStringLiteral("2.2"));
    p.rooms[0].sunpou[kCeilingHeight] = CellValue(QStringLiteral("2.6"));
    openRoom(f, p, 0);
    QCOMPARE(sun(f, kLowerCeilingField)->text(), QStringLiteral("2.20"));
    QCOMPARE(sun(f, kSub1Depth)->text(), QString());
    enter(f, 0, QStringLiteral("3"));
    QCOMPARE(f.project.roomBuffer.sunpou[kSub1Depth], CellValue(QStringLiteral("2.20")));
    QVERIFY(f.project.roomBuffer.suuryou[kSub1Row].isEmpty()); // calculated as sloped
    QCOMPARE(sun(f, kLowerCeilingField)->text(), QStringLiteral("2.20"));
}

// A zero typed into a dimension is shown blank, stored empty and leaves its result label blank.
// Each main quantity label still shows 0.00.
void TestRoomSheet::zerosShownBlankButMainQuantity() {
    ScreenFixture f;
    openRoom(f, namedRooms({0}), 0);
    enter(f, 0, QStringLiteral("0"));
    QCOMPARE(sun(f, 0)->text(), QString());
    QCOMPARE(f.project.roomBuffer.sunpou[0], CellValue()); // stored back empty
    QCOMPARE(men(f, 0)->text(), QString());
    for (int cat = 0; cat < kCategories; ++cat)
        QCOMPARE(men(f, mainQuantity(cat))->text(), QStringLiteral("0.00"));
    enter(f, openingField(3, kOpeningSymbol), QStringLiteral("0")); // symbols as typed
    QCOMPARE(sun(f, openingField(3, kOpeningSymbol))->text(), QStringLiteral("0"));
}

// The first queued answer is No, so the first click asks and keeps the room. The second click
// clears every box, result label, name and remark.
void TestRoomSheet::clearThenLeave() {
    ScreenFixture f;
    openRoom(f, makeSampleProject(), 0);
    f.prompts.answers << false;
    click(f, "Command1");
    QCOMPARE(f.prompts.lastText(), QStringLiteral("ＬＤＫ のデーターを全てクリアしていいですか？"));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("データー入力"));
    QCOMPARE(sun(f, 0)->text(), QStringLiteral("5.40"));

    click(f, "Command1"); // OK
    for (int i = 0; i < layout::kSheetBoxes; ++i)
        QCOMPARE(sun(f, i)->text(), QString());
    for (int i = 0; i < kResultLabels; ++i)
        QCOMPARE(men(f, i)->text(), QString());
    QCOMPARE(siag(f, 0)->text(), QString());
    QCOMPARE(f.find<QLabel>(Form::indexed("labp", 0))->text(), QString());
    QCOMPARE(bikou(f, 0)->text(), QString());
    QVERIFY(f.project.job.rooms[0].siagemei[0].isEmpty()); // stored at once, as a step

    // After leaving, the cleared room is stored with a room count of 1, no names or remarks, a
    // zero main floor and empty partials.
    click(f, "cmdOwari");
    const RoomRecord& room = f.project.job.rooms[0];
    QCOMPARE(room.sunpou[kRoomCount], CellValue::number(1));
    QVERIFY(room.siagemei[0].isEmpty());
    QVERIFY(room.bikou[0].isEmpty());
    QCOMPARE(numbers::value(room.suuryou[mainQuantity(0)]), 0.0);
    QVERIFY(room.suuryou[partialAmount(0, 0)].isEmpty());
}

// A room cleared by mistake had no way back: Ctrl+Z on the main sheet undoes
// the leaving and the clearing, and opens the room sheet on the room again.
void TestRoomSheet::undoAClearFromTheMainSheet() {
    // The whole room record is copied before the clear, so the undo can be checked against every
    // field of it.
    ScreenFixture f;
    openRoom(f, makeSampleProject(), 2);
    const RoomRecord original = f.project.job.rooms[2];
    const QString shown = sun(f, 0)->text();
    QVERIFY(!shown.isEmpty());
    f.prompts.answers << true;
    click(f, "Command1"); // クリア, OK
    click(f, "cmdOwari");
    QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});
    QAction* undo = f.find<QAction>(QStringLiteral("mnuUndo"));
    QVERIFY(undo->isEnabled());
    // The undo text names the room by its number, one more than index 2.
    QVERIFY(undo->text().contains(QStringLiteral("部屋 3 のクリア")));
    QWidget* mainSheet = f.screen(QStringLiteral("frmSitumei"));
    // The key clicks below go through the window's shortcuts, so the test first waits until that
    // window is active.
    QVERIFY(QTest::qWaitForWindowActive(mainSheet));
    QLineEdit* name = f.find<QLineEdit>(QStringLiteral("txtSitu(0)"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
    QCOMPARE(f.project.currentRoom, 2);
    // Undo must restore the stored room exactly and reopen the sheet on it, showing the old value
    // again.
    QCOMPARE(f.project.job.rooms[2], original);
    QCOMPARE(sun(f, 0)->text(), shown);
    // Ctrl+Y on the room sheet clears it again.
    QVERIFY(QTest::qWaitForWindowActive(f.screen(QStringLiteral("frmInput"))));
    // Redo from the room sheet repeats the clear, both on screen and in the stored room.
    QTest::keyClick(sun(f, 0), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(sun(f, 0)->text(), QString());
    QVERIFY(f.project.job.rooms[2].sunpou[0].isEmpty());
}

// Only rooms 1, 4 and 58 are named, so Up and Down step over every other room and wrap at the
// ends. Each move stores the room being left.
void TestRoomSheet::upAndDownSkipAndWrap() {
    ScreenFixture f;
    openRoom(f, namedRooms({1, 4, 58}), 58);
    enter(f, 0, QStringLiteral("7")); // stored on the way
    click(f, "cmdMae");               // ＵＰ from the highest goes round to the lowest
    QCOMPARE(f.project.currentRoom, 1);
    QCOMPARE(f.project.job.rooms[58].sunpou[0], CellValue(QStringLiteral("7.00")));
    // The number label shows 2 for room index 1.
    QCOMPARE(f.find<QLabel>("lblSituf")->text(), QStringLiteral("2"));
    QVERIFY(focused(sun(f, 0)));
    click(f, "cmdMae");
    QCOMPARE(f.project.currentRoom, 4);
    click(f, "cmdAto");
    QCOMPARE(f.project.currentRoom, 1);
    click(f, "cmdAto"); // ＤＯＷＮ from the lowest goes round to the highest
    QCOMPARE(f.project.currentRoom, 58);
    // Coming back to room 58 shows the 7.00 stored on the first move.
    QCOMPARE(sun(f, 0)->text(), QStringLiteral("7.00"));
}

// Room 6 is the only named room, and its name is erased before the sheet is reopened. With no
// named room to move to, Up and Down stay on room 6.
void TestRoomSheet::upAndDownWithoutNamedRooms() {
    ScreenFixture f;
    openRoom(f, namedRooms({6}), 6);
    click(f, "cmdOwari");
    f.doc.setRoomName(6, QString()); // the last name erased: データ入力 still opens room 7
    // Command4 on the main sheet reopens the room sheet on room 6 even though no room has a name
    // now.
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
    click(f, "cmdMae");
    QCOMPARE(f.project.currentRoom, 6);
    click(f, "cmdAto");
    QCOMPARE(f.project.currentRoom, 6);
}

// Each row gives a start widget and where F1 to F6 must send the focus. From a box or a remark, F3
// goes to box 54 and F4 to box 48. From the Up and Down buttons these two are swapped, and F6
// leaves focus on the button.
void TestRoomSheet::focusKeys_data() {
    // clang-format off
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    const struct {
        const char* from;
        const char* to[6];
    } rows[] = {
        {"txtSun(20)", {"txtSun(0)", "txtSun(8)", "txtSun(54)", "txtSun(48)", "txtBikou(0)", "txtSun(55)"}},
        {"txtBikou(2)", {"txtSun(0)", "txtSun(8)", "txtSun(54)", "txtSun(48)", "txtBikou(0)", "txtSun(55)"}},
        {"cmdMae", {"txtSun(0)", "txtSun(8)", "txtSun(48)", "txtSun(54)", "txtBikou(0)", "cmdMae"}},
        {"cmdAto", {"txtSun(0)", "txtSun(8)", "txtSun(48)", "txtSun(54)", "txtBikou(0)", "cmdAto"}},
    };
    // Rows are named like "txtSun(20) F3". The key is Key_F1 plus k, which relies on Qt's
    // function-key values being consecutive.
    for (const auto& r : rows)
        for (int k = 0; k < 6; ++k)
            QTest::addRow("%s F%d", r.from, k + 1)
                << QString::fromLatin1(r.from) << int(Qt::Key_F1) + k << QString::fromLatin1(r.to[k]);
    // clang-format on
}

void TestRoomSheet::focusKeys() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    // A fresh fixture per row, so every key starts from the same newly opened sheet.
    ScreenFixture f;
    openRoom(f, namedRooms({0}), 0);
    QWidget* start = f.find<QWidget>(from);
    start->setFocus();
    QTest::keyClick(start, Qt::Key(key));
    // On failure the message names the widget that actually holds focus.
    QVERIFY2(focused(f.find<QWidget>(to)),
             qPrintable(f.screen("frmInput")->focusWidget()->objectName()));
}

// Each move first sets focus on its start widget, so the moves do not depend on one another.
void TestRoomSheet::enterAndEscapeOrder() {
    ScreenFixture f;
    openRoom(f, namedRooms({0}), 0);
    // Up and Escape in box 0 stay put, and Enter in box 55 reaches the first remark. Down from the
    // last remark wraps to the first, and Up from the first remark returns to box 54.
    const std::tuple<const char*, Qt::Key, const char*> moves[] = {
        {"txtSun(0)", Qt::Key_Escape, "txtSun(0)"},
        {"txtSun(0)", Qt::Key_Up, "txtSun(0)"},
        {"txtSun(7)", Qt::Key_Down, "txtSun(8)"},
        {"txtSun(8)", Qt::Key_Up, "txtSun(7)"},
        {"txtSun(54)", Qt::Key_Return, "txtSun(55)"},
        {"txtSun(55)", Qt::Key_Return, "txtBikou(0)"},
        {"txtSun(55)", Qt::Key_Escape, "txtSun(54)"},
        {"txtBikou(0)", Qt::Key_Return, "txtBikou(1)"},
        {"txtBikou(2)", Qt::Key_Down, "txtBikou(0)"},
        {"txtBikou(1)", Qt::Key_Escape, "txtBikou(0)"},
        {"txtBikou(0)", Qt::Key_Up, "txtSun(54)"},
    };
    for (const auto& [from, key, to] : moves) {
        QWidget* w = f.find<QWidget>(QString::fromLatin1(from));
        w->setFocus();
        QTest::keyClick(w, key);
        QVERIFY2(focused(f.find<QWidget>(QString::fromLatin1(to))), from);
    }
    // Remarks reach the room only through a calculation.
    bikou(f, 1)->setFocus();
    typeText(bikou(f, 1), QStringLiteral("備考２"));
    QTest::keyClick(bikou(f, 1), Qt::Key_Return);
    QCOMPARE(f.project.roomBuffer.bikou[1], QString());
    // Enter on box 3 runs a calculation, and that calculation is what takes the typed remark into
    // the buffer.
    QTest::keyClick(sun(f, 3), Qt::Key_Return);
    QCOMPARE(f.project.roomBuffer.bikou[1], QStringLiteral("備考２"));
}

void TestRoomSheet::wainscotRefusal_data() {
    // clang-format off
    QTest::addColumn<QString>("button");
    QTest::newRow("腰壁") << "cmdKosi";
    QTest::newRow("(腰)") << "cmdSubkosi";
    // clang-format on
}

// The room has wainscot finish names but no wainscot height. Both buttons refuse and stay on the
// room sheet, show the refusal in label 3, blank label 4 and empty the buffer's name 3.
void TestRoomSheet::wainscotRefusal() {
    QFETCH(QString, button);
    ScreenFixture f;
    JobContents p = namedRooms({0});
    p.rooms[0].siagemei[mainName(1, 0)] = CellValue(QStringLiteral("腰壁パネル"));
    p.rooms[0].siagemei[mainName(1, 1)] = CellValue(QStringLiteral("x"));
    openRoom(f, p, 0);
    QCOMPARE(siag(f, 3)->text(), QStringLiteral("腰壁パネル"));
    click(f, button.toLatin1().constData());
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
    QCOMPARE(siag(f, 3)->text(), QStringLiteral("腰壁はありません"));
    QCOMPARE(siag(f, 4)->text(), QString());
    QVERIFY(f.project.roomBuffer.siagemei[3].isEmpty());
    if (button == "cmdKosi") // the main button stored the room before the check
        QVERIFY(f.project.job.rooms[0].siagemei[mainName(1, 0)].isEmpty());

    // With a wainscot height the button goes on.
    enter(f, kWainscotHeight, QStringLiteral("0.9"));
    // With 0.9 typed, cmdKosi opens the picker and cmdSubkosi opens the partial sheet, each titled
    // for the wainscot.
    click(f, button.toLatin1().constData());
    QCOMPARE(f.visibleScreens(), QStringList{button == "cmdKosi" ? "frmSiage" : "frmSub"});
    QCOMPARE(f.find<QLabel>(button == "cmdKosi" ? "lblBusyo" : "labBusyo")->text(),
             button == "cmdKosi" ? QStringLiteral("【腰壁】 の仕上材")
                                 : QStringLiteral("【 腰壁 】 の 部分仕上材入力"));
}

// A finish button hands its category, title and names over: the picker or the
// partial sheet shows them, and OK without a change writes back what was handed.
void TestRoomSheet::finishButtonsHandOver_data() {
    // clang-format off
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("names"); // as the screen shows them
    QTest::newRow("壁") << "cmdKabe" << "frmSiage" << "lblBusyo" << "【壁】 の仕上材"
                       << QStringList{"石膏ボード　１２．５ｍｍ", "ビニルクロス張り", ""};
    QTest::newRow("(回)") << "cmdSubmaw" << "frmSub2" << "labBusyo" << "【 回縁 】 の 部分仕上材入力"
                         << QStringList{"塩ビ回縁", "", ""};
    // clang-format on
}

// The room is copied after opening but before the click, so the final compare proves that OK
// writes back exactly the names it was handed.
void TestRoomSheet::finishButtonsHandOver() {
    QFETCH(QString, button);
    QFETCH(QString, screen);
    QFETCH(QString, heading);
    QFETCH(QString, title);
    QFETCH(QStringList, names);
    ScreenFixture f;
    openRoom(f, makeSampleProject(), 0);
    const RoomRecord before = f.project.job.rooms[0];
    click(f, button.toLatin1().constData());
    QCOMPARE(f.visibleScreens(), QStringList{screen});
    QCOMPARE(f.findIn<QLabel>(screen, heading)->text(), title);
    const bool picker = screen == "frmSiage";
    // Three name labels are checked: lblZaimei on the picker and labSsia on the partial sheet.
    for (int s = 0; s < 3; ++s)
        QCOMPARE(
            f.findIn<QLabel>(screen, Form::indexed(picker ? "lblZaimei" : "labSsia", s))->text(),
            names[s]);
    click(f, picker ? "cmdSentaku" : "comOk");
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
    QCOMPARE(f.project.job.rooms[0].siagemei, before.siagemei);
}

// Text typed without Enter is still taken in by the partial button and stored as typed, 3.3 rather
// than a formatted 3.30.
void TestRoomSheet::partialButtonsTakeInWhatWasTyped() {
    ScreenFixture f;
    openRoom(f, namedRooms({0}), 0);
    sun(f, 0)->setFocus();
    typeText(sun(f, 0), QStringLiteral("3.3")); // no Enter
    click(f, "cmdSubyuka");
    QCOMPARE(f.project.roomBuffer.sunpou[0], CellValue(QStringLiteral("3.3")));
    QCOMPARE(f.find<QLabel>("labBusyo")->text(), QStringLiteral("【 床 】 の 部分仕上材入力"));
}

// Command3 stores the room and writes the job file without any prompt. It then opens the print
// screen over the room sheet for room index 4, and reading the file back shows the new 1.70.
void TestRoomSheet::printWritesTheJobFile() {
    ScreenFixture f;
    openRoom(f, makeSampleProject(), 4);
    enter(f, 0, QStringLiteral("1.7"));
    click(f, "Command3");
    QVERIFY(f.prompts.shown.isEmpty());
    JobContents saved;
    QVERIFY(yomikomi(saved, f.path(QStringLiteral("job.nrd"))));
    QCOMPARE(saved.rooms[4].sunpou[0], CellValue(QStringLiteral("1.70")));
    QCOMPARE(f.project.print.printRoomName, QStringLiteral("浴室"));
    // The print number is one more than the room index.
    QCOMPARE(f.project.print.printRoomNumber, 5);
    QCOMPARE(f.visibleScreens(), (QStringList{"frmInput", "frmSagyou"})); // over the room sheet
    QCOMPARE(f.project.print.printOffsetX, 600.0);
}

// With the job bound to an empty path the write fails and a message is shown. The typed 1.90 is
// still stored in memory and the print screen still opens, and Command2 closes it back to the room
// sheet with the value still shown.
void TestRoomSheet::printWhenTheFileCannotBeWritten() {
    ScreenFixture f;
    openRoom(f, makeSampleProject(), 4);
    f.doc.markSaved(QString()); // bound, but to no path
    enter(f, 0, QStringLiteral("1.9"));
    click(f, "Command3");
    QCOMPARE(f.prompts.lastText(), QStringLiteral("準備が出来ておりません"));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("ノルダ"));
    QCOMPARE(f.project.job.rooms[4].sunpou[0],
             CellValue(QStringLiteral("1.90"))); // stored in memory
    QCOMPARE(f.visibleScreens(), (QStringList{"frmInput", "frmSagyou"}));
    click(f, "Command2");
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
    QCOMPARE(sun(f, 0)->text(), QStringLiteral("1.90"));
}

// A field reached with Enter, Down, Up or Escape has its text selected, so
// what is typed replaces it: "3" over the room count "1" is 3, not 13.
void TestRoomSheet::typingReplacesTheValueMovedTo() {
    // 4 x 2 makes the main floor 8 with a room count of 1. Box 53 is the last correction, so Enter
    // from it lands on the room count.
    ScreenFixture f;
    openRoom(f, namedRooms({0}), 0);
    enter(f, 0, QStringLiteral("4"));
    enter(f, 1, QStringLiteral("2"));
    QCOMPARE(sun(f, kRoomCount)->text(), QStringLiteral("1"));
    sun(f, 53)->setFocus(); // the last correction, then Enter into the room count
    QTest::keyClick(sun(f, 53), Qt::Key_Return);
    QVERIFY(focused(sun(f, kRoomCount)));
    typeText(sun(f, kRoomCount), QStringLiteral("3"));
    QTest::keyClick(sun(f, kRoomCount), Qt::Key_Return);
    QCOMPARE(sun(f, kRoomCount)->text(), QStringLiteral("3"));
    // 4 x 2 x 3 = 24 proves the typed 3 replaced the 1 instead of making 13.
    QCOMPARE(f.project.roomBuffer.suuryou[mainQuantity(0)], CellValue::number(4 * 2 * 3));

    // Escape back into 間口 and type over "4.00".
    QTest::keyClick(sun(f, 1), Qt::Key_Escape);
    QVERIFY(focused(sun(f, 0)));
    // Escape from box 1 left 4.00 selected in box 0, so the typed 3 replaces it and Enter shows
    // 3.00.
    typeText(sun(f, 0), QStringLiteral("3"));
    QTest::keyClick(sun(f, 0), Qt::Key_Return);
    QCOMPARE(sun(f, 0)->text(), QStringLiteral("3.00"));
}

// Numbers typed through the input method in full-width forms are taken as
// their ASCII forms; the opening symbol keeps what was typed.
void TestRoomSheet::fullWidthNumbersAreTaken_data() {
    // Each row gives the field, the full-width text typed and the text expected after Enter. Both
    // the full-width minus and the long vowel mark are taken as a minus sign, and the room count
    // is shown without decimals.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("３．６") << 0 << "３．６"
                            << "3.60";
    QTest::newRow("１，５００") << 1 << "１，５００"
                                << "1,500.00";
    QTest::newRow("－ as minus") << correction(2) << "－１．５"
                                 << "-1.50";
    QTest::newRow("ー as minus") << correction(3) << "ー２"
                                 << "-2.00";
    QTest::newRow("＋") << correction(4) << "＋３"
                        << "3.00";
    QTest::newRow("room count") << kRoomCount << "２"
                                << "2";
    QTest::newRow("symbol stays Japanese") << openingField(1, kOpeningSymbol) << "ＳＤ－１"
                                           << "ＳＤ－１";
}

// Number fields must also ask the input method for Latin input; the opening symbol field is not
// checked for this.
void TestRoomSheet::fullWidthNumbersAreTaken() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ScreenFixture f;
    openRoom(f, namedRooms({0}), 0);
    enter(f, field, typed);
    QCOMPARE(sun(f, field)->text(), shown);
    if (field != openingField(1, kOpeningSymbol))
        QVERIFY(sun(f, field)->inputMethodHints() & Qt::ImhPreferLatin);
}

// Enter on a focused button clicks it, as Space does.
void TestRoomSheet::enterOnAButtonClicksIt() {
    // Only rooms 0 and 3 are named, so Enter on the focused Up button moves from room 0 to room 3.
    // Enter on the focused back button returns to the main sheet.
    ScreenFixture f;
    openRoom(f, namedRooms({0, 3}), 0);
    QPushButton* up = f.find<QPushButton>(QStringLiteral("cmdMae"));
    up->setFocus();
    QTest::keyClick(up, Qt::Key_Return);
    QCOMPARE(f.project.currentRoom, 3);
    QPushButton* back = f.find<QPushButton>(QStringLiteral("cmdOwari"));
    back->setFocus();
    QTest::keyClick(back, Qt::Key_Return);
    QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});
}

QTEST_MAIN(TestRoomSheet)
#include "test_room_sheet.moc"
