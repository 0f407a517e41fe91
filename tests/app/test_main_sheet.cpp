// Guards the title screen, the main sheet and the File commands as a user meets
// them: the real widgets, found by name, with scripted dialogs. A failed open or
// save must never lose or mix up the project, and nothing may end unasked.
#include "screen_fixture.h"

#include "app/translation.h"
#include "catalogue/catalogue_file.h"
#include "project/cp932.h"
#include "project/job_file.h"
#include "project/numbers.h"
#include "reports/tally.h"
#include "sample_project.h"

#include <QLibraryInfo>
#include <QMenu>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file and an
// empty file compare alike and either fails a byte comparison with expected job data.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Looks up a menu command by object name. On failure QVERIFY2 returns from this helper only,
// recording the action's name, and the caller goes on.
void trigger(ScreenFixture& f, const char* action) {
    QAction* a = f.find<QAction>(QString::fromLatin1(action));
    QVERIFY2(a, action);
    a->trigger();
}

// Room name boxes are found by the indexed name the form gives them; the tests use indexes 0 to
// 59, and 59 is treated as the last box.
QLineEdit* nameBox(ScreenFixture& f, int i) {
    return f.find<QLineEdit>(Form::indexed(QStringLiteral("txtSitu"), i));
}

// Clearing first makes the typed text the whole name, and Return commits it to the project. An
// empty name commits an empty slot, as openingARoom does.
void typeName(ScreenFixture& f, int i, const QString& name) {
    QLineEdit* box = nameBox(f, i);
    box->setFocus();
    box->clear();
    typeText(box, name);
    QTest::keyClick(box, Qt::Key_Return);
}

// A plain left click on room i's number label, the way a user opens a room from the main sheet.
void clickRoomNumber(ScreenFixture& f, int i) {
    QTest::mouseClick(f.find<QLabel>(Form::indexed(QStringLiteral("lblSituno"), i)),
                      Qt::LeftButton);
}

// The sheet reports refusals, such as opening a room too early, in this label rather than in a
// dialog, so tests read its text.
QString message(ScreenFixture& f) { return f.find<QLabel>(QStringLiteral("lblFnasi"))->text(); }

// The main sheet bound to a saved job file "job.nrd" with two named rooms.
void boundProject(ScreenFixture& f) {
    // Names slots 0 and 1, then queues the Save As answer before the command so the scripted
    // dialog returns "job.nrd".
    f.enterMainSheet();
    typeName(f, 0, QStringLiteral("洋室"));
    typeName(f, 1, QStringLiteral("和室"));
    f.prompts.saveNames << f.path(QStringLiteral("job.nrd"));
    trigger(f, "mnuSave");
    QVERIFY(f.project.file.hasJobFile);
}

// Shown when a room is opened before the project is bound to a job file.
const QString kSaveFirst =
    QStringLiteral("ファイル（メニュー）で「名前を付けて保存」を行ってから進んで下さい。");

} // namespace

// Each private slot is a QtTest test function; a slot ending in _data supplies the rows for the
// test of the same name.
class TestMainSheet : public QObject {
    Q_OBJECT
private slots:
    void titleWithoutCatalogue();
    void titleGoesOnByClickEnterOrDown_data();
    void titleGoesOnByClickEnterOrDown();
    void closingTheTitleEndsTheProgram();
    void roomsGatedUntilBound();
    void nameEntryKeys();
    void projectNameFollowsEveryEdit();
    void openingARoom();
    void saveAsPaths();
    void openPaths();
    void importOldFile();
    void overwriteSave();
    void closeWritesAndReturnsToTitle();
    void closeAndEndDoNotGoOnWhenTheWriteFails();
    void endWritesAndFinishes();
    void newProject();
    void tallyAndPrintItems();
    void qtTextsInJapanese();
    void copyAndMoveRooms_data();
    void copyAndMoveRooms();
    void roomMenuFromTheKeyboard_data();
    void roomMenuFromTheKeyboard();
    void excelExport();
    void excelExportOfUnsavedProject();
};

void TestMainSheet::titleWithoutCatalogue() {
    // Built with false, the fixture's folder starts without kenzai.zai, and the title screen shows
    // that folder's path in native separators in lblfail.
    ScreenFixture f(false);
    QCOMPARE(f.find<QLabel>(QStringLiteral("lblfail"))->text(),
             QDir::toNativeSeparators(f.dir.path()));
    QCOMPARE(f.screen(QStringLiteral("frmMenu"))->windowTitle(),
             QStringLiteral("ノルダプログラム（内装工事）"));
    f.enterMainSheet();
    // Going on without a catalogue is refused with a "キャンセル" prompt, and the title stays the only
    // screen.
    QCOMPARE(f.prompts.lastText(), QStringLiteral("キャンセル"));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("ノルダ"));
    QCOMPARE(f.visibleScreens(), QStringList{"frmMenu"});
    QVERIFY(!f.project.file.hasJobFile);

    // The catalogue put in place, the next try goes on.
    QVERIFY(QFile::copy(QStringLiteral(NORDA_SOURCE_DIR "/data/kenzai.zai"), f.path("kenzai.zai")));
    // The copy goes into the fixture's folder, and only after it does the same call reach the main
    // sheet, so the catalogue is looked up there on each try.
    f.enterMainSheet();
    QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});
}

