// Guards the tally screen, the print dialogs and the preview: which rooms and
// categories reach the printer, with which offsets, and where each screen
// hands back to.
#include "app/room_helpers.h"

#include "project/numbers.h"
#include "reports/data_sheet.h"
#include "reports/pdf_output.h"
#include "reports/run_tool.h"
#include "reports/tally.h"
#include "sample_project.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include <limits>

using namespace layout;

namespace {

// Converts the Latin-1 screen and control names and asks the fixture for that entry box on that
// screen; callers use the pointer straight away, so the box has to exist under that name.
QLineEdit* box(ScreenFixture& f, const char* screen, const char* name) {
    return f.findIn<QLineEdit>(QString::fromLatin1(screen), QString::fromLatin1(name));
}
// Finds any widget by screen and name and clicks it, so it serves buttons and check boxes alike;
// QVERIFY2 records the failure and returns from this helper only, so the click is skipped when the
// control is not found.
void press(ScreenFixture& f, const char* screen, const char* name) {
    QWidget* w = f.findIn<QWidget>(QString::fromLatin1(screen), QString::fromLatin1(name));
    QVERIFY2(w, name);
    QTest::mouseClick(w, Qt::LeftButton);
}
// The completion label of the data-sheet dialog; the tests read it to see whether "印刷が終了しました。" is
// standing or whether the label was left or set empty.
QString kanr(ScreenFixture& f) { return f.findIn<QLabel>("frmInsatu", "labkanr")->text(); }

// Room numbers (1-based) printed, from the heading of each document.
QList<int> printedRooms(const ScriptedPrompts& prompts) {
    // Reads one room number per recorded page: the first text drawn is the 工事名 heading, placed 125
    // twips right of the page origin, and the room number sits 1075 across and 280 down from that
    // origin; with the default offset of 1232 the heading is at x 1357 and the number is read at x
    // 2307.
    QList<int> out;
    for (const RecordingSurface& s : prompts.printed) {
        // The 125 matches the offsets test, which checks that the first text lies at printOffsetX
        // + 125.
        const double x0 = s.texts[0].x - 125, y0 = s.texts[0].y; // "工事名" comes first
        // toInt on a trimmed text that holds no number gives 0, so a page without a readable
        // number shows up as room 0 in the list.
        out << s.textAt(x0 + 1075, y0 + 280).trimmed().toInt();
    }
    return out;
}

// The sample project bound to its job file, with the data-sheet dialog open
// over the main sheet.
void openDialog(ScreenFixture& f, JobContents contents = makeSampleProject()) {
    // Builds the usual starting point: the main sheet, the contents written as job.nrd with
    // kakidasi, that file opened through mnuOpen, then the data-sheet dialog through mnuDeta; the
    // default argument is built afresh on each call, so every test gets its own sample.
    f.enterMainSheet();
    const QString path = f.path(QStringLiteral("job.nrd"));
    // A failed QCOMPARE returns from this helper only; the visibleScreens check at the end is what
    // shows whether the dialog really came up.
    QCOMPARE(kakidasi(contents, path), FileStatus::Ok);
    // The path is queued before mnuOpen is triggered, so the scripted file prompt answers with
    // this job file.
    f.prompts.openNames << path;
    f.find<QAction>(QStringLiteral("mnuOpen"))->trigger();
    f.find<QAction>(QStringLiteral("mnuDeta"))->trigger();
    QCOMPARE(f.visibleScreens(), (QStringList{"frmSitumei", "frmInsatu"}));
}

// Types both bounds as text, exactly as given, so empty, fractional and out-of-range input reaches
// the dialog unchanged, then presses 印刷.
void range(ScreenFixture& f, const QString& first, const QString& last) {
    box(f, "frmInsatu", "txtHajime")->setText(first);
    box(f, "frmInsatu", "txtOwari")->setText(last);
    press(f, "frmInsatu", "cmdInsatu");
}

} // namespace

// Every slot builds its own ScreenFixture, so no screen, prompt record or print count carries over
// from one test to the next.
class TestPrintScreens : public QObject {
    Q_OBJECT
private slots:
    void dialogActivation();
    void ranges_data();
    void ranges();
    void rangeRunningPastRoom60();
    void allRoomsIgnoreTheBoxes();
    void offsets_data();
    void offsets();
    void printerFailure();
    void pdfWhenThereIsNoPrinter();
    void previewAndItsPrintOut();
    void tallyScreenStepping();
    void tallyPrintOptions();
    void tallyPrintChoices_data();
    void tallyPrintChoices();
    void dialogsStartAfreshEachOpening();
    void pdfAnnouncedOnlyWhenThisCommandWroteIt_data();
    void pdfAnnouncedOnlyWhenThisCommandWroteIt();
    void previewShowsTheWholePage();
    void tallyLineBreakdown();
    void progressWhilePrinting_data();
    void progressWhilePrinting();
    void tallyBeyondThirtyNames();
    void breakdownCountsAndSafeCopy();
    void printerOfTheUsersChoice();
    void jobNames();
    void escapeAsBack_data();
    void escapeAsBack();
};

// Esc closes the two print dialogs as their 中止（戻る） does, from an entry
// box and from a check box alike, printing nothing.
void TestPrintScreens::escapeAsBack_data() {
    // Each row gives the dialog, the control that holds the focus when Esc is pressed, and the
    // button whose result Esc must match.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("back");
    QTest::newRow("data sheets, room box") << "frmInsatu"
                                           << "txtHajime"
                                           << "cmdOwari";
    QTest::newRow("data sheets, 全体") << "frmInsatu"
                                       << "chkZentai"
                                       << "cmdOwari";
    QTest::newRow("tally sheets, offset box") << "frmSyukei"
                                              << "txtYoko"
                                              << "cmdToriyame";
    QTest::newRow("tally sheets, 全部") << "frmSyukei"
                                        << "chkZen"
                                        << "cmdToriyame";
}

