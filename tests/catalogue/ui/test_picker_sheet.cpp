// Guards the material picker: number entry and clicks choose exactly the names
// on show, OK writes them where its caller expects, and Register saves the
// catalogue without ever losing the project or the old file.
#include "app/room_helpers.h"

#include "catalogue/catalogue_file.h"
#include "catalogue/ui/picker_sheet.h"

using namespace layout;
using room::click;

namespace {

// The picker for the floor's main finish of room 1 (names "A", "B", "C" handed over).
void openPicker(ScreenFixture& f) {
    // Room 1 starts with names A, B and C in name slots 0 to 2, which become the picker's three
    // chosen names.
    JobContents p = room::named({0});
    p.rooms[0].siagemei[0] = CellValue(QStringLiteral("A"));
    p.rooms[0].siagemei[1] = CellValue(QStringLiteral("B"));
    p.rooms[0].siagemei[2] = CellValue(QStringLiteral("C"));
    room::open(f, p, 0);
    // The floor button must bring up the picker sheet alone.
    click(f, QStringLiteral("cmdYuka"));
    QCOMPARE(f.visibleScreens(), QStringList{"frmSiage"});
}

// The k-th number box on the picker.
QLineEdit* number(ScreenFixture& f, int k) { return room::edit(f, "txtSiagin", k); }
// The k-th chosen name as the picker shows it.
QString chosen(ScreenFixture& f, int k) { return room::label(f, "lblZaimei", k)->text(); }
// Reads the floor name of a slot from the shipped catalogue, so expected names follow the data
// file instead of being written into the tests.
QString slotName(int slot) {
    MaterialCatalogue c;
    loadCatalogue(c, QStringLiteral(NORDA_SOURCE_DIR "/data"));
    return c.name(0, slot);
}

} // namespace

class TestPickerSheet : public QObject {
    Q_OBJECT
private slots:
    void activation();
    void numberEntry_data();
    void numberEntry();
    void numberEntryTakesANameJustTyped();
    void focusRing();
    void clicksShiftTheChosenSlots();
    void clearThenOk();
    void registerWritesTheCatalogue();
    void registerCancelled();
    void registerFailureKeepsTheProgramAndTheFile();
    void registerOnADriveNotReady_data();
    void registerOnADriveNotReady();
};

void TestPickerSheet::activation() {
    ScreenFixture f;
    openPicker(f);
    QCOMPARE(f.find<QLabel>("lblBusyo")->text(), QStringLiteral("【床】 の仕上材"));
    QCOMPARE(f.find<QLabel>("lblBubn")->text(), QStringLiteral("全体仕上"));
    // Room index 0 is shown as room 1.
    QCOMPARE(f.find<QLabel>("Labno")->text(), QStringLiteral("1"));
    QCOMPARE(f.find<QLabel>("lblSitumei")->text(), QStringLiteral("室1"));
    QCOMPARE(room::edit(f, "txtSia", 0)->text(), slotName(0));
    // Slot numbers are shown from 1 in full-width digits, so slot 59 shows ６０.
    QCOMPARE(room::label(f, "lblZai", 59)->text(), QStringLiteral("６０"));
    QCOMPARE(chosen(f, 1), QStringLiteral("B"));
    QVERIFY(focused(number(f, 0)));
}

void TestPickerSheet::numberEntry_data() {
    QTest::addColumn<QString>("typed");
    // A slot of −1 means the typed entry picks nothing, and both the chosen name and the box end
    // up empty.
    QTest::addColumn<int>("slot"); // -1: the chosen slot is emptied
    QTest::newRow("5") << "5" << 4;
    QTest::newRow("0") << "0" << -1;
    QTest::newRow("61") << "61" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("negative") << "-3" << -1;
    // 59 is in range, but the shipped catalogue's slot 58 holds no name.
    QTest::newRow("empty slot") << "59" << -1;
    // These follow the same half-to-even rounding as catalogueSlotFor: 0.5 → 0, 2.5 → 2, 3.5 → 2.
    QTest::newRow("0.5 rounds to even") << "0.5" << 0;
    QTest::newRow("2.5 rounds to even") << "2.5" << 2;
    QTest::newRow("3.5 rounds to even") << "3.5" << 2;
    // The leading number 7 is read and the trailing text is ignored, so it picks slot 6.
    QTest::newRow("text after number") << "7番" << 6;
}