void TestMainSheet::titleGoesOnByClickEnterOrDown_data() {
    // The key code is stored as an int and turned back with Qt::Key(how) in the test.
    QTest::addColumn<int>("how"); // 0 click on the surface, else a key
    QTest::newRow("click") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Down") << int(Qt::Key_Down);
}

void TestMainSheet::titleGoesOnByClickEnterOrDown() {
    QFETCH(int, how);
    ScreenFixture f;
    Form* title = f.screen(QStringLiteral("frmMenu"));
    // Other keys and clicks on the labels do nothing.
    QTest::keyClick(title->client(), Qt::Key_A);
    // Label4 is a label on the title; clicking it, like typing A, must leave only frmMenu visible.
    QTest::mouseClick(f.find<QLabel>(QStringLiteral("Label4")), Qt::LeftButton);
    QCOMPARE(f.visibleScreens(), QStringList{"frmMenu"});
    if (how == 0)
        QTest::mouseClick(title->client(), Qt::LeftButton, {}, QPoint(10, 10));
    else
        QTest::keyClick(title->client(), Qt::Key(how));
    QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});
    // Going on also loads the catalogue: its first entry is checked by name, and no prompt may
    // appear on this path.
    QCOMPARE(f.project.catalogue.name(0, 0), QStringLiteral("フローリング（複合）"));
    QVERIFY(f.prompts.shown.isEmpty());
}

void TestMainSheet::closingTheTitleEndsTheProgram() {
    ScreenFixture f;
    // close() acts like the close box; finished must count exactly one end, and no screen may stay
    // visible.
    f.screen(QStringLiteral("frmMenu"))->close(); // the close box
    QCOMPARE(f.finished.count(), 1);
    QVERIFY(f.visibleScreens().isEmpty());
}

void TestMainSheet::roomsGatedUntilBound() {
    ScreenFixture f;
    f.enterMainSheet();
    // Slot 2 gets a name while nothing is bound, so the refusal comes from the missing job file
    // and not from a missing name.
    typeName(f, 2, QStringLiteral("洋室"));
    clickRoomNumber(f, 2);
    QCOMPARE(message(f), kSaveFirst);
    // The label is cleared in between so the second comparison proves that Command4 wrote the
    // message again.
    f.find<QLabel>(QStringLiteral("lblFnasi"))->clear();
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
    QCOMPARE(message(f), kSaveFirst);
    QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});

    f.prompts.saveNames << f.path(QStringLiteral("a.nrd"));
    trigger(f, "mnuSave");
    clickRoomNumber(f, 3);
    // Once bound, the remaining gate is the name: slot 3 was never named.
    QCOMPARE(message(f), QStringLiteral("室名が記入されていません。"));
    clickRoomNumber(f, 2);
    // currentRoom is the zero-based slot, so clicking number 2 opens index 2.
    QCOMPARE(f.project.currentRoom, 2);
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
}

void TestMainSheet::nameEntryKeys() {
    ScreenFixture f;
    f.enterMainSheet();
    QLineEdit* box0 = nameBox(f, 0);
    box0->setFocus();
    // ASCII spaces around the name are trimmed when it is committed, giving "洋室１".
    typeText(box0, QStringLiteral("  洋室１  "));
    QTest::keyClick(box0, Qt::Key_Return);
    QCOMPARE(f.project.job.situmei[0], QStringLiteral("洋室１"));
    QVERIFY(focused(nameBox(f, 1)));

    // A leading ideographic space survives trimming, and Down commits like Return before moving to
    // the next box.
    typeText(nameBox(f, 1), QStringLiteral("　＊和室")); // ideographic space kept
    QTest::keyClick(nameBox(f, 1), Qt::Key_Down);
    QCOMPARE(f.project.job.situmei[1], QStringLiteral("　＊和室"));
    QVERIFY(focused(nameBox(f, 2)));

    typeText(nameBox(f, 2), QStringLiteral("typed, not stored"));
    // Up moves focus without committing, so slot 2 stays empty in the project while its box still
    // shows the typed text.
    QTest::keyClick(nameBox(f, 2), Qt::Key_Up);
    QVERIFY(focused(nameBox(f, 1)));
    QCOMPARE(f.project.job.situmei[2], QString());
    // Escape moves up one box; from the first box Escape goes on to the date box, while Up stays
    // put.
    QTest::keyClick(nameBox(f, 1), Qt::Key_Escape);
    QVERIFY(focused(box0));
    QTest::keyClick(box0, Qt::Key_Up); // nothing above the first name
    QVERIFY(focused(box0));
    QTest::keyClick(box0, Qt::Key_Escape);
    QVERIFY(focused(f.find<QLineEdit>(QStringLiteral("txtGappi"))));

    // The last box keeps the focus; a name of blanks frees the slot.
    typeName(f, 59, QStringLiteral("最後"));
    QCOMPARE(f.project.job.situmei[59], QStringLiteral("最後"));
    QVERIFY(focused(nameBox(f, 59)));
    typeName(f, 0, QStringLiteral("   "));
    QCOMPARE(f.project.job.situmei[0], QString());

    // The refresh shows what is stored, dropping what was not.
    f.screen(QStringLiteral("frmSitumei"))->activate();
    QCOMPARE(nameBox(f, 2)->text(), QString());
    QCOMPARE(nameBox(f, 1)->text(), QStringLiteral("　＊和室"));
}