// Runs the same setup twice, first pressing the back button and then sending Esc to the focused
// control, and requires both runs to leave the same screens showing and nothing printed.
void TestPrintScreens::escapeAsBack() {
    QFETCH(QString, dialog);
    QFETCH(QString, focus);
    QFETCH(QString, back);
    // after[0] holds the screens left by the button, after[1] the screens left by the key.
    QStringList after[2];
    for (int byKey = 0; byKey < 2; ++byKey) {
        ScreenFixture f;
        openDialog(f);
        // The tally print dialog is reached by closing the data-sheet dialog, opening the tally
        // screen through mnuZentai and pressing its 印刷, which shows frmSyukei over frmGoukei.
        if (dialog == "frmSyukei") {
            press(f, "frmInsatu", "cmdOwari");
            f.find<QAction>(QStringLiteral("mnuZentai"))->trigger();
            press(f, "frmGoukei", "cmdInsatu");
        }
        QVERIFY(f.visibleScreens().contains(dialog));
        QWidget* w = f.findIn<QWidget>(dialog, focus);
        QVERIFY(w);
        // The focus is set first so that the Esc key goes to the entry box or check box named in
        // the row, not to whatever held the focus before.
        w->setFocus();
        if (byKey)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            press(f, qPrintable(dialog), qPrintable(back));
        after[byKey] = f.visibleScreens();
        QVERIFY(!after[byKey].contains(dialog));
        // printCommands counts every print the dialog issued; closing the dialog must not have
        // sent any.
        QCOMPARE(f.prompts.printCommands, 0);
    }
    QCOMPARE(after[1], after[0]);
}

// A fresh dialog shows 22 in both offset boxes, the prompt for room numbers and 12 in lblInsatuh
// for the sample, the same count that 全体 prints in allRoomsIgnoreTheBoxes.
void TestPrintScreens::dialogActivation() {
    ScreenFixture f;
    openDialog(f);
    QCOMPARE(box(f, "frmInsatu", "txtYoko")->text(), QStringLiteral("22"));
    QCOMPARE(box(f, "frmInsatu", "txtTate")->text(), QStringLiteral("22"));
    QCOMPARE(f.findIn<QLabel>("frmInsatu", "lblInsatuh")->text(), QStringLiteral("12"));
    QCOMPARE(f.findIn<QLabel>("frmInsatu", "lblSyubetu")->text(),
             QStringLiteral("印刷する部屋の番号を入力して下さい。"));
    // 終了 hands back to the room-name sheet alone.
    press(f, "frmInsatu", "cmdOwari");
    QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});
}

// The sample names rooms 1 to 12 only, so a range from 13 to 20 finds nothing and 10 to 14 stops
// at room 12; a first bound above the last and an empty last bound also print nothing, and the
// bounds 2.4 and 3.4 yield rooms 2 and 3.
void TestPrintScreens::ranges_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QList<int>>("rooms");
    QTest::newRow("3 to 3") << "3"
                            << "3" << QList<int>{3};
    QTest::newRow("5 to 2: no room") << "5"
                                     << "2" << QList<int>{};
    QTest::newRow("13 to 20: only unnamed rooms") << "13"
                                                  << "20" << QList<int>{};
    QTest::newRow("10 to 14: unnamed skipped") << "10"
                                               << "14" << QList<int>{10, 11, 12};
    QTest::newRow("empty last") << "4"
                                << "" << QList<int>{};
    QTest::newRow("fraction") << "2.4"
                              << "3.4" << QList<int>{2, 3};
}

// Nothing printed must leave the completion label empty, show 印刷する部屋がありません。 and issue no print
// command; rooms printed set the label and show no message; in both cases the dialog stays open
// for another range.
void TestPrintScreens::ranges() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QList<int>, rooms);
    ScreenFixture f;
    openDialog(f);
    range(f, first, last);
    QCOMPARE(printedRooms(f.prompts), rooms);
    if (rooms.isEmpty()) { // nothing printed is not said to be printed
        QCOMPARE(kanr(f), QString());
        QCOMPARE(f.prompts.lastText(), QStringLiteral("印刷する部屋がありません。"));
        QCOMPARE(f.prompts.printCommands, 0);
    } else {
        QCOMPARE(kanr(f), QStringLiteral("印刷が終了しました。"));
        QVERIFY(f.prompts.shown.isEmpty());
    }
    QCOMPARE(f.visibleScreens(), (QStringList{"frmSitumei", "frmInsatu"})); // stays open
}

// With rooms 55 and 60 named besides the sample's rooms, the range 55 to 62 prints 55 and 60,
// skips the unnamed rooms between, and the bound past 60 then brings up 部屋の番号が入力されていません with the
// completion label left empty.
void TestPrintScreens::rangeRunningPastRoom60() {
    ScreenFixture f;
    JobContents p = makeSampleProject();
    // Index 54 is room 55 and index 59 is room 60: situmei is 0-based while the dialog counts from
    // 1.
    p.situmei[54] = QStringLiteral("５５号室");
    p.situmei[59] = QStringLiteral("６０号室");
    openDialog(f, p);
    range(f, QStringLiteral("55"), QStringLiteral("62"));
    QCOMPARE(printedRooms(f.prompts), (QList<int>{55, 60}));
    QCOMPARE(f.prompts.lastText(), QStringLiteral("部屋の番号が入力されていません"));
    QCOMPARE(kanr(f), QString());
    // Clearing the record lets the second range be judged on its own pages.
    f.prompts.printed.clear();
    range(f, QString(), QStringLiteral("3")); // an empty first box is room 0
    QVERIFY(f.prompts.printed.isEmpty());
    QCOMPARE(f.prompts.lastText(), QStringLiteral("部屋の番号が入力されていません"));
}

