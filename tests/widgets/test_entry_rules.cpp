// Guards what the entry boxes take: a character the job file or the catalogue
// cannot hold never gets in (the user would see one thing and the file hold
// another), and the user is told which one was left out.
#include "app/room_helpers.h"

#include "project/cp932.h"
#include "project/numbers.h"
#include "sample_project.h"
#include "widgets/entry_rules.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>

class TestEntryRules : public QObject {
    Q_OBJECT
private slots:
    void typedCharacters_data();
    void typedCharacters();
    void pasteKeepsTheRest();
    void everySavedBoxRefuses_data();
    void everySavedBoxRefuses();
    void inputMethodFormsMapped_data();
    void inputMethodFormsMapped();
    void roomNameSavedInWindowsForms();
    void everyNumberBox_data();
    void everyNumberBox();
    void sumThatDoesNotWorkOut();
};

// Each row pairs one character with whether code page 932 holds it: kana, NEC special and IBM
// extension characters, the wave dash and full-width forms are held, while Latin letters with
// marks, the euro sign, characters beyond the BMP, emoji and Hangul are not.
void TestEntryRules::typedCharacters_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("kept");
    QTest::newRow("kana") << QStringLiteral("ア") << true;
    QTest::newRow("NEC special ①") << QStringLiteral("①") << true;
    QTest::newRow("IBM extension 髙") << QStringLiteral("髙") << true;
    QTest::newRow("wave dash ～") << QStringLiteral("～") << true;
    QTest::newRow("full-width star") << QStringLiteral("＊") << true;
    QTest::newRow("ASCII") << QStringLiteral("a") << true;
    QTest::newRow("ñ") << QStringLiteral("ñ") << false;
    QTest::newRow("euro sign") << QStringLiteral("€") << false;
    QTest::newRow("𠮷 beyond the BMP") << QStringLiteral("𠮷") << false;
    QTest::newRow("emoji") << QStringLiteral("😀") << false;
    QTest::newRow("Korean") << QStringLiteral("한") << false;
}

// Before any box is touched, the row's expectation is first checked against cp932::unencodable, so
// a wrong row fails here and not in the widget part.
void TestEntryRules::typedCharacters() {
    QFETCH(QString, character);
    QFETCH(bool, kept);
    QCOMPARE(cp932::unencodable(character).isEmpty(), kept);
    ScreenFixture f;
    f.enterMainSheet();
    QLineEdit* name = room::edit(f, "txtSitu", 0);
    name->setFocus();
    // The character sits between 室 and Ａ, so a refused character must drop out alone while the
    // held characters on both sides stay in order.
    typeText(name, QStringLiteral("室") + character + QStringLiteral("Ａ"));
    QCOMPARE(name->text(), kept ? QStringLiteral("室") + character + QStringLiteral("Ａ")
                                : QStringLiteral("室Ａ"));
    // refusedCharacters names exactly the dropped character, and stays empty when nothing was
    // dropped.
    QCOMPARE(refusedCharacters(name), kept ? QString() : character);
    // Return commits the box into the job's room names; the check below encodes situmei[0],
    // decodes it again and compares the result with the box text.
    QTest::keyClick(name, Qt::Key_Return);
    // What the box shows is what the file holds.
    QCOMPARE(cp932::decode(cp932::encode(f.project.job.situmei[0])), name->text());
}

// The pasted text puts refused characters at the start, in the middle and at the end; the box
// keeps only the held ones, in order, and reports the refused ones in the order they came.
void TestEntryRules::pasteKeepsTheRest() {
    ScreenFixture f;
    f.enterMainSheet();
    QLineEdit* kouji = f.find<QLineEdit>(QStringLiteral("txtKouji"));
    kouji->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("ñ新築𠮷工事①😀"));
    kouji->paste();
    QCOMPARE(kouji->text(), QStringLiteral("新築工事①"));
    QCOMPARE(refusedCharacters(kouji), QStringLiteral("ñ𠮷😀"));
    // No Return is pressed here, so the paste alone has to reach the job's kouji value.
    QCOMPARE(f.project.job.kouji, CellValue(QStringLiteral("新築工事①")));
}