void TestMainSheet::projectNameFollowsEveryEdit() {
    ScreenFixture f;
    f.enterMainSheet();
    QLineEdit* kouji = f.find<QLineEdit>(QStringLiteral("txtKouji"));
    QLineEdit* gappi = f.find<QLineEdit>(QStringLiteral("txtGappi"));
    QVERIFY(focused(kouji));
    typeText(kouji, QStringLiteral("改修工事"));
    // The project name is stored on every edit. Note that kouji is held as a CellValue while gappi
    // compares as a plain string.
    QCOMPARE(f.project.job.kouji, CellValue(QStringLiteral("改修工事"))); // no Enter needed
    QTest::keyClick(kouji, Qt::Key_Return);
    QVERIFY(focused(gappi));
    typeText(gappi, QStringLiteral("12月13日"));
    QCOMPARE(f.project.job.gappi, QStringLiteral("12月13日"));
    // Escape moves between the project name and date in both directions; only Return from the date
    // reaches the first room name box.
    QTest::keyClick(gappi, Qt::Key_Escape);
    QVERIFY(focused(kouji));
    QTest::keyClick(kouji, Qt::Key_Escape);
    QVERIFY(focused(gappi));
    QTest::keyClick(gappi, Qt::Key_Return);
    QVERIFY(focused(nameBox(f, 0)));
}

void TestMainSheet::openingARoom() {
    ScreenFixture f;
    boundProject(f);
    clickRoomNumber(f, 1);
    QCOMPARE(f.project.currentRoom, 1);
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
    // cmdOwari on the room screen returns to the main sheet.
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("cmdOwari")), Qt::LeftButton);
    QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});

    // データ入力 opens the room opened last, whatever its name now.
    typeName(f, 1, QString());
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
    QCOMPARE(f.project.currentRoom, 1);
}

void TestMainSheet::saveAsPaths() {
    ScreenFixture f;
    f.enterMainSheet();
    typeName(f, 0, QStringLiteral("洋室"));
    // Room 5 is never named; Save As must still write its data, unlike Overwrite Save, which
    // clears unnamed rooms (see overwriteSave).
    f.changeJob([](JobContents& j) {
        j.rooms[5].bikou[0] = QStringLiteral("unnamed room data");
    }); // kept by Save As

    // No save name is queued, so the scripted dialog is cancelled; Save As shows no prompt for
    // this, unlike Open.
    trigger(f, "mnuSave"); // cancelled
    QVERIFY(!f.project.file.hasJobFile);
    QVERIFY(f.prompts.shown.isEmpty());

    // A folder that does not exist is refused in the dialog, which asks again.
    f.prompts.saveNames << f.path(QStringLiteral("missing/x.nrd"));
    // Only the folder message is shown, with the dialog's caption. Nothing is queued for the
    // second ask, so it is cancelled, and the missing folder is never created.
    trigger(f, "mnuSave");
    QCOMPARE(f.prompts.shown.size(), 1);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("フォルダーが見つかりません。\n") +
                                       QDir::toNativeSeparators(f.path(QStringLiteral("missing"))));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("名前を付けて保存"));
    QVERIFY(!f.project.file.hasJobFile); // asked again and cancelled
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("missing"))));

    // A file that cannot be written: "準備が出来ておりません", nothing bound.
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("a folder")));
    // The chosen name is an existing directory, so opening it as a file fails. The message names
    // the folder it lies in, and the job file path stays empty.
    f.prompts.saveNames << f.path(QStringLiteral("a folder"));
    trigger(f, "mnuSave");
    QVERIFY2(f.prompts.lastText().startsWith(QStringLiteral("準備が出来ておりません\n保存先：") +
                                             QDir::toNativeSeparators(f.dir.path())),
             qPrintable(f.prompts.lastText()));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("ノルダ"));
    QVERIFY(!f.project.file.hasJobFile);
    QCOMPARE(f.project.file.jobFilePath, QString());

    // A folder that takes no new file: named, with the system's reason (not
    // only "準備が出来ておりません").
    f.prompts.saveNames << QStringLiteral("/proc/norda-job.nrd");
    trigger(f, "mnuSave");
    QVERIFY2(f.prompts.lastText().startsWith(
                 QStringLiteral("準備が出来ておりません\n保存先：/proc\n理由：")) &&
                 f.prompts.lastText().size() > 24,
             qPrintable(f.prompts.lastText()));
    QVERIFY(!f.project.file.hasJobFile);

    // A name without an extension gets ".nrd", so the Open filter shows it.
    const QString path = f.path(QStringLiteral("noext.nrd"));
    // "noext" is saved as "noext.nrd" only, and the file holds exactly the bytes jobFileBytes
    // gives for the project, with room 5's text in CP932.
    f.prompts.saveNames << f.path(QStringLiteral("noext"));
    trigger(f, "mnuSave");
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("noext"))));
    QVERIFY(f.project.file.hasJobFile);
    QCOMPARE(f.project.file.jobFilePath, path);
    QCOMPARE(readBytes(path), jobFileBytes(f.project.job));
    QVERIFY(readBytes(path).contains(cp932::encode(QStringLiteral("unnamed room data"))));
    // lblFil is not updated by Save As, unlike Open, which fills it.
    QCOMPARE(f.find<QLabel>(QStringLiteral("lblFil"))->text(), QString()); // not refreshed

    // Saving over an existing file asks first; いいえ goes back to the dialog
    // and leaves the file as it was, はい replaces it.
    const QString other = f.path(QStringLiteral("other.dat"));
    QFile seed(other);
    QVERIFY(seed.open(QIODevice::WriteOnly) && seed.write("old") == 3);
    seed.close();
    f.prompts.saveNames << other;
    // The false answer declines the overwrite question; the dialog then asks again with no name
    // queued and is cancelled, so only one prompt is added and the binding stays at noext.nrd.
    f.prompts.answers << false; // いいえ, then the dialog is cancelled
    const auto before = f.prompts.shown.size();
    trigger(f, "mnuSave");
    QCOMPARE(f.prompts.shown.size(), before + 1);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("other.dat は既にあります。上書きしますか？"));
    QVERIFY(f.prompts.shown.last().okCancel);
    QCOMPARE(readBytes(other), QByteArray("old"));
    QCOMPARE(f.project.file.jobFilePath, path);
    f.prompts.saveNames << other;
    f.prompts.answers << true; // はい
    // With yes, the file is replaced and the project is bound to other.dat; its existing extension
    // is kept, so ".nrd" is added only to names without one.
    trigger(f, "mnuSave");
    QCOMPARE(f.prompts.shown.size(), before + 2);
    QCOMPARE(readBytes(other), jobFileBytes(f.project.job));
    QCOMPARE(f.project.file.jobFilePath, other);
}