// Ticking 全体 empties the first box, and a last bound typed afterwards is ignored: all twelve named
// rooms print, read from the stored rooms without touching the open room's working copy or its
// heading number.
void TestPrintScreens::allRoomsIgnoreTheBoxes() {
    ScreenFixture f;
    openDialog(f);
    box(f, "frmInsatu", "txtHajime")->setText(QStringLiteral("3"));
    QCheckBox* all = f.findIn<QCheckBox>("frmInsatu", "chkZentai");
    QTest::mouseClick(all, Qt::LeftButton);
    QCOMPARE(box(f, "frmInsatu", "txtHajime")->text(), QString()); // emptied on ticking
    box(f, "frmInsatu", "txtOwari")->setText(QStringLiteral("2"));
    // Snapshots taken just before printing so the comparisons below can show that printing changed
    // neither.
    const RoomBuffer workingCopy = f.project.roomBuffer;
    const int heading = f.project.print.printRoomNumber;
    press(f, "frmInsatu", "cmdInsatu");
    QCOMPARE(printedRooms(f.prompts), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Printing a range took over the open room's working copy; it reads the
    // stored rooms now and changes nothing.
    QCOMPARE(f.project.roomBuffer, workingCopy);
    QCOMPARE(f.project.print.printRoomNumber, heading);
}

// The offsets run up to 40 across and 50 down, so 40.1 across or 50.1 down is refused; both boxes
// left empty are accepted as the corner.
void TestPrintScreens::offsets_data() {
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("down");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("40 and 50") << "40"
                               << "50" << true;
    QTest::newRow("40.1 across") << "40.1"
                                 << "10" << false;
    QTest::newRow("50.1 down") << "0"
                               << "50.1" << false;
    QTest::newRow("empty: the corner") << ""
                                       << "" << true;
}

// An accepted offset is stored at 56 twips per unit in the box and moves the first text with it,
// so "40" gives 2240 and a heading at x 2365; a refused one empties both boxes, keeps the opening
// 1232 (22 × 56), prints nothing and leaves the label empty.
void TestPrintScreens::offsets() {
    QFETCH(QString, across);
    QFETCH(QString, down);
    QFETCH(bool, accepted);
    ScreenFixture f;
    openDialog(f);
    box(f, "frmInsatu", "txtYoko")->setText(across);
    box(f, "frmInsatu", "txtTate")->setText(down);
    range(f, QStringLiteral("1"), QStringLiteral("1"));
    QCOMPARE(f.prompts.printed.size(), accepted ? 1 : 0);
    if (accepted) {
        QCOMPARE(f.project.print.printOffsetX, numbers::value(QStringView(across)) * 56);
        QCOMPARE(f.prompts.printed[0].texts[0].x, f.project.print.printOffsetX + 125);
    } else {
        QCOMPARE(box(f, "frmInsatu", "txtYoko")->text(), QString());
        QCOMPARE(box(f, "frmInsatu", "txtTate")->text(), QString());
        QCOMPARE(f.project.print.printOffsetX, 1232.0);
        QCOMPARE(kanr(f), QString());
    }
}

// As failAt is used here and below, it counts recorded pages: 1 lets one page through and fails
// the next, so of rooms 1 to 4 only one is recorded, the failure is reported under the caption ノルダ
// and no completion is claimed.
void TestPrintScreens::printerFailure() {
    ScreenFixture f;
    openDialog(f);
    f.prompts.failAt = 1;
    range(f, QStringLiteral("1"), QStringLiteral("4"));
    QCOMPARE(f.prompts.printed.size(), 1);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("印刷できませんでした。"));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("ノルダ"));
    QCOMPARE(kanr(f), QString());
}

// With prompts.pdf set the sheets go to job_データ表.pdf next to the job file, the message names its
// native path, and the completion label is set as for paper.
void TestPrintScreens::pdfWhenThereIsNoPrinter() {
    ScreenFixture f;
    openDialog(f);
    f.prompts.pdf = true;
    range(f, QStringLiteral("1"), QStringLiteral("3"));
    const QString pdf = f.path(QStringLiteral("job_データ表.pdf"));
    QVERIFY(QFileInfo::exists(pdf));
    QVERIFY(f.prompts.lastText().contains(QDir::toNativeSeparators(pdf)));
    QCOMPARE(kanr(f), QStringLiteral("印刷が終了しました。"));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // The page count is checked only when pdfinfo finishes within 30 seconds, so a machine without
    // pdfinfo skips that check instead of failing it.
    if (info.waitForFinished(30000))
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b"))));
}

// Opens room 9 (index 8) and its preview through Command3; the preview places the sheet 600 twips
// from the corner instead of the dialog's 1232.
void TestPrintScreens::previewAndItsPrintOut() {
    ScreenFixture f;
    room::open(f, makeSampleProject(), 8);
    room::click(f, QStringLiteral("Command3"));
    QCOMPARE(f.visibleScreens(), (QStringList{"frmInput", "frmSagyou"}));
    QCOMPARE(f.project.print.printOffsetX, 600.0);
    QVERIFY(!f.findIn<QWidget>("frmSagyou", "previewCanvas")->grab().isNull());

    // プリントアウト from the preview opens the data-sheet dialog set to print the current sheet only, so
    // the room count label is left empty.
    press(f, "frmSagyou", "Command1"); // プリントアウト
    QCOMPARE(f.visibleScreens(), (QStringList{"frmInput", "frmInsatu"}));
    // The preview's 600 twips shown in box units: 600 / 56 = 10.7142857142857.
    QCOMPARE(box(f, "frmInsatu", "txtYoko")->text(), QStringLiteral("10.7142857142857"));
    QCOMPARE(f.findIn<QLabel>("frmInsatu", "lblSyubetu")->text(),
             QStringLiteral("現在作業中のデータ表を印刷します。"));
    QCOMPARE(f.findIn<QLabel>("frmInsatu", "lblInsatuh")->text(), QString());
    // Whatever the boxes say, only the room being worked on, room 9, is printed.
    range(f, QStringLiteral("1"), QStringLiteral("5")); // the boxes do not count here
    QCOMPARE(printedRooms(f.prompts), QList<int>{9});
    QCOMPARE(f.prompts.printed[0].texts[0].x, 600.0 + 125); // placed 600 twips from the corner
    press(f, "frmInsatu", "cmdOwari");
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});

    // Reopens the preview to check that 中止 also returns to the input screen without going through
    // the dialog.
    room::click(f, QStringLiteral("Command3"));
    press(f, "frmSagyou", "Command2"); // 中止（戻る）
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
}