// Each box whose text is saved: room sheet remarks and symbols, number boxes,
// picker names, project name and date.
void TestEntryRules::everySavedBoxRefuses_data() {
    // Each row names the screen that holds the box, and the box's object name as Form::indexed
    // writes it.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("box");
    QTest::newRow("date") << "frmSitumei"
                          << "txtGappi";
    QTest::newRow("remark") << "frmInput"
                            << "txtBikou(1)";
    QTest::newRow("symbol") << "frmInput"
                            << "txtSun(8)";
    QTest::newRow("width") << "frmInput"
                           << "txtSun(0)";
    QTest::newRow("catalogue name") << "frmSiage"
                                    << "txtSia(40)";
}

// Screens are reached in different ways: frmInput is the room sheet that room::open shows,
// frmSitumei comes after cmdOwari, and frmSiage after cmdYuka.
void TestEntryRules::everySavedBoxRefuses() {
    QFETCH(QString, screen);
    QFETCH(QString, box);
    ScreenFixture f;
    room::open(f, room::named({0}), 0);
    if (screen == "frmSitumei")
        room::click(f, QStringLiteral("cmdOwari"));
    if (screen == "frmSiage")
        room::click(f, QStringLiteral("cmdYuka"));
    QLineEdit* e = f.findIn<QLineEdit>(screen, box);
    QVERIFY(e);
    e->setFocus();
    // Selecting all first makes the typed text replace whatever the box already held, so the
    // expected result is exactly "12".
    e->selectAll();
    // Digits on both sides of the refused character let the same text serve the number boxes as
    // well as the text boxes.
    typeText(e, QStringLiteral("1ñ2"));
    QCOMPARE(e->text(), QStringLiteral("12"));
    QCOMPARE(refusedCharacters(e), QStringLiteral("ñ"));
}

// typed is a form that an input method may produce, and kept is the form code page 932 holds; an
// empty kept means there is no such form, so the character must be refused.
void TestEntryRules::inputMethodFormsMapped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("wave dash") << QStringLiteral("\u301C") << QStringLiteral("\uFF5E");
    QTest::newRow("minus sign") << QStringLiteral("\u2212") << QStringLiteral("\uFF0D");
    QTest::newRow("em dash") << QStringLiteral("\u2014") << QStringLiteral("\u2015");
    QTest::newRow("double vertical line") << QStringLiteral("\u2016") << QStringLiteral("\u2225");
    QTest::newRow("cent") << QStringLiteral("\u00A2") << QStringLiteral("\uFFE0");
    QTest::newRow("pound") << QStringLiteral("\u00A3") << QStringLiteral("\uFFE1");
    QTest::newRow("not sign") << QStringLiteral("\u00AC") << QStringLiteral("\uFFE2");
    QTest::newRow("broken bar") << QStringLiteral("\u00A6") << QStringLiteral("\uFFE4");
    QTest::newRow("overline") << QStringLiteral("\u203E") << QStringLiteral("\uFFE3");
    QTest::newRow("yen") << QStringLiteral("\u00A5") << QStringLiteral("\uFFE5");
    QTest::newRow("already the Windows form") << QStringLiteral("～") << QStringLiteral("～");
    QTest::newRow("not held at all") << QStringLiteral("€") << QString();
}