void TestMainSheet::openPaths() {
    ScreenFixture f;
    f.enterMainSheet();
    typeName(f, 0, QStringLiteral("今の部屋"));
    const JobContents before = f.project.job;

    // Open, unlike Save As, reports a cancelled dialog with a "キャンセル" prompt.
    trigger(f, "mnuOpen"); // cancelled: "キャンセル", and nothing else happens
    QCOMPARE(f.prompts.shown.size(), 1);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("キャンセル"));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("ノルダ"));
    QCOMPARE(f.project.job, before);
    QVERIFY(!f.project.file.hasJobFile);
    QCOMPARE(f.project.file.jobFilePath, QString());

    // A damaged file: what failed and where (not "キャンセル", which is for a
    // cancelled dialog), and the project, binding and path stay.
    const QString bad = f.path(QStringLiteral("bad.nrd"));
    const QByteArray sample = jobFileBytes(makeSampleProject());
    QFile out(bad);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Half of a valid job file's bytes stands in for a damaged file; the read must fail with the
    // path in native separators.
    out.write(sample.left(sample.size() / 2));
    out.close();
    f.prompts.openNames << bad;
    trigger(f, "mnuOpen");
    QCOMPARE(f.prompts.lastText(),
             QStringLiteral("開けませんでした（ジョブファイルではありません）。\n") +
                 QDir::toNativeSeparators(bad));
    QCOMPARE(f.project.job, before);
    QVERIFY(!f.project.file.hasJobFile);
    QCOMPARE(f.project.file.jobFilePath, QString());
    // The sheet is not rebuilt on failure, so the typed name is still shown.
    QCOMPARE(nameBox(f, 0)->text(), QStringLiteral("今の部屋"));

    const QString good = f.path(QStringLiteral("sample.nrd"));
    QVERIFY(QFile::copy(QStringLiteral(NORDA_SOURCE_DIR "/data/sample.nrd"), good));
    f.prompts.openNames << good;
    trigger(f, "mnuOpen");
    QVERIFY(f.project.file.hasJobFile);
    QCOMPARE(f.project.file.jobFilePath, good);
    // The shipped sample must encode to the same bytes as makeSampleProject, so the file on disk
    // and the generated sample agree.
    QCOMPARE(jobFileBytes(f.project.job), jobFileBytes(makeSampleProject()));
    QCOMPARE(nameBox(f, 0)->text(), QStringLiteral("ＬＤＫ")); // rebuilt
    // A successful Open rebuilds the name boxes and shows the bound path in lblFil.
    QCOMPARE(f.find<QLabel>(QStringLiteral("lblFil"))->text(), QDir::toNativeSeparators(good));
    QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});
}