void TestPickerSheet::numberEntry() {
    QFETCH(QString, typed);
    QFETCH(int, slot);
    ScreenFixture f;
    openPicker(f);
    typeText(number(f, 0), typed);
    // Return takes the entry and moves focus to the next number box.
    QTest::keyClick(number(f, 0), Qt::Key_Return);
    QVERIFY(focused(number(f, 1)));
    if (slot < 0) {
        QCOMPARE(chosen(f, 0), QString());
        QCOMPARE(number(f, 0)->text(), QString());
    } else {
        QCOMPARE(chosen(f, 0), slotName(slot));
        // A valid entry is left as typed: "0.5" stays "0.5" and is not rewritten as 1.
        QCOMPARE(number(f, 0)->text(), typed); // kept as typed
    }
    click(f, QStringLiteral("cmdSentaku"));
    // OK writes the first chosen name into the room, keeps B in the second slot and returns to the
    // input sheet.
    QCOMPARE(f.project.job.rooms[0].siagemei[0], CellValue(slot < 0 ? QString() : slotName(slot)));
    QCOMPARE(f.project.job.rooms[0].siagemei[1], CellValue(QStringLiteral("B")));
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
}

void TestPickerSheet::numberEntryTakesANameJustTyped() {
    ScreenFixture f;
    openPicker(f);
    // Slot 50's edit is changed but never registered; number entry still takes whatever text the
    // edit shows.
    room::edit(f, "txtSia", 49)->setText(QStringLiteral("新しい床材"));
    typeText(number(f, 2), QStringLiteral("50"));
    QTest::keyClick(number(f, 2), Qt::Key_Return);
    QCOMPARE(chosen(f, 2), QStringLiteral("新しい床材"));
}

void TestPickerSheet::focusRing() {
    ScreenFixture f;
    openPicker(f);
    number(f, 2)->setFocus();
    // Return on the last number box wraps around to the first, and Escape on the first goes back
    // to the last.
    QTest::keyClick(number(f, 2), Qt::Key_Return);
    QVERIFY(focused(number(f, 0)));
    QTest::keyClick(number(f, 0), Qt::Key_Escape);
    QVERIFY(focused(number(f, 2)));
    room::edit(f, "txtSia", 59)->setFocus();
    // On the 60th name edit, Return keeps focus there and Escape moves back one edit.
    QTest::keyClick(room::edit(f, "txtSia", 59), Qt::Key_Return);
    QVERIFY(focused(room::edit(f, "txtSia", 59)));
    QTest::keyClick(room::edit(f, "txtSia", 59), Qt::Key_Escape);
    QVERIFY(focused(room::edit(f, "txtSia", 58)));
}

void TestPickerSheet::clicksShiftTheChosenSlots() {
    ScreenFixture f;
    openPicker(f);
    typeText(number(f, 0), QStringLiteral("2"));
    // After "2" the chosen names are [slot 1, B, C]. Each click puts its slot in front and pushes
    // the rest down: clicking 7 gives [6, 1, B] and clicking 9 gives [8, 6, 1].
    QTest::keyClick(number(f, 0), Qt::Key_Return);
    click(f, Form::indexed("lblZai", 6)); // ７
    click(f, Form::indexed("lblZai", 8)); // ９
    QCOMPARE(chosen(f, 0), slotName(8));
    QCOMPARE(chosen(f, 1), slotName(6));
    QCOMPARE(chosen(f, 2), slotName(1));
    QCOMPARE(number(f, 0)->text(), QStringLiteral("9"));
    QCOMPARE(number(f, 1)->text(), QStringLiteral("7"));
    QCOMPARE(number(f, 2)->text(), QStringLiteral("2"));
    // Clicking the empty slot 41 shifts the names too, so after OK the second and third names are
    // slots 8 and 6.
    click(f, Form::indexed("lblZai", 40)); // an empty slot is taken as it is
    QCOMPARE(chosen(f, 0), QString());
    click(f, QStringLiteral("cmdSentaku"));
    QCOMPARE(f.project.job.rooms[0].siagemei[1], CellValue(slotName(8)));
    QCOMPARE(f.project.job.rooms[0].siagemei[2], CellValue(slotName(6)));
}