// Typed and pasted alike: the form code page 932 holds, nothing refused.
void TestEntryRules::inputMethodFormsMapped() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // For an unmapped character such as €, windowsForms hands back the input unchanged.
    QCOMPARE(cp932::windowsForms(typed), kept.isEmpty() ? typed : kept);
    ScreenFixture f;
    f.enterMainSheet();
    QLineEdit* date = f.find<QLineEdit>(QStringLiteral("txtGappi"));
    date->setFocus();
    typeText(date, QStringLiteral("12月") + typed + QStringLiteral("1月"));
    QCOMPARE(date->text(), QStringLiteral("12月") + kept + QStringLiteral("1月"));
    // Only the unmapped row expects a refusal; every mapped form goes in silently.
    QCOMPARE(refusedCharacters(date), kept.isEmpty() ? typed : QString());
    date->clear();
    // The same character pasted twice shows that the mapping is applied to every occurrence in
    // pasted text, not just the first.
    QApplication::clipboard()->setText(typed + typed);
    date->paste();
    QCOMPARE(date->text(), kept + kept);
    // The round-trip check runs only when there is something to check, because the unmapped row
    // leaves the box empty.
    if (!kept.isEmpty())
        QCOMPARE(cp932::decode(cp932::encode(date->text())), date->text());
}

// A room name with three input-method forms is typed, saved through mnuSave to a path queued as
// the answer to the save prompt, and the file bytes are searched for the Windows forms.
void TestEntryRules::roomNameSavedInWindowsForms() {
    ScreenFixture f;
    f.enterMainSheet();
    QLineEdit* name = room::edit(f, "txtSitu", 0);
    name->setFocus();
    typeText(name, QStringLiteral("令和8年12月\u301C1月\u2212工区\u2014A"));
    QTest::keyClick(name, Qt::Key_Return);
    const QString path = f.path(QStringLiteral("saved.nrd"));
    f.prompts.saveNames << path;
    f.find<QAction>(QStringLiteral("mnuSave"))->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // ～ 0x8160, － 0x817C, ― 0x815C in code page 932.
    const QByteArray expected = cp932::encode(QStringLiteral("令和8年12月～1月－工区―A"));
    // The expected bytes are first checked to contain the three double-byte codes, so the search
    // that follows proves the mapping and does not merely repeat the encoder.
    QVERIFY(expected.contains("\x81\x60") && expected.contains("\x81\x7C") &&
            expected.contains("\x81\x5C"));
    QVERIFY2(bytes.contains(expected), bytes.left(200).toHex().constData());
    // The whole file is also checked to contain no '?' byte.
    QVERIFY(!bytes.contains('?'));
}

// Every number box of every screen: where it is, how to reach it, and what the
// screen's calculation made of what was typed.
namespace {
// Each value names one route to a group of screens that hold number boxes; reach() opens it.
enum class Reach { RoomSheet, AreaSheet, LengthSheet, DataPrint, TallyPrint, Picker, Copy };

// Every route starts from a job where rooms 0 and 2 are named, and returns the box that findIn
// finds on the reached screen.
QLineEdit* reach(ScreenFixture& f, Reach where, const QString& box) {
    JobContents job = room::named({0, 2});
    // A wainscot height, so that the wainscot's correction counts.
    job.rooms[0].sunpou[layout::kWainscotHeight] = CellValue(QStringLiteral("0.9"));
    switch (where) {
    case Reach::RoomSheet:
        room::open(f, job, 0);
        return f.findIn<QLineEdit>(QStringLiteral("frmInput"), box);
    case Reach::AreaSheet:
    // On the room sheet the first three boxes get 4, 5 and 2.5, and then cmdSubyuka opens frmSub
    // or cmdSubhab opens frmSub2, depending on which sheet is wanted.
    case Reach::LengthSheet: {
        room::open(f, job, 0);
        room::enter(room::edit(f, "txtSun", 0), QStringLiteral("4"));
        room::enter(room::edit(f, "txtSun", 1), QStringLiteral("5"));
        room::enter(room::edit(f, "txtSun", 2), QStringLiteral("2.5"));
        room::click(f, where == Reach::AreaSheet ? QStringLiteral("cmdSubyuka")
                                                 : QStringLiteral("cmdSubhab"));
        return f.findIn<QLineEdit>(
            where == Reach::AreaSheet ? QStringLiteral("frmSub") : QStringLiteral("frmSub2"), box);
    }
    case Reach::Picker:
        room::open(f, job, 0);
        room::click(f, QStringLiteral("cmdYuka"));
        return f.findIn<QLineEdit>(QStringLiteral("frmSiage"), box);
    // These routes use the sample project and leave the room sheet with cmdOwari before they reach
    // their menu actions.
    case Reach::DataPrint:
    case Reach::TallyPrint:
    case Reach::Copy: {
        room::open(f, makeSampleProject(), 0);
        room::click(f, QStringLiteral("cmdOwari"));
        if (where == Reach::DataPrint) {
            f.find<QAction>(QStringLiteral("mnuDeta"))->trigger();
            return f.findIn<QLineEdit>(QStringLiteral("frmInsatu"), box);
        }
        // The tally print screen frmSyukei opens from the cmdInsatu button of the frmGoukei screen
        // that mnuZentai shows.
        if (where == Reach::TallyPrint) {
            f.find<QAction>(QStringLiteral("mnuZentai"))->trigger();
            QTest::mouseClick(
                f.findIn<QWidget>(QStringLiteral("frmGoukei"), QStringLiteral("cmdInsatu")),
                Qt::LeftButton);
            return f.findIn<QLineEdit>(QStringLiteral("frmSyukei"), box);
        }
        f.find<QAction>(QStringLiteral("mnuCopyRoom"))->trigger();
        return f.findIn<QLineEdit>(QStringLiteral("frmHeyaCopy"), box);
    }
    }
    // This point is reached only for a value outside the enumeration.
    return nullptr;
}
} // namespace