void TestMainSheet::importOldFile() {
    ScreenFixture f;
    f.enterMainSheet();
    const JobContents sample = makeSampleProject();
    const QString old = f.path(QStringLiteral("old.nrd"));
    QFile out(old);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // oldFormatJobFileBytes writes the sample in the old layout, for menuKyu to import.
    out.write(oldFormatJobFileBytes(sample));
    out.close();

    trigger(f, "menuKyu"); // the dialog cancelled: "キャンセル", nothing read
    QCOMPARE(f.prompts.lastText(), QStringLiteral("キャンセル"));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("ノルダ"));
    QVERIFY(!f.project.file.hasJobFile);

    // A current-format file is refused: it would scramble every room.
    const QString current = f.path(QStringLiteral("current.nrd"));
    // kakidasi writes the current format; menuKyu must refuse it, leaving slot 0 empty and nothing
    // bound.
    QCOMPARE(kakidasi(sample, current), FileStatus::Ok);
    f.prompts.openNames << current;
    trigger(f, "menuKyu");
    QCOMPARE(f.prompts.lastText(),
             QStringLiteral("開けませんでした（旧形式のジョブファイルではありません）。\n") +
                 QDir::toNativeSeparators(current));
    QVERIFY(!f.project.file.hasJobFile);
    QCOMPARE(f.project.job.situmei[0], QString());

    f.prompts.openNames << old;
    trigger(f, "menuKyu");
    // A successful import binds the project to the old file itself, so a later overwrite goes
    // there.
    QVERIFY(f.project.file.hasJobFile);
    QCOMPARE(f.project.file.jobFilePath, old);
    QCOMPARE(f.project.job.situmei, sample.situmei);
    QCOMPARE(nameBox(f, 0)->text(), QStringLiteral("ＬＤＫ"));

    // Overwrite save then writes the current format over the old file; the
    // partial finishes of baseboard and molding (beyond the old extent) are empty.
    trigger(f, "mnuUpdate");
    JobContents reread;
    QVERIFY(yomikomi(reread, old));
    QCOMPARE(reread.situmei, sample.situmei);
    // In room 8, the amount at partialAmount(4, 0) must read back empty, while the one at
    // partialAmount(2, 0) must survive unchanged from the sample.
    QVERIFY(reread.rooms[8].suuryou[layout::partialAmount(4, 0)].isEmpty());
    QCOMPARE(reread.rooms[8].suuryou[layout::partialAmount(2, 0)],
             sample.rooms[8].suuryou[layout::partialAmount(2, 0)]);
}

void TestMainSheet::overwriteSave() {
    ScreenFixture f;
    boundProject(f);
    const QString path = f.path(QStringLiteral("job.nrd"));
    // boundProject names only slots 0 and 1, so room 7 is unnamed and room 0 is named.
    f.changeJob([](JobContents& j) {
        j.rooms[7].bikou[0] = QStringLiteral("unnamed");
        j.rooms[0].bikou[0] = QStringLiteral("named");
    });
    const QByteArray before = readBytes(path);

    // The false answer cancels the OK/Cancel question: the file keeps its bytes, and the unnamed
    // room's data is still in memory.
    f.prompts.answers << false; // Cancel
    trigger(f, "mnuUpdate");
    QCOMPARE(f.prompts.lastText(), QStringLiteral("データーを上書保存していいですか？"));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("上書保存"));
    QVERIFY(f.prompts.shown.last().okCancel);
    QCOMPARE(readBytes(path), before);
    QCOMPARE(f.project.job.rooms[7].bikou[0], QStringLiteral("unnamed"));

    trigger(f, "mnuUpdate");
    QCOMPARE(f.prompts.lastText(), QStringLiteral("上書しました"));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("上書保存"));
    JobContents saved;
    QVERIFY(yomikomi(saved, path));
    // On OK, unnamed rooms are reset to an empty RoomRecord before writing, while named ones keep
    // their data.
    QCOMPARE(saved.rooms[7], RoomRecord()); // unnamed rooms cleared first
    QCOMPARE(saved.rooms[0].bikou[0], QStringLiteral("named"));

    // A path that cannot be written.
    f.doc.markSaved(f.dir.path());
    trigger(f, "mnuUpdate");
    QCOMPARE(f.prompts.lastText(), QStringLiteral("準備が出来ておりません"));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("上書保存"));
}

void TestMainSheet::closeWritesAndReturnsToTitle() {
    ScreenFixture f;
    boundProject(f);
    f.changeJob([](JobContents& j) {
        j.rooms[9].sunpou[0] = CellValue(QStringLiteral("3.6")); // unnamed: dropped
        j.rooms[1].sunpou[0] = CellValue(QStringLiteral("2.7"));
    });
    // Room 1 and an X print offset of 600 are set first, so the title's reset to room 0 and an
    // offset of 1232.0 is seen to happen.
    f.doc.selectRoom(1);
    f.doc.setPrintOffsets(600, f.project.print.printOffsetY);
    trigger(f, "mnuClose");
    QCOMPARE(f.visibleScreens(), QStringList{"frmMenu"});
    JobContents saved;
    QVERIFY(yomikomi(saved, f.path(QStringLiteral("job.nrd"))));
    QCOMPARE(saved.rooms[9], RoomRecord());
    QCOMPARE(saved.rooms[1].sunpou[0], CellValue(QStringLiteral("2.7")));
    // The title screen's reset.
    QCOMPARE(f.project.job, JobContents());
    QVERIFY(!f.project.file.hasJobFile);
    QCOMPARE(f.project.currentRoom, 0);
    QCOMPARE(f.project.print.printOffsetX, 1232.0);
    QCOMPARE(f.project.file.jobFilePath, f.path(QStringLiteral("job.nrd")));
}

void TestMainSheet::closeAndEndDoNotGoOnWhenTheWriteFails() {
    // Each command gets a fresh fixture, bound and then pointed at a folder that does not exist.
    for (const char* command : {"mnuClose", "mnuEnd"}) {
        ScreenFixture f;
        boundProject(f);
        f.doc.markSaved(f.path(QStringLiteral("gone/job.nrd")));
        trigger(f, command);
        // The failed write is reported, and neither command goes on: the sheet stays, the program
        // does not end, and the names and binding remain.
        QCOMPARE(f.prompts.lastText(), QStringLiteral("準備が出来ておりません"));
        QCOMPARE(f.prompts.lastCaption(), QStringLiteral("ノルダ"));
        QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});
        QCOMPARE(f.finished.count(), 0);
        QCOMPARE(f.project.job.situmei[0], QStringLiteral("洋室"));
        QVERIFY(f.project.file.hasJobFile);
    }
}