// Room 1 alone is named; its wall category gets three main names sharing one quantity of 1234.5,
// then fifteen partial names, giving eighteen wall lines, and the floor gets one name with a
// quantity of 0.
void TestPrintScreens::tallyScreenStepping() {
    ScreenFixture f;
    JobContents p = room::named({0});
    // 18 wall materials: 3 main names, then 15 partial ones fill the right-hand column.
    for (int s = 0; s < 3; ++s)
        p.rooms[0].siagemei[mainName(2, s)] = CellValue(QStringLiteral("主%1").arg(s + 1));
    p.rooms[0].suuryou[mainQuantity(2)] = CellValue::number(1234.5);
    for (int k = 0; k < 15; ++k)
        p.rooms[0].siagemei[partialName(2, k / 3, k % 3)] =
            CellValue(QStringLiteral("壁材%1").arg(k));
    p.rooms[0].siagemei[0] = CellValue(QStringLiteral("床材"));
    p.rooms[0].suuryou[mainQuantity(0)] = CellValue::number(0);
    openDialog(f, p);
    press(f, "frmInsatu", "cmdOwari");
    f.find<QAction>(QStringLiteral("mnuZentai"))->trigger();
    QCOMPARE(f.visibleScreens(), QStringList{"frmGoukei"});
    // Reads the category heading shown above the tally lines.
    auto heading = [&] { return f.find<QLabel>("lblGsiage")->text(); };
    // txtGsia(i) is indexed so that line n has its name in cell 2n − 2 and its quantity in cell 2n
    // − 1; cell(1) is the first line's quantity.
    auto cell = [&](int i) {
        return box(f, "frmGoukei", qPrintable(Form::indexed("txtGsia", i)))->text();
    };
    QCOMPARE(heading(), QStringLiteral("床"));
    // A zero quantity is still shown, formatted with two decimals.
    QCOMPARE(cell(1), QStringLiteral("0.00"));
    QCOMPARE(f.find<QLabel>("lblSetum")->text(),
             QStringLiteral("「＊」　を含めた、全ての合計を印刷します。"));
    // Two steps up from 床 pass 腰壁 and land on 壁.
    press(f, "frmGoukei", "cmdUp");
    press(f, "frmGoukei", "cmdUp");
    QCOMPARE(heading(), QStringLiteral("壁"));
    // 壁材12 is the sixteenth wall line (three main names plus partials 0 to 12), so cell 30; 壁材14
    // is the eighteenth, cell 34.
    QCOMPARE(cell(2 * 16 - 2), QStringLiteral("壁材12")); // row 16, right-hand column
    QCOMPARE(cell(2 * 18 - 2), QStringLiteral("壁材14"));
    QCOMPARE(cell(1), QStringLiteral("1,234.50"));
    press(f, "frmGoukei", "cmdUp");
    QCOMPARE(heading(), QStringLiteral("天 井"));
    // The step to 天井 clears every cell that the longer wall list had filled.
    QCOMPARE(cell(2 * 16 - 2), QString()); // nothing of the wall list left
    for (int k = 0; k < 3; ++k)
        press(f, "frmGoukei", "cmdUp");
    QCOMPARE(heading(), QStringLiteral("床")); // six steps go round
    // One step down from 床 goes round to the last category, 回縁, which has no names here.
    press(f, "frmGoukei", "cmdDown");
    QCOMPARE(heading(), QStringLiteral("回 縁"));
    QCOMPARE(cell(0), QString());

    // Returning from the print dialog with 取りやめ puts the tally screen back at 床, although 回縁 was
    // showing before.
    press(f, "frmGoukei", "cmdInsatu");
    QCOMPARE(f.visibleScreens(), (QStringList{"frmGoukei", "frmSyukei"}));
    press(f, "frmSyukei", "cmdToriyame");
    QCOMPARE(f.visibleScreens(), QStringList{"frmGoukei"});
    QCOMPARE(heading(), QStringLiteral("床")); // back at 床
    press(f, "frmGoukei", "cmdCanse");
    QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});
}

// Ticking 全体 after 床 and 天井 clears both, and ticking 壁 afterwards clears 全体, so the two kinds of
// choice never stand together.
void TestPrintScreens::tallyPrintOptions() {
    ScreenFixture f;
    openDialog(f);
    press(f, "frmInsatu", "cmdOwari");
    f.find<QAction>(QStringLiteral("mnuBubun2"))->trigger();
    press(f, "frmGoukei", "cmdInsatu");
    auto check = [&](const char* name) {
        return f.findIn<QCheckBox>("frmSyukei", QString::fromLatin1(name));
    };
    QTest::mouseClick(check("chkYuk"), Qt::LeftButton);
    QTest::mouseClick(check("chkTen"), Qt::LeftButton);
    QTest::mouseClick(check("chkZen"), Qt::LeftButton);
    QVERIFY(!check("chkYuk")->isChecked());
    QVERIFY(!check("chkTen")->isChecked());
    QTest::mouseClick(check("chkKab"), Qt::LeftButton);
    QVERIFY(!check("chkZen")->isChecked());

    // An across offset of 41 is refused: nothing prints, the dialog stays open and the down box is
    // emptied along with the offending one.
    box(f, "frmSyukei", "txtYoko")->setText(QStringLiteral("41"));
    press(f, "frmSyukei", "cmdPrin");
    QVERIFY(f.prompts.printed.isEmpty());
    QCOMPARE(f.visibleScreens(), (QStringList{"frmGoukei", "frmSyukei"})); // stays open
    QCOMPARE(box(f, "frmSyukei", "txtTate")->text(), QString());
}

// Each row lists the check boxes to tick and the headings of the pages expected, in print order;
// 天井 ticked before 床 still prints after it.
void TestPrintScreens::tallyPrintChoices_data() {
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("headings");
    QTest::newRow("全体") << QStringList{"chkZen"}
                          << QStringList{"【床　　　材】", "【腰　壁　材】", "【壁　　　材】",
                                         "【天　井　材】", "【巾　木　材】", "【回　縁　材】"};
    QTest::newRow("床 and 天井") << QStringList{"chkTen", "chkYuk"}
                                 << QStringList{"【床　　　材】", "【天　井　材】"};
    QTest::newRow("none") << QStringList{} << QStringList{};
}

// Opens the ＊-rooms tally through mnuBubun1, ticks the row's categories plus chkKeis, and reads
// each page's heading at the 1232-twip origin of the default offset; every page must carry the ＊
// note and the full ruling of 39 lines.
void TestPrintScreens::tallyPrintChoices() {
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, headings);
    ScreenFixture f;
    openDialog(f);
    press(f, "frmInsatu", "cmdOwari");
    f.find<QAction>(QStringLiteral("mnuBubun1"))->trigger();
    press(f, "frmGoukei", "cmdInsatu");
    for (const QString& name : ticked)
        QTest::mouseClick(f.findIn<QCheckBox>("frmSyukei", name), Qt::LeftButton);
    QTest::mouseClick(f.findIn<QCheckBox>("frmSyukei", "chkKeis"), Qt::LeftButton);
    press(f, "frmSyukei", "cmdPrin");
    QStringList printed;
    for (const RecordingSurface& s : f.prompts.printed) {
        printed << s.textAt(1232 + 125, 1232);
        QCOMPARE(s.textAt(1232 + 7725, 1232), QStringLiteral("（＊部分の集計）"));
        QCOMPARE(s.lines.size(), 34 + 5); // the full-page ruling
    }
    QCOMPARE(printed, headings);
    // The print dialog closes even when nothing was ticked and nothing printed.
    QCOMPARE(f.visibleScreens(), QStringList{"frmGoukei"}); // closed either way
}