void TestPickerSheet::clearThenOk() {
    ScreenFixture f;
    openPicker(f);
    // Clear empties all three chosen names and puts focus on the first number box.
    click(f, QStringLiteral("cmdKuria"));
    QVERIFY(focused(number(f, 0)));
    click(f, QStringLiteral("cmdSentaku"));
    for (int s = 0; s < 3; ++s)
        QVERIFY(f.project.job.rooms[0].siagemei[s].isEmpty());
    // The sheet shown after OK shows no first name either.
    QCOMPARE(room::label(f, "lblSiag", 0)->text(), QString());
}

void TestPickerSheet::registerWritesTheCatalogue() {
    ScreenFixture f;
    JobContents p = room::named({0});
    room::open(f, p, 0);
    // The ceiling button works on category 3, and typing 1 then picks the ceiling's slot 0.
    click(f, QStringLiteral("cmdTenjyo"));
    typeText(number(f, 0), QStringLiteral("1"));
    QTest::keyClick(number(f, 0), Qt::Key_Return);
    QLineEdit* slot45 = room::edit(f, "txtSia", 44);
    // Registering turns ASCII quotes into ”, both in memory and in the file.
    slot45->setText(QStringLiteral("新しい\"天井材\""));
    click(f, QStringLiteral("cmdTouroku"));
    QCOMPARE(f.prompts.shown[0].text, QStringLiteral("新しい仕上げ材の登録をしていいですか？"));
    QCOMPARE(f.prompts.shown[0].caption, QStringLiteral("仕上げ材登録"));
    QCOMPARE(f.prompts.lastText(), QStringLiteral("登録をしました"));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("仕上げ材登録"));
    QCOMPARE(f.project.catalogue.name(3, 44), QStringLiteral("新しい”天井材”"));

    MaterialCatalogue onDisk;
    // The picker writes the catalogue into the fixture's folder.
    QVERIFY(loadCatalogue(onDisk, f.dir.path()));
    QCOMPARE(onDisk.name(3, 44), QStringLiteral("新しい”天井材”"));
    QCOMPARE(onDisk.name(0, 0), slotName(0)); // the other categories unchanged
    // Registering leaves the chosen names alone; this one is the ceiling's slot 0 picked above.
    QCOMPARE(chosen(f, 0), QStringLiteral("石膏ボード　９．５ｍｍ")); // chosen slots unchanged
    QCOMPARE(f.visibleScreens(), QStringList{"frmSiage"});

    // The registered name is offered the next time, without reading the file.
    click(f, QStringLiteral("cmdSentaku"));
    click(f, QStringLiteral("cmdTenjyo"));
    // The reopened picker shows the name from the in-memory catalogue.
    QCOMPARE(room::edit(f, "txtSia", 44)->text(), QStringLiteral("新しい”天井材”"));
}