void TestMainSheet::endWritesAndFinishes() {
    ScreenFixture f;
    boundProject(f);
    // The slot 2 name is committed but not saved; End must write it before finishing.
    typeName(f, 2, QStringLiteral("台所"));
    trigger(f, "mnuEnd");
    QCOMPARE(f.finished.count(), 1);
    QVERIFY(f.visibleScreens().isEmpty());
    JobContents saved;
    QVERIFY(yomikomi(saved, f.path(QStringLiteral("job.nrd"))));
    QCOMPARE(saved.situmei[2], QStringLiteral("台所"));

    // Not bound: End writes nothing.
    ScreenFixture g;
    g.enterMainSheet();
    trigger(g, "mnuEnd");
    QCOMPARE(g.finished.count(), 1);
    // An unbound project ends without writing anything: the folder still holds only the catalogue.
    QCOMPARE(QDir(g.dir.path()).entryList(QDir::Files), QStringList{"kenzai.zai"});
}

void TestMainSheet::newProject() {
    ScreenFixture f;
    boundProject(f);
    f.doc.selectRoom(1);
    // New empties the project and unbinds it, but keeps jobFilePath and currentRoom, unlike
    // closing, which resets the room to 0.
    trigger(f, "mnuNew");
    QVERIFY(!f.project.file.hasJobFile);
    QCOMPARE(f.project.job.situmei[0], QString());
    QCOMPARE(nameBox(f, 0)->text(), QString()); // rebuilt
    QCOMPARE(f.project.file.jobFilePath, f.path(QStringLiteral("job.nrd")));
    QCOMPARE(f.project.currentRoom, 1);

    // Without a catalogue: "キャンセル", the project already empty, the sheet not rebuilt.
    typeName(f, 0, QStringLiteral("x"));
    QVERIFY(QFile::remove(f.path(QStringLiteral("kenzai.zai"))));
    trigger(f, "mnuNew");
    QCOMPARE(f.prompts.lastText(), QStringLiteral("キャンセル"));
    QCOMPARE(f.project.job.situmei[0], QString());
    QCOMPARE(nameBox(f, 0)->text(), QStringLiteral("x"));
}

void TestMainSheet::tallyAndPrintItems() {
    ScreenFixture f;
    f.enterMainSheet();
    // The name starts with ＊, which the tally treats as marked: the marked tally finds the finish
    // and the unmarked one finds nothing.
    typeName(f, 0, QStringLiteral("＊事務室"));
    f.changeJob([](JobContents& j) {
        j.rooms[0].siagemei[0] = CellValue(QStringLiteral("タイルカーペット"));
    });
    trigger(f, "mnuBubun1");
    QCOMPARE(f.project.tally.tallyMode, TallyMode::Marked);
    QCOMPARE(f.project.tally.tallies[0][0].name, QStringLiteral("タイルカーペット"));
    QCOMPARE(f.visibleScreens(), QStringList{"frmGoukei"});
    // cmdCanse closes the tally screen each time, so each command starts from the main sheet.
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("cmdCanse")), Qt::LeftButton);

    trigger(f, "mnuBubun2");
    QCOMPARE(f.project.tally.tallyMode, TallyMode::Unmarked);
    QCOMPARE(tallyCount(f.project.tally.tallies[0]), 0);
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("cmdCanse")), Qt::LeftButton);
    trigger(f, "mnuZentai");
    QCOMPARE(f.project.tally.tallyMode, TallyMode::All);
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("cmdCanse")), Qt::LeftButton);
    QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});

    trigger(f, "mnuDeta");
    // The print screen opens over the main sheet, asks for room numbers for mnuDeta, and its
    // cmdOwari leaves only the sheet.
    QCOMPARE(f.visibleScreens(), (QStringList{"frmSitumei", "frmInsatu"})); // over the main sheet
    QCOMPARE(f.find<QLabel>(QStringLiteral("lblSyubetu"))->text(),
             QStringLiteral("印刷する部屋の番号を入力して下さい。")); // the chosen rooms
    QTest::mouseClick(
        f.findIn<QPushButton>(QStringLiteral("frmInsatu"), QStringLiteral("cmdOwari")),
        Qt::LeftButton);
    QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"}); // back where it came from
}

// Qt's own dialogs and buttons speak Japanese where the translation is installed.
void TestMainSheet::qtTextsInJapanese() {
    // This is where Qt keeps its own translations; the test is skipped when the Japanese file is
    // not installed.
    const QString file =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm");
    if (!QFileInfo::exists(file))
        QSKIP("qtbase_ja.qm is not installed (qt6-translations-l10n)");
    QVERIFY(installQtTranslation());
    // Each lookup goes through the installed translator: the button text must be Japanese, and the
    // file dialog labels must be translated.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:").isEmpty(), false);
    QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QStringLiteral("Look in:"));
}