void TestEntryRules::everyNumberBox_data() {
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    // There are three ways of typing: full-width figures, an ASCII sum, and a full-width sum with
    // brackets and ×. Their values are 2.5, 3.6+0.9 = 4.5 and (1+2)×3 = 9.
    const QString kinds[] = {QStringLiteral("２．５"), QStringLiteral("3.6+0.9"),
                             QStringLiteral("（１＋２）×３")};
    const double values[] = {2.5, 4.5, 9};
    // The Reach is stored as an int because that is the column type; the screen prefix keeps row
    // names unique where two screens share box names, such as txtSub or txtYoko.
    auto rows = [&](Reach where, const QString& box) {
        const char* screen = where == Reach::TallyPrint    ? "frmSyukei "
                             : where == Reach::DataPrint   ? "frmInsatu "
                             : where == Reach::LengthSheet ? "frmSub2 "
                             : where == Reach::AreaSheet   ? "frmSub "
                                                           : "";
        for (int k = 0; k < 3; ++k)
            QTest::addRow("%s%s %s", screen, qPrintable(box), qPrintable(kinds[k]))
                << int(where) << box << kinds[k] << values[k];
    };
    // Room sheet boxes 0 to 55, skipping those that layout::isOpeningSymbol marks.
    for (int i = 0; i <= 55; ++i)
        if (!layout::isOpeningSymbol(i))
            rows(Reach::RoomSheet, Form::indexed(QStringLiteral("txtSun"), i));
    for (int i = 0; i < 10; ++i)
        rows(Reach::AreaSheet, Form::indexed(QStringLiteral("txtSub"), i));
    for (int i = 0; i < 5; ++i)
        rows(Reach::LengthSheet, Form::indexed(QStringLiteral("txtSub"), i));
    rows(Reach::DataPrint, QStringLiteral("txtYoko"));
    rows(Reach::DataPrint, QStringLiteral("txtTate"));
    rows(Reach::TallyPrint, QStringLiteral("txtYoko"));
    rows(Reach::TallyPrint, QStringLiteral("txtTate"));
    // Whole numbers: a catalogue number and a room number.
    for (int k = 0; k < 3; ++k)
        QTest::addRow("txtSiagin(%d) １＋２", k)
            << int(Reach::Picker) << Form::indexed(QStringLiteral("txtSiagin"), k)
            << QStringLiteral("１＋２") << 3.0;
    QTest::addRow("txtSaki ３") << int(Reach::Copy) << QStringLiteral("txtSaki")
                                << QStringLiteral("３") << 3.0;
    QTest::addRow("txtSaki 1+2") << int(Reach::Copy) << QStringLiteral("txtSaki")
                                 << QStringLiteral("1+2") << 3.0;
}