// Reopened, the dialogs keep nothing of their last use: no "印刷が終了しました。"
// before anything is printed, nothing ticked, no room numbers.
void TestPrintScreens::dialogsStartAfreshEachOpening() {
    // After printing with 全体 and typing a room number, a reopened dialog shows no completion, no
    // tick and an empty first box.
    ScreenFixture f;
    openDialog(f);
    QTest::mouseClick(f.findIn<QCheckBox>("frmInsatu", "chkZentai"), Qt::LeftButton);
    press(f, "frmInsatu", "cmdInsatu");
    QCOMPARE(kanr(f), QStringLiteral("印刷が終了しました。"));
    box(f, "frmInsatu", "txtHajime")->setText(QStringLiteral("2"));
    press(f, "frmInsatu", "cmdOwari");
    f.find<QAction>(QStringLiteral("mnuDeta"))->trigger();
    QCOMPARE(kanr(f), QString());
    QVERIFY(!f.findIn<QCheckBox>("frmInsatu", "chkZentai")->isChecked());
    QCOMPARE(box(f, "frmInsatu", "txtHajime")->text(), QString());

    // A failure after a success does not leave the success standing.
    range(f, QStringLiteral("1"), QStringLiteral("1"));
    QCOMPARE(kanr(f), QStringLiteral("印刷が終了しました。"));
    // Setting failAt to the number of pages already recorded makes the very next page fail.
    f.prompts.failAt = int(f.prompts.printed.size());
    range(f, QStringLiteral("1"), QStringLiteral("1"));
    QCOMPARE(f.prompts.lastText(), QStringLiteral("印刷できませんでした。"));
    QCOMPARE(kanr(f), QString());

    // The tally print dialog is also reopened after 取りやめ with two boxes ticked; every one of its
    // check boxes must be clear again.
    press(f, "frmInsatu", "cmdOwari");
    f.find<QAction>(QStringLiteral("mnuZentai"))->trigger();
    press(f, "frmGoukei", "cmdInsatu");
    for (const char* name : {"chkKeis", "chkKab"})
        QTest::mouseClick(f.findIn<QCheckBox>("frmSyukei", QString::fromLatin1(name)),
                          Qt::LeftButton);
    press(f, "frmSyukei", "cmdToriyame");
    press(f, "frmGoukei", "cmdInsatu");
    for (QCheckBox* c : f.screen(QStringLiteral("frmSyukei"))->findChildren<QCheckBox*>())
        QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
}

// Without a printer, a command that printed nothing says nothing of a PDF, not
// even of one an earlier command left there (only that there was nothing).
void TestPrintScreens::pdfAnnouncedOnlyWhenThisCommandWroteIt_data() {
    // Each row gives a range and the messages that range must bring up, first lines only, after an
    // earlier command has already written the PDF.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("empty range") << "5"
                                 << "2" << QStringList{"印刷する部屋がありません。"};
    QTest::newRow("only unnamed rooms") << "20"
                                        << "22" << QStringList{"印刷する部屋がありません。"};
    QTest::newRow("first number out of range")
        << "0"
        << "3" << QStringList{"部屋の番号が入力されていません"};
    QTest::newRow("rooms printed")
        << "1"
        << "1" << QStringList{"プリンターがないため、PDFファイルに出力しました。"};
}

// The first range writes job_データ表.pdf; the prompt record is then cleared so only the second
// command's messages are compared, and the PDF notice may appear only when that command itself
// printed rooms.
void TestPrintScreens::pdfAnnouncedOnlyWhenThisCommandWroteIt() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QStringList, messages);
    ScreenFixture f;
    openDialog(f);
    f.prompts.pdf = true;
    range(f, QStringLiteral("1"), QStringLiteral("2")); // an earlier command's PDF
    QVERIFY(QFileInfo::exists(f.path(QStringLiteral("job_データ表.pdf"))));
    f.prompts.shown.clear();
    range(f, first, last);
    QStringList shown;
    for (const auto& m : f.prompts.shown)
        shown << m.text.section(u'\n', 0, 0);
    QCOMPARE(shown, messages);
}

// The preview reaches the bottom of the last page: a room with 25 partial
// rows shows its last row once scrolled down.
void TestPrintScreens::previewShowsTheWholePage() {
    // Twenty-five partial rows spread five per category: row 24 goes to category 4, position 4,
    // named 部分25 with a quantity of 25.
    ScreenFixture f;
    JobContents p = room::named({0});
    for (int row = 0; row < 25; ++row) {
        const int cat = row / 5, r = row % 5;
        p.rooms[0].suuryou[partialAmount(cat, r)] = CellValue::number(row + 1);
        p.rooms[0].siagemei[partialName(cat, r, 0)] =
            CellValue(QStringLiteral("部分%1").arg(row + 1));
    }
    room::open(f, p, 0);
    room::click(f, QStringLiteral("Command3"));
    QWidget* canvas = f.findIn<QWidget>("frmSagyou", "previewCanvas");
    // At the preview's offsets the 25th row no longer fits the A4 page: it is
    // on the second page, which the preview shows below the first.
    const int last = dataSheetPages(f.project) - 1;
    QCOMPARE(last, 1);
    RecordingSurface drawn;
    // Draws that last page onto a recording surface to find the y of its lowest text.
    detahyou(f.project, drawn, last);
    double lowest = 0;
    for (const auto& t : drawn.texts)
        lowest = std::max(lowest, t.y);
    // The lowest text at the preview's 600-twip offset plus 2238 must be the 25th row, so the row
    // really is on the page being measured.
    QVERIFY(drawn.textAt(600 + 2238, lowest).startsWith(QStringLiteral("部分25")));
    const double pageTop = dataSheetPageHeight() * last;
    // Page twips to preview pixels.
    const double textBottomPx = (pageTop + lowest + 150) * 0.6 / 15;
    QVERIFY2(canvas->height() >= textBottomPx, qPrintable(QString::number(canvas->height())));
    auto* scroll = f.findIn<QScrollArea>("frmSagyou", "previewScroll");
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0); // taller than the window: it scrolls
    // The scroll range plus the visible height is the whole height a user can scroll through; it
    // must reach the last row's bottom.
    QVERIFY(scroll->verticalScrollBar()->maximum() + scroll->viewport()->height() >= textBottomPx);
}