// The room menu of the main sheet: copy or move a room to another slot, with
// a question before a named room is overwritten.
void TestMainSheet::copyAndMoveRooms_data() {
    QTest::addColumn<bool>("move");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("target"); // as typed
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("name"); // the target's name afterwards
    QTest::newRow("copy to an empty slot")
        << false << 0 << "31" << QList<bool>{} << true << "ＬＤＫ（コピー）";
    QTest::newRow("copy onto a named room, はい")
        << false << 9 << "２" << QList<bool>{true} << true << "＊会議室（コピー）";
    QTest::newRow("copy onto a named room, いいえ")
        << false << 9 << "2" << QList<bool>{false} << false << "洋室１";
    // "5" gives index 4, the source itself, which is refused without a question.
    QTest::newRow("onto itself refused") << false << 4 << "5" << QList<bool>{} << false << "浴室";
    // "61" gives index 60, past the last slot; the command is refused.
    QTest::newRow("not a room number") << false << 4 << "61" << QList<bool>{} << false << "";
    QTest::newRow("move to an empty slot")
        << true << 9 << "60" << QList<bool>{} << true << "＊会議室";
    QTest::newRow("move onto a named room")
        << true << 0 << "5" << QList<bool>{true} << true << "ＬＤＫ";
}

// The menu key and Shift+F10 on a room name open the room menu, not the
// name box's own editing menu (which the mouse keeps): the window system sends
// the menu key as a context-menu request from the keyboard before the key.
void TestMainSheet::roomMenuFromTheKeyboard_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("roomMenu");
    // The "how" strings are matched by prefix and suffix in the test, so "request+key" sends both
    // the request and the key.
    QTest::newRow("menu key press") << "key" << true;
    QTest::newRow("context-menu request from the keyboard") << "request" << true;
    QTest::newRow("request, then the key press") << "request+key" << true;
    QTest::newRow("Shift+F10") << "shift+f10" << true;
    QTest::newRow("mouse: the box's own menu") << "mouse" << false;
}

void TestMainSheet::roomMenuFromTheKeyboard() {
    QFETCH(QString, how);
    QFETCH(bool, roomMenu);
    ScreenFixture f;
    // Loads and binds the shipped sample, so slot 2 has a named room to act on.
    f.openShippedSample();
    QLineEdit* name = nameBox(f, 2);
    name->setFocus();
    auto* menu = f.find<QMenu>(QStringLiteral("mnuRoom"));
    QVERIFY(!menu->isVisible());
    // A keyboard request must open the room menu, while a mouse request must open the name box's
    // own editing menu.
    if (how.startsWith(QStringLiteral("request")) || how == QStringLiteral("mouse")) {
        const auto reason =
            how == QStringLiteral("mouse") ? QContextMenuEvent::Mouse : QContextMenuEvent::Keyboard;
        QContextMenuEvent request(reason, QPoint(4, 4), name->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(name, &request);
    }
    // endsWith("key") matches both "key" and "request+key", so the second sends the key after the
    // request; the menu must not open twice or close.
    if (how.endsWith(QStringLiteral("key")))
        QTest::keyClick(name, Qt::Key_Menu);
    if (how == QStringLiteral("shift+f10"))
        QTest::keyClick(name, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(menu->isVisible(), roomMenu);
    // In every row some QMenu must be the active popup: either the room menu or the line edit's
    // own menu.
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(popup);
    if (roomMenu) {
        QCOMPARE(popup, menu);
        menu->close();
        QAction* copy = f.find<QAction>(QStringLiteral("mnuCopyRoom"));
        QVERIFY(copy->isEnabled());
        // The copy works on the room of the focused name box, so the proposed name is slot 2's
        // name with （コピー）.
        copy->trigger(); // of the room whose name had the focus
        QCOMPARE(f.visibleScreens(), (QStringList{"frmSitumei", "frmHeyaCopy"}));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("txtMei"))->text(),
                 f.project.job.situmei[2] + QStringLiteral("（コピー）"));
    } else {
        QVERIFY(popup != menu); // 元に戻す, 貼り付け …
        popup->close();
    }
}