// Full-width figures and sums reach each screen's calculation as the number
// they stand for, never as text (0) or as their leading number.
void TestEntryRules::everyNumberBox() {
    QFETCH(int, where);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(double, value);
    ScreenFixture f;
    const Reach at = Reach(where);
    QLineEdit* e = reach(f, at, box);
    QVERIFY2(e, qPrintable(box));
    e->setFocus();
    e->selectAll();
    typeText(e, typed);
    // The full-width sum row counts as a sum too, because it contains ＋.
    const bool sum = typed.contains(u'+') || typed.contains(u'＋');
    switch (at) {
    case Reach::RoomSheet: {
        QTest::keyClick(e, Qt::Key_Return);
        // The index is taken from between "txtSun(" (7 characters) and the closing bracket; for
        // "txtSun(12)", of size 10, mid(7, 2) gives "12".
        const int i = box.mid(7, box.size() - 8).toInt();
        // The sheet shows again what the calculation took in (a depth of
        // 付室１ without its width is the lower ceiling height: it moves there).
        QCOMPARE(numbers::value(QStringView(e->text())), i == layout::sub1Field(1) ? 0 : value);
        // The stored-value check is left out for kLowerCeilingField.
        if (i != layout::kLowerCeilingField)
            QCOMPARE(numbers::value(f.project.roomBuffer.sunpou[i]), value);
        break;
    }
    case Reach::AreaSheet:
    case Reach::LengthSheet: {
        QTest::keyClick(e, Qt::Key_Return);
        const int i = box.mid(7, box.size() - 8).toInt();
        // The area sheet writes category 0 and the length sheet category 4; partialField maps the
        // category and row to the sunpou slot, so txtSub(3) on frmSub is checked at
        // partialField(0, 3).
        const int cat = at == Reach::AreaSheet ? 0 : 4;
        QCOMPARE(numbers::value(f.project.roomBuffer.sunpou[layout::partialField(cat, i)]), value);
        QCOMPARE(numbers::value(QStringView(e->text())), value);
        break;
    }
    case Reach::DataPrint:
    case Reach::TallyPrint: {
        const bool data = at == Reach::DataPrint;
        const QString screen = data ? QStringLiteral("frmInsatu") : QStringLiteral("frmSyukei");
        // The focus-out is sent by hand so that the box finishes its entry the way it would when
        // clicking the print button takes the focus.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason); // the click takes the focus
        QApplication::sendEvent(e, &leave);
        // The data print gets a page range from 1 to 1, and the tally print gets chkYuk ticked,
        // before the print button is clicked.
        if (data) {
            f.findIn<QLineEdit>(screen, QStringLiteral("txtHajime"))->setText(QStringLiteral("1"));
            f.findIn<QLineEdit>(screen, QStringLiteral("txtOwari"))->setText(QStringLiteral("1"));
        } else {
            QTest::mouseClick(f.findIn<QCheckBox>(screen, QStringLiteral("chkYuk")),
                              Qt::LeftButton);
        }
        QTest::mouseClick(f.findIn<QWidget>(screen, data ? QStringLiteral("cmdInsatu")
                                                         : QStringLiteral("cmdPrin")),
                          Qt::LeftButton);
        QVERIFY(!f.prompts.printed.isEmpty());
        const double offset = box == QStringLiteral("txtYoko") ? f.project.print.printOffsetX
                                                               : f.project.print.printOffsetY;
        // The stored offset is the typed value times 56: 2.5 gives 140, 4.5 gives 252 and 9 gives
        // 504.
        QCOMPARE(offset, value * 56);
        break;
    }
    case Reach::Picker: {
        QTest::keyClick(e, Qt::Key_Return);
        // The single digit after "txtSiagin(" (10 characters) gives k, which is 0 to 2 in the
        // rows.
        const int k = box.mid(10, 1).toInt();
        // A typed 3 has to show the name held in txtSia(2), so catalogue numbers count from 1.
        QCOMPARE(
            f.findIn<QLabel>(QStringLiteral("frmSiage"), Form::indexed("lblZaimei", k))->text(),
            f.findIn<QLineEdit>(QStringLiteral("frmSiage"), Form::indexed("txtSia", 2))->text());
        break;
    }
    case Reach::Copy: {
        QTest::keyClick(e, Qt::Key_Return);
        // The dialog names what the target room holds now: room 3 of the sample.
        QVERIFY(f.findIn<QLabel>(QStringLiteral("frmHeyaCopy"), QStringLiteral("lblSakiMei"))
                    ->text()
                    .contains(f.project.job.situmei[2]));
        break;
    }
    }
    // Each sum row must leave a note of the form "sum = result" on the box.
    if (sum) // the sum stays in sight as the box's tooltip
        QVERIFY2(entryNote(e).contains(QStringLiteral(" = ")), qPrintable(entryNote(e)));
}