// Double click (or Enter) on a tally line lists the rooms that make it up,
// adding up to the line; closing the list leaves the tally screen as it was.
void TestPrintScreens::tallyLineBreakdown() {
    // Steps to 壁 and double-clicks the second line's name; the breakdown must list, in order, the
    // rooms that tallyBreakdown finds for that name, and its total must be the line's quantity as
    // shown.
    ScreenFixture f;
    openDialog(f);
    press(f, "frmInsatu", "cmdOwari");
    f.find<QAction>(QStringLiteral("mnuZentai"))->trigger();
    press(f, "frmGoukei", "cmdUp");                      // 腰壁
    press(f, "frmGoukei", "cmdUp");                      // 壁
    QLineEdit* name = box(f, "frmGoukei", "txtGsia(2)"); // the second wall material
    QLineEdit* quantity = box(f, "frmGoukei", "txtGsia(3)");
    QTest::mouseDClick(name, Qt::LeftButton);
    QCOMPARE(f.visibleScreens(), (QStringList{"frmGoukei", "frmUchiwake"}));
    QVERIFY(f.findIn<QLabel>("frmUchiwake", "lblZaimei")->text().endsWith(name->text()));
    auto* table = f.findIn<QTableWidget>("frmUchiwake", "tblUchiwake");
    const QList<TallyPlace> places = tallyBreakdown(f.project.job, TallyMode::All, 2, name->text());
    QVERIFY(places.size() > 1);
    QCOMPARE(table->rowCount(), int(places.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        QCOMPARE(table->item(row, 0)->text().toInt(), places[row].room + 1);
        QCOMPARE(table->item(row, 1)->text(), places[row].roomName);
    }
    QCOMPARE(f.findIn<QLabel>("frmUchiwake", "lblGoukei")->text(),
             quantity->text()); // the line's total

    press(f, "frmUchiwake", "cmdCopy");
    const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    // One line each for the material, the column headings and the total, plus one per room.
    QCOMPARE(lines.size(), int(places.size()) + 3); // material, heading, rooms, total
    QCOMPARE(lines.first(), QStringLiteral("壁\t") + name->text() + QStringLiteral("\t単位\t㎡"));
    QCOMPARE(lines[1].split(u'\t').size(), 6);
    // The exact total, as a plain number a spreadsheet reads; shown, it is the line.
    QCOMPARE(numbers::format(numbers::value(QStringView(lines.last().split(u'\t').at(4)))),
             quantity->text());
    QCOMPARE(lines.last().split(u'\t').last(), QStringLiteral("㎡"));

    press(f, "frmUchiwake", "cmdTojiru");
    QCOMPARE(f.visibleScreens(), QStringList{"frmGoukei"});
    // Closing the breakdown leaves the tally screen on the same category and usable again.
    QCOMPARE(f.findIn<QLabel>("frmGoukei", "lblGsiage")->text(), QStringLiteral("壁")); // as it was
    QVERIFY(f.screen(QStringLiteral("frmGoukei"))->isEnabled());

    quantity->setFocus(); // Enter on the quantity does the same
    QTest::keyClick(quantity, Qt::Key_Return);
    QCOMPARE(f.visibleScreens(), (QStringList{"frmGoukei", "frmUchiwake"}));
    QTest::keyClick(table, Qt::Key_Escape);
    QCOMPARE(f.visibleScreens(), QStringList{"frmGoukei"});
    QTest::mouseDClick(box(f, "frmGoukei", "txtGsia(58)"), Qt::LeftButton); // an empty line
    QCOMPARE(f.visibleScreens(), QStringList{"frmGoukei"});
}

// More than a few sheets print under "印刷中… n / N"; 中止 stops after the
// sheet being printed and says how many were printed, on paper or in the PDF.
void TestPrintScreens::progressWhilePrinting_data() {
    // cancelAt is the progress value at which 中止 is pressed, shown whether the progress window
    // must appear at all, printed the number of sheets expected out.
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<int>("cancelAt"); // -1: not cancelled
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("printed");
    QTest::newRow("12 data sheets, 中止 after 2") << "rooms" << false << 2 << true << 2;
    QTest::newRow("12 data sheets to the PDF, 中止 after 5") << "rooms" << true << 5 << true << 5;
    QTest::newRow("12 data sheets to the end") << "rooms" << false << -1 << true << 12;
    QTest::newRow("3 data sheets: no progress") << "three" << false << -1 << false << 3;
    QTest::newRow("6 tally sheets, 中止 after 4") << "tally" << false << 4 << true << 4;
}

// Prints twelve, three or six sheets while a timer plays the user: it records the progress label,
// cancels at cancelAt and, through onMessage, notes any message raised while the progress window
// is still visible.
void TestPrintScreens::progressWhilePrinting() {
    QFETCH(QString, what);
    QFETCH(bool, pdf);
    QFETCH(int, cancelAt);
    QFETCH(bool, shown);
    QFETCH(int, printed);
    ScreenFixture f;
    openDialog(f);
    f.prompts.pdf = pdf;
    QString screen = QStringLiteral("frmInsatu");
    if (what == "tally") {
        press(f, "frmInsatu", "cmdOwari");
        f.find<QAction>(QStringLiteral("mnuZentai"))->trigger();
        press(f, "frmGoukei", "cmdInsatu");
        QTest::mouseClick(f.findIn<QCheckBox>("frmSyukei", "chkZen"), Qt::LeftButton);
        screen = QStringLiteral("frmSyukei");
    } else {
        box(f, "frmInsatu", "txtHajime")->setText(QStringLiteral("1"));
        box(f, "frmInsatu", "txtOwari")
            ->setText(what == "three" ? QStringLiteral("3") : QStringLiteral("12"));
    }
    // The user watching the progress, and pressing 中止 when it reaches cancelAt.
    bool seen = false;
    QString label;
    QTimer watcher;
    // A zero-interval timer fires whenever the event loop runs during press(), so it sees the
    // progress window only if printing lets events through.
    connect(&watcher, &QTimer::timeout, [&] {
        auto* progress =
            f.screen(screen)->findChild<QProgressDialog*>(QStringLiteral("dlgInsatuchu"));
        if (!progress || !progress->isVisible())
            return;
        seen = true;
        label = progress->labelText();
        // With cancelAt at −1 the progress value never matches, so the run goes to the end.
        if (progress->value() == cancelAt)
            progress->cancel();
    });
    watcher.start(0);
    // No message appears while the progress window is still up, hiding it.
    QStringList hidden;
    // Messages shown under a visible progress window would be hidden by it; the list must stay
    // empty.
    f.prompts.onMessage = [&](const QString& text) {
        auto* progress =
            f.screen(screen)->findChild<QProgressDialog*>(QStringLiteral("dlgInsatuchu"));
        if (progress && progress->isVisible())
            hidden << text;
    };
    // Only messages shown from here on are compared.
    const auto shownBefore = f.prompts.shown.size();
    press(f, qPrintable(screen), what == "tally" ? "cmdPrin" : "cmdInsatu");
    watcher.stop();
    f.prompts.onMessage = nullptr;
    QCOMPARE(seen, shown);
    QCOMPARE(hidden, QStringList());
    if (shown)
        QVERIFY2(label.startsWith(QStringLiteral("印刷中… ")) &&
                     label.endsWith(what == "tally" ? "/ 6" : "/ 12"),
                 qPrintable(label));
    QStringList said;
    for (auto i = shownBefore; i < f.prompts.shown.size(); ++i)
        said << f.prompts.shown[i].text.section(u'\n', 0, 0);
    // On the PDF path the page count of job_データ表.pdf must equal the sheets printed before 中止, 5 of
    // 12 in that row.
    if (pdf) {
        const QString file = f.path(QStringLiteral("job_データ表.pdf"));
        QVERIFY(said.contains(QStringLiteral("プリンターがないため、PDFファイルに出力しました。")));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {file});
        if (info.waitForFinished(30000))
            QVERIFY(
                QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(printed))));
    } else {
        QCOMPARE(int(f.prompts.printed.size()), printed);
    }
    // A cancelled run reports sheets printed out of the total and, on the data-sheet dialog,
    // claims no completion.
    if (cancelAt >= 0) {
        QCOMPARE(said.last(), QStringLiteral("印刷を中止しました。（%1 / %2 枚を印刷しました）")
                                  .arg(printed)
                                  .arg(what == "tally" ? 6 : 12));
        if (what != "tally")
            QCOMPARE(kanr(f), QString());
    } else if (what != "tally") {
        QCOMPARE(kanr(f), QStringLiteral("印刷が終了しました。"));
    }
}