void TestPickerSheet::registerCancelled() {
    ScreenFixture f;
    openPicker(f);
    // Captures the file as it was, or an empty array if it is absent, to compare after the cancel.
    const QByteArray before = [&] {
        QFile file(f.path(QStringLiteral("kenzai.zai")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    room::edit(f, "txtSia", 30)->setText(QStringLiteral("x"));
    // False answers the confirmation, so only that one message may appear, and the edited name
    // stays out of both the memory catalogue and the file.
    f.prompts.answers << false;
    click(f, QStringLiteral("cmdTouroku"));
    QCOMPARE(f.prompts.shown.size(), 1);
    QVERIFY(f.project.catalogue.name(0, 30).isEmpty());
    QFile file(f.path(QStringLiteral("kenzai.zai")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestPickerSheet::registerFailureKeepsTheProgramAndTheFile() {
    ScreenFixture f;
    openPicker(f);
    // A folder holding a folder named after the catalogue file makes the write fail.
    QTemporaryDir other; // a folder whose catalogue cannot be replaced
    QVERIFY(QDir(other.path()).mkdir(QStringLiteral("kenzai.zai")));
    f.doc.setProgramDir(other.path());
    room::edit(f, "txtSia", 30)->setText(QStringLiteral("x"));
    click(f, QStringLiteral("cmdTouroku"));
    QVERIFY(f.prompts.lastText().startsWith(
        QStringLiteral("仕上げ材ファイルに書き込めませんでした。")));
    QVERIFY(f.prompts.lastText().contains(QStringLiteral("kenzai.zai")));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("ノルダ"));
    // The program is not finished, the picker stays on show and the project is untouched.
    QCOMPARE(f.finished.count(), 0);
    QCOMPARE(f.visibleScreens(), QStringList{"frmSiage"});
    // Unlike a cancel, a failed write still keeps the edited name in memory.
    QCOMPARE(f.project.catalogue.name(0, 30), QStringLiteral("x")); // kept in memory
    QCOMPARE(f.project.job.situmei[0], QStringLiteral("室1"));
    QVERIFY(QFileInfo(other.filePath(QStringLiteral("kenzai.zai"))).isDir());
}

// A drive that is not ready gets the retry question; OK tries again, Cancel
// gives up without a further message.
namespace {
// Counts the calls to the device probe. It is shared by both data rows, so each run resets it.
int probes = 0;
// Returns true only on the first call.
bool readyOnSecondLook(const QString&) { return ++probes == 1; } // not ready, then ready
} // namespace

void TestPickerSheet::registerOnADriveNotReady_data() {
    QTest::addColumn<bool>("retry");
    QTest::addColumn<int>("probesMade");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("retry, then it fails for good")
        << true << 2
        << QStringList{"新しい仕上げ材の登録をしていいですか？",
                       "フロッピーディスクをセットして下さい。",
                       "仕上げ材ファイルに書き込めませんでした。"};
    QTest::newRow("cancel") << false << 1
                            << QStringList{"新しい仕上げ材の登録をしていいですか？",
                                           "フロッピーディスクをセットして下さい。"};
}

void TestPickerSheet::registerOnADriveNotReady() {
    QFETCH(bool, retry);
    QFETCH(int, probesMade);
    QFETCH(QStringList, messages);
    ScreenFixture f;
    openPicker(f);
    QTemporaryDir other;
    // The program folder does not exist, so the write fails.
    f.doc.setProgramDir(other.filePath(QStringLiteral("gone"))); // the file cannot be made there
    probes = 0;
    qobject_cast<PickerSheet*>(f.screen(QStringLiteral("frmSiage")))
        ->setDeviceProbe(&readyOnSecondLook);
    // The first answer confirms the registration, and the second answers the retry question.
    f.prompts.answers << true << retry;
    click(f, QStringLiteral("cmdTouroku"));
    // Retrying probes a second time and then reports the write failure; cancelling stops after one
    // probe with no further message.
    QCOMPARE(probes, probesMade);
    QStringList shown;
    for (const auto& m : f.prompts.shown)
        shown << m.text.section(u'\n', 0, 0);
    QCOMPARE(shown, messages);
    QCOMPARE(f.prompts.shown[1].caption, QStringLiteral("エラー処理"));
    // The retry question offers both OK and Cancel.
    QVERIFY(f.prompts.shown[1].okCancel);
    QCOMPARE(f.visibleScreens(), QStringList{"frmSiage"});
}

// A full QApplication is needed because the sheets are widgets.
QTEST_MAIN(TestPickerSheet)
#include "test_picker_sheet.moc"