void TestMainSheet::copyAndMoveRooms() {
    QFETCH(bool, move);
    QFETCH(int, from);
    QFETCH(QString, target);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, done);
    QFETCH(QString, name);
    ScreenFixture f;
    const QString sample = f.openShippedSample();
    QVERIFY(f.project.file.hasJobFile);
    const JobContents before = f.project.job;

    // The context menu of the room's number, then the menu item.
    QLabel* number = f.find<QLabel>(Form::indexed("lblSituno", from));
    // The signal is emitted directly, as a right-click on the number would; the room menu must
    // open for that slot.
    emit number->customContextMenuRequested(QPoint(2, 2));
    auto* menu = f.find<QMenu>(QStringLiteral("mnuRoom"));
    QVERIFY(menu->isVisible());
    menu->close();
    QAction* item =
        f.find<QAction>(move ? QStringLiteral("mnuMoveRoom") : QStringLiteral("mnuCopyRoom"));
    QVERIFY(item->isEnabled());
    item->trigger();
    QCOMPARE(f.visibleScreens(), (QStringList{"frmSitumei", "frmHeyaCopy"}));
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("txtMei"))->text(),
             move ? before.situmei[from] : before.situmei[from] + QStringLiteral("（コピー）"));
    QLineEdit* saki = f.find<QLineEdit>(QStringLiteral("txtSaki"));
    saki->setFocus();
    typeText(saki, target);
    // The slot is worked out from the typed text: "31" gives 31 - 1 = 30, and "61" gives 60, which
    // is outside 0..59.
    const int to = int(numbers::value(QStringView(saki->text()))) - 1;
    // The range check keeps the lookup inside the 60 slots. Within range, lblSakiMei must show the
    // target's name, or （空き） for an empty slot.
    if (to >= 0 && to < 60)
        QVERIFY(f.find<QLabel>(QStringLiteral("lblSakiMei"))
                    ->text()
                    .contains(before.situmei[to].isEmpty() ? QStringLiteral("（空き）")
                                                           : before.situmei[to]));
    // Answers are queued before the click, for the overwrite question if one is asked.
    f.prompts.answers = answers;
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("cmdJikkou")), Qt::LeftButton);

    if (!done) {
        QCOMPARE(f.project.job, before);
        QCOMPARE(f.visibleScreens(), (QStringList{"frmSitumei", "frmHeyaCopy"})); // asks again
        // Only the いいえ row reaches here with an answer; its question names the target as room ２
        // 「洋室１」.
        if (!answers.isEmpty())
            QCOMPARE(f.prompts.lastText(), QStringLiteral("部屋 ２「洋室１」を上書きしますか？"));
        // cmdYameru closes the dialog with the project still unchanged.
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("cmdYameru")), Qt::LeftButton);
        QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});
        QCOMPARE(f.project.job, before);
        return;
    }
    QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});
    QCOMPARE(f.project.job.situmei[to], name);
    // The target receives the source's whole record. A move resets the source to empty, while a
    // copy leaves it as it was.
    QCOMPARE(f.project.job.rooms[to], before.rooms[from]);
    QCOMPARE(f.project.job.situmei[from], move ? QString() : before.situmei[from]);
    QCOMPARE(f.project.job.rooms[from], move ? RoomRecord() : before.rooms[from]);
    QCOMPARE(nameBox(f, to)->text(), name); // the sheet shows it
    // Not saved by the command; saved, it reads back.
    QCOMPARE(readBytes(sample), jobFileBytes(before));
    f.prompts.answers = {true};
    trigger(f, "mnuUpdate");
    JobContents saved;
    QVERIFY(yomikomi(saved, sample));
    QCOMPARE(saved.situmei[to], name);
    // The read-back must match the project byte for byte, so the copied room survives a save.
    QCOMPARE(jobFileBytes(saved), jobFileBytes(f.project.job));
}

// Excelに書き出し… proposes a workbook beside the job file; a failed write
// says so and leaves no file behind.
void TestMainSheet::excelExport() {
    ScreenFixture f;
    const QString sample = f.openShippedSample();
    QVERIFY(f.project.file.hasJobFile);
    const QString book = f.path(QStringLiteral("sample_集計.xlsx"));
    f.prompts.exportNames << book;
    trigger(f, "mnuExcel");
    // The proposed name is taken as the scripted dialog saw it, before the queued answer replaces
    // it.
    QCOMPARE(f.prompts.proposedExport, book);
    // More than 1000 bytes shows that a real workbook was written.
    QVERIFY(QFileInfo(book).size() > 1000);
    QVERIFY(f.prompts.lastText().startsWith(QStringLiteral("Excelファイルに書き出しました。")));

    // A directory with the workbook's name makes the write fail; the directory must stay as it
    // was.
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("a folder.xlsx")));
    f.prompts.exportNames << f.path(QStringLiteral("a folder.xlsx"));
    trigger(f, "mnuExcel");
    QCOMPARE(f.prompts.lastText(),
             QStringLiteral("書き出しできませんでした。\n") +
                 QDir::toNativeSeparators(f.path(QStringLiteral("a folder.xlsx"))));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("ノルダ"));
    QVERIFY(QFileInfo(f.path(QStringLiteral("a folder.xlsx"))).isDir());
    // The pattern also catches any name that goes on past ".xlsx", so a leftover side file would
    // show up here too.
    const QStringList left = QDir(f.dir.path()).entryList({QStringLiteral("*.xlsx*")}, QDir::Files);
    QCOMPARE(left, QStringList{"sample_集計.xlsx"});

    // No export name is queued, so the dialog is cancelled; the last caption must still read ノルダ.
    trigger(f, "mnuExcel"); // cancelled: nothing
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("ノルダ"));
}

// A project not yet saved proposes its workbook in the user's Documents
// folder, a folder the user sees, not the program's hidden data folder.
void TestMainSheet::excelExportOfUnsavedProject() {
    ScreenFixture f;
    f.enterMainSheet();
    QVERIFY(!f.project.file.hasJobFile);
    trigger(f, "mnuExcel");
    // For an unbound project the proposal is the Documents folder with the name ノルダ_集計.xlsx.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(f.prompts.proposedExport,
             QDir(documents).filePath(QStringLiteral("ノルダ_集計.xlsx")));
    // No part of the proposed path may start with a dot, so it cannot point into a hidden folder.
    QVERIFY2(!f.prompts.proposedExport.contains(QStringLiteral("/.")),
             qPrintable(f.prompts.proposedExport));
}

// QTEST_MAIN creates the application and runs every test slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainSheet)
#include "test_main_sheet.moc"