namespace {
// 33 floor names over 11 rooms (three main names each, 1.25 x the room's
// number): the tally screen holds 30 floor lines.
JobContents beyondThirty() {
    // Clears every floor name of every room, main and partial, then gives rooms 1 to 11 three main
    // floor names each, numbered 床材01 to 床材33, and a floor quantity of 1.25 times the room's
    // number: room 11 holds 床材31 to 床材33 at 13.75 each.
    JobContents p = makeSampleProject();
    for (RoomRecord& room : p.rooms) // the sample's own floor names out of the way
        for (int s = 0; s < kNameSlots; ++s) {
            room.siagemei[mainName(0, s)] = CellValue();
            for (int row = 0; row < kPartialRows; ++row)
                room.siagemei[partialName(0, row, s)] = CellValue();
        }
    for (int r = 0; r < 11; ++r)
        for (int s = 0; s < kNameSlots; ++s)
            p.rooms[r].siagemei[mainName(0, s)] =
                CellValue(QStringLiteral("床材%1").arg(3 * r + s + 1, 2, 10, QChar(u'0')));
    for (int r = 0; r < 11; ++r)
        p.rooms[r].suuryou[mainQuantity(0)] = CellValue::number(1.25 * (r + 1));
    return p;
}
} // namespace

// Floor names past the 30th are not left out without a word: the screen and
// the printed sheet say how many and how much; a room whose quantity overflows
// is named; each category shows its unit.
void TestPrintScreens::tallyBeyondThirtyNames() {
    // The tally holds thirty floor lines, so the last three names, each 13.75, are reported as
    // three kinds totalling 41.25; an infinite wall quantity in room 12 must be named on the
    // screen and on the printed sheet.
    ScreenFixture f;
    openDialog(f, beyondThirty());
    press(f, "frmInsatu", "cmdOwari");
    // Room 12's wall overflowing, as a calculation of huge dimensions leaves it
    // (a job file does not keep it).
    f.changeJob([](JobContents& j) {
        j.rooms[11].suuryou[mainQuantity(2)] =
            CellValue::number(std::numeric_limits<double>::infinity());
    });
    f.find<QAction>(QStringLiteral("mnuZentai"))->trigger();
    // Names 31..33 are those of room 11: 3 x 13.75.
    const QString note = QStringLiteral("床：31種類目以降の 3 種類（41.25）は表示されていません。");
    QCOMPARE(f.findIn<QLabel>("frmGoukei", "lblKeikoku")->text(), note);
    QCOMPARE(f.findIn<QLabel>("frmGoukei", "lblTani")->text(), QStringLiteral("単位：㎡"));
    // NORDA_SHOTS=<folder>: the screen, a breakdown and the printed sheet, to look at.
    if (const QString shots = qEnvironmentVariable("NORDA_SHOTS"); !shots.isEmpty()) {
        f.screen(QStringLiteral("frmGoukei"))->grab().save(shots + QStringLiteral("/tally.png"));
        QVERIFY(writeTallySheetsPdf(f.project, {0}, false, shots + QStringLiteral("/tally.pdf")));
        QTest::mouseDClick(box(f, "frmGoukei", "txtGsia(0)"), Qt::LeftButton);
        f.screen(QStringLiteral("frmUchiwake"))
            ->grab()
            .save(shots + QStringLiteral("/breakdown.png"));
        press(f, "frmUchiwake", "cmdTojiru");
    }
    QCOMPARE(box(f, "frmGoukei", "txtGsia(58)")->text(),
             QStringLiteral("床材30")); // 30 rows as before
    const QString room12 = QStringLiteral("部屋12 ") + f.project.job.situmei[11];
    QVERIFY2(f.findIn<QLabel>("frmGoukei", "lblKetaafure")->text().contains(room12),
             qPrintable(f.findIn<QLabel>("frmGoukei", "lblKetaafure")->text()));
    // Four steps up from 床 reach 巾木, a length in metres with no names left out.
    for (int k = 0; k < 4; ++k)
        press(f, "frmGoukei", "cmdUp"); // 巾木: a length, no names left out
    QCOMPARE(f.findIn<QLabel>("frmGoukei", "lblTani")->text(), QStringLiteral("単位：ｍ"));
    QCOMPARE(f.findIn<QLabel>("frmGoukei", "lblKeikoku")->text(), QString());
    // The described controls stay where they were.
    QCOMPARE(f.findIn<QLabel>("frmGoukei", "lblSetum")->geometry(),
             twips::rect(480, 6720, 6135, 255));

    // The printed floor sheet: the unit on the heading line, the note under the last row.
    press(f, "frmGoukei", "cmdInsatu");
    press(f, "frmSyukei", "chkYuk");
    press(f, "frmSyukei", "cmdPrin");
    QCOMPARE(f.prompts.printed.size(), 1);
    const RecordingSurface& sheet = f.prompts.printed.first();
    const double x0 = 1232, y0 = 1232;
    QCOMPARE(sheet.textAt(x0 + 6650, y0), QStringLiteral("単位：㎡"));
    QCOMPARE(sheet.textAt(x0 + 1075, y0 + 1200 + 400 * 29), QStringLiteral("床材30"));
    QCOMPARE(sheet.textAt(x0 + 125, y0 + 700 + 400 * 32 + 100), note);
    QVERIFY(sheet.textAt(x0 + 125, y0 + 700 + 400 * 32 + 400).contains(room12));
    double bottom = 0;
    for (const auto& l : sheet.lines)
        bottom = std::max(bottom, l.y2);
    // The note must lie below every ruled line, and the overflow line plus 150 twips (15282)
    // inside the A4 height of 16838 twips.
    QVERIFY(y0 + 700 + 400 * 32 + 100 > bottom);      // under the table, not across it
    QVERIFY(y0 + 700 + 400 * 32 + 400 + 150 < 16838); // on the A4 page
}