// A sum that does not work out is kept, drawn red, and counts as nothing: never
// as its leading number.
void TestEntryRules::sumThatDoesNotWorkOut() {
    // The depth is entered first, so that entering it again later makes the sheet calculate while
    // the width still holds the broken sum.
    ScreenFixture f;
    room::open(f, room::named({0}), 0);
    QLineEdit* width = room::edit(f, "txtSun", 0);
    QLineEdit* depth = room::edit(f, "txtSun", 1);
    room::enter(depth, QStringLiteral("5"));
    // A trailing operator makes the sum incomplete.
    room::enter(width, QStringLiteral("3.6+"));
    QVERIFY(focused(width)); // Enter stays in the box
    QCOMPARE(width->text(), QStringLiteral("3.6+"));
    QVERIFY(holdsBadSum(width));
    QVERIFY(entryNote(width).contains(QStringLiteral("3.6+")));
    QCOMPARE(width->palette().color(QPalette::Text), QColor(255, 0, 0));
    // numberText yields nothing for the box, so the text "3.6" is not read as 3.6.
    QCOMPARE(numberText(width), QString());
    // Another box's Enter calculates: the width counts as empty, and stays in sight.
    room::enter(depth, QStringLiteral("6"));
    QCOMPARE(width->text(), QStringLiteral("3.6+"));
    QCOMPARE(numbers::value(f.project.roomBuffer.sunpou[0]), 0.0);
    QCOMPARE(numbers::value(f.project.roomBuffer.suuryou[0]), 0.0);
    // Leaving the room would store the box empty: 中止, ＵＰ and a finish
    // button stop at the box instead.
    for (const char* button : {"cmdOwari", "cmdMae", "cmdYuka"}) {
        room::click(f, QString::fromLatin1(button));
        QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
        QVERIFY(focused(width));
        QCOMPARE(width->text(), QStringLiteral("3.6+"));
    }
    // Mended, it counts.
    width->setFocus();
    // End puts the cursor after the "+", so typing "0.9" completes "3.6+0.9"; the box then shows
    // 4.5 with two decimals and keeps the sum in its tooltip.
    QTest::keyClick(width, Qt::Key_End);
    typeText(width, QStringLiteral("0.9"));
    QVERIFY(!holdsBadSum(width));
    QTest::keyClick(width, Qt::Key_Return);
    QCOMPARE(numbers::value(f.project.roomBuffer.sunpou[0]), 4.5);
    QCOMPARE(width->text(), QStringLiteral("4.50"));
    QCOMPARE(width->toolTip(), QStringLiteral("3.6+0.9 = 4.50"));
    QVERIFY(width->palette().color(QPalette::Text) != QColor(255, 0, 0));
}

// QTEST_MAIN starts a QApplication, which the widget screens and the clipboard need.
QTEST_MAIN(TestEntryRules)
#include "test_entry_rules.moc"