// The breakdown says how many identical rooms an amount holds, and its copy
// is a table a spreadsheet takes as it is: no formula, no broken row.
void TestPrintScreens::breakdownCountsAndSafeCopy() {
    // Room names and a room count beginning with =, - or @, and a name holding a tab and a line
    // break, must reach the clipboard as text a spreadsheet will not take as a formula or split
    // into extra cells and rows.
    JobContents p = makeSampleProject();
    p.situmei[0] = QStringLiteral("=1+1");
    p.situmei[1] = QStringLiteral("洋室\t１\n二");
    p.rooms[0].sunpou[kRoomCount] = CellValue::number(12);
    p.rooms[1].sunpou[kRoomCount] = CellValue(QStringLiteral("@1"));
    for (int r : {0, 1}) {
        p.rooms[r].siagemei[mainName(0, 0)] = CellValue(QStringLiteral("-床材"));
        p.rooms[r].suuryou[mainQuantity(0)] = CellValue::number(14400);
    }
    ScreenFixture f;
    openDialog(f, p);
    press(f, "frmInsatu", "cmdOwari");
    f.find<QAction>(QStringLiteral("mnuZentai"))->trigger();
    QTest::mouseDClick(box(f, "frmGoukei", "txtGsia(0)"), Qt::LeftButton);
    auto* table = f.findIn<QTableWidget>("frmUchiwake", "tblUchiwake");
    // Column 3 shows the count of identical rooms and column 4 the amount; here the amount stays
    // 14,400.00 next to a count of 12.
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("同形室数"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("12"));
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("14,400.00"));
    QCOMPARE(f.findIn<QLabel>("frmUchiwake", "lblTani")->text(), QStringLiteral("㎡"));
    press(f, "frmUchiwake", "cmdCopy");
    const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    // Leading =, - and @ get a quote in front; the tab and line break inside the room name become
    // spaces.
    QCOMPARE(lines[0], QStringLiteral("床\t'-床材\t単位\t㎡"));
    QCOMPARE(lines[2], QStringLiteral("1\t'=1+1\t主体仕上\t12\t14400\t㎡"));
    QCOMPARE(lines[3], QStringLiteral("2\t洋室 １ 二\t主体仕上\t'@1\t14400\t㎡"));
    // The total line leaves the room columns empty and sums the two rooms: 2 × 14400 = 28800.
    QCOMPARE(lines[4], QStringLiteral("\t\t合計\t\t28800\t㎡"));
}

// プリンタの設定… sends the print commands where the user chose, PDF output
// included, for the session and the next one; cancelled, nothing changes.
void TestPrintScreens::printerOfTheUsersChoice() {
    // A PrinterSetup reading settings.ini starts at the default; the scripted printer dialog
    // answers with a PDF in 出力先, and data sheets then go to that folder under the chosen name plus
    // _データ表 instead of next to the job file.
    ScreenFixture f;
    const QString settings = f.path(QStringLiteral("settings.ini"));
    PrinterSetup printers(settings);
    QCOMPARE(printers.choice().kind, PrinterChoice::Kind::Default);
    f.prompts.printers = &printers;
    openDialog(f);
    press(f, "frmInsatu", "cmdOwari");
    QDir().mkpath(f.path(QStringLiteral("出力先")));
    const PrinterChoice pdf{PrinterChoice::Kind::Pdf, QString(),
                            f.path(QStringLiteral("出力先/見積.pdf"))};
    f.prompts.printerAnswers << pdf;
    f.find<QAction>(QStringLiteral("mnuPrinter"))->trigger();
    QCOMPARE(f.prompts.printerSetups, 1);
    QCOMPARE(printers.choice(), pdf);

    f.find<QAction>(QStringLiteral("mnuDeta"))->trigger();
    range(f, QStringLiteral("1"), QStringLiteral("3"));
    const QString file = f.path(QStringLiteral("出力先/見積_データ表.pdf"));
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("job_データ表.pdf")))); // not the fallback
    QVERIFY(
        runTool(QStringLiteral("pdfinfo"), {file}).contains(QRegularExpression("Pages:\\s+3\\b")));
    QString said = f.prompts.lastText();
    QVERIFY2(said.startsWith(QStringLiteral("PDFファイルに出力しました。\n")), qPrintable(said));
    // The message's first line is dropped and the line breaks of the rest removed, so the path is
    // compared whole even if the message breaks it over lines.
    said.remove(0, said.indexOf(u'\n') + 1);
    QCOMPARE(said.remove(u'\n'), QDir::toNativeSeparators(file)); // the whole path
    QVERIFY(f.prompts.printed.isEmpty());

    // Kept for the next session; a cancelled dialog changes nothing.
    QCOMPARE(PrinterSetup(settings).choice(), pdf);
    f.find<QAction>(QStringLiteral("mnuPrinter"))->trigger();
    QCOMPARE(f.prompts.printerSetups, 2);
    QCOMPARE(printers.choice(), pdf);
    // Back to the default: the settings file no longer names a choice.
    printers.setChoice({});
    QCOMPARE(PrinterSetup(settings).choice().kind, PrinterChoice::Kind::Default);
}

// Each document is named so that a print queue tells them apart.
void TestPrintScreens::jobNames() {
    // Data sheets are named after the project's 工事名, the room's number and its name; the six tally
    // sheets that follow them carry the category instead.
    ScreenFixture f;
    openDialog(f);
    range(f, QStringLiteral("2"), QStringLiteral("3"));
    const QString kouji = f.project.job.kouji.toText();
    QCOMPARE(f.prompts.docNames,
             (QStringList{kouji + QStringLiteral(" データ表 部屋2 ") + f.project.job.situmei[1],
                          kouji + QStringLiteral(" データ表 部屋3 ") + f.project.job.situmei[2]}));
    press(f, "frmInsatu", "cmdOwari");
    f.find<QAction>(QStringLiteral("mnuZentai"))->trigger();
    press(f, "frmGoukei", "cmdInsatu");
    press(f, "frmSyukei", "chkZen");
    press(f, "frmSyukei", "cmdPrin");
    // mid(2) skips the two data-sheet names already checked above.
    QCOMPARE(f.prompts.docNames.mid(2),
             (QStringList{
                 kouji + QStringLiteral(" 集計表 床"), kouji + QStringLiteral(" 集計表 腰壁"),
                 kouji + QStringLiteral(" 集計表 壁"), kouji + QStringLiteral(" 集計表 天井"),
                 kouji + QStringLiteral(" 集計表 巾木"), kouji + QStringLiteral(" 集計表 回縁")}));
}

// QTEST_MAIN runs the tests under a full application, since the screens, the clipboard and grab()
// need widgets.
QTEST_MAIN(TestPrintScreens)
#include "test_print_screens.moc"
