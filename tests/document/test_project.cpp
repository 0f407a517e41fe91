// Guards the one writer of the project: every step of the user's can be undone
// and done again to the very bytes of the job file, the open room's working
// copy follows its stored room, and the modified state follows saves.
#include "document/project.h"
#include "project/job_file.h"
#include "sample_project.h"
#include "takeoff/finish_selection.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

using Step = std::function<void(Project&)>;

// The open room's boxes as the room sheet would show them, with one changed.
SheetFields fieldsWith(const Project& p, int box, const QString& text) {
    SheetFields fields = sheetFieldsOf(p.data().roomBuffer);
    fields[box] = text;
    return fields;
}
RemarkFields remarksOf(const Project& p) { return p.data().roomBuffer.bikou; }

// Room 3 of the sample (index 2) opened, as the room sheet opens it.
void openRoom(Project& p, int room) {
    p.selectRoom(room);
    p.openRoom();
}

struct Case {
    const char* name;
    QString undoText;
    Step step;
};

QList<Case> cases() {
    return {
        {"project name typed", QStringLiteral("工事名の入力"),
         [](Project& p) {
             p.setKouji(QStringLiteral("本"));
             p.setKouji(QStringLiteral("本社")); // typing merges into one step
         }},
        {"estimate date typed", QStringLiteral("積算年月日の入力"),
         [](Project& p) { p.setGappi(QStringLiteral("令和8年12月～1月")); }},
        {"room name entered", QStringLiteral("部屋 40 の室名の入力"),
         [](Project& p) { p.setRoomName(39, QStringLiteral("  倉庫 ")); }},
        {"room copied", QStringLiteral("部屋 3 を部屋 41 へコピー"),
         [](Project& p) { p.copyRoom(2, 40, QStringLiteral("写し")); }},
        {"room moved over another", QStringLiteral("部屋 3 を部屋 5 へ移動"),
         [](Project& p) { p.moveRoom(2, 4, QStringLiteral("移した室")); }},
        {"width entered", QStringLiteral("間口の入力"),
         [](Project& p) {
             openRoom(p, 2);
             p.enterRoomFields(fieldsWith(p, layout::kMainWidth, QStringLiteral("9.1")),
                               remarksOf(p), Project::roomEntryStep(layout::kMainWidth));
         }},
        {"opening entered", QStringLiteral("開口部２の開口幅の入力"),
         [](Project& p) {
             openRoom(p, 0);
             const int box = layout::openingField(2, layout::kOpeningWidth);
             p.enterRoomFields(fieldsWith(p, box, QStringLiteral("1.65")), remarksOf(p),
                               Project::roomEntryStep(box));
         }},
        {"room cleared", QStringLiteral("部屋 3 のクリア"),
         [](Project& p) {
             openRoom(p, 2);
             p.clearRoom();
         }},
        {"partial rows entered", QStringLiteral("床の部分仕上の入力"),
         [](Project& p) {
             openRoom(p, 1);
             p.enterPartial(0, {QStringLiteral("1.2"), QStringLiteral("0.9")}, {true},
                            {{layout::partialName(0, 0, 0), QStringLiteral("タイルカーペット")}},
                            QStringLiteral("床の部分仕上の入力"));
         }},
        {"main finish picked", QStringLiteral("壁の仕上材の選択"),
         [](Project& p) {
             openRoom(p, 3);
             PickRequest r;
             r.nameBase = layout::mainName(2, 0);
             r.activeCategory = 2;
             p.applyPick(r, {QStringLiteral("ビニルクロス"), QString(), QString()});
         }},
        {"partial finish picked", QStringLiteral("天井の部分仕上材の選択"),
         [](Project& p) {
             openRoom(p, 3);
             PickRequest r;
             r.pickMode = PickMode::AreaRow;
             r.nameBase = layout::partialName(3, 1, 0);
             r.activeCategory = 3;
             p.applyPick(r, {QStringLiteral("岩綿吸音板"), QStringLiteral("下地"), QString()});
         }},
        {"wainscot refused", QStringLiteral("腰壁の仕上材の消去"),
         [](Project& p) {
             openRoom(p, 5);
             SheetFields fields = fieldsWith(p, layout::kWainscotHeight, QString());
             p.enterRoomFields(fields, remarksOf(p), QStringLiteral("x"));
             PickRequest r;
             r.nameBase = layout::mainName(1, 0);
             r.activeCategory = 1;
             p.applyPick(r, {QStringLiteral("腰壁材"), QString(), QString()});
             p.undoStack().clear(); // this case is about the refusal alone
             p.markSaved(QStringLiteral("sample.nrd"));
             QVERIFY(p.refuseFinish(kFinishButtons[1]));
         }},
        {"unnamed rooms emptied", QStringLiteral("室名のない部屋の消去"),
         [](Project& p) { p.clearUnnamedRooms(); }},
    };
}

} // namespace

class TestProject : public QObject {
    Q_OBJECT
private slots:
    void eachStepUndoneAndRedone_data();
    void eachStepUndoneAndRedone();
    void randomEditsUndoAndRedoToEverySnapshot();
    void modifiedFollowsSaves();
    void undoOfARoomStepOpensThatRoom();
    void recoveryHoldsWhatIsTyped();
};

void TestProject::eachStepUndoneAndRedone_data() {
    QTest::addColumn<int>("index");
    const QList<Case> all = cases();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name) << i;
}

// Do, undo, redo: the job file's bytes are those of each state, the step has
// its Japanese text, and the open room's working copy is its stored room.
void TestProject::eachStepUndoneAndRedone() {
    QFETCH(int, index);
    const Case c = cases()[index];
    Project p;
    JobContents sample = makeSampleProject();
    sample.rooms[50].sunpou[0] = CellValue::number(3); // an unnamed room with data
    p.replaceJob(sample, QStringLiteral("sample.nrd"));
    openRoom(p, 0); // a working copy to keep in step
    c.step(p);
    const int steps = p.undoStack().count();
    QCOMPARE(steps, 1);
    const QByteArray after = jobFileBytes(p.data().job);
    QCOMPARE(p.undoStack().undoText(), c.undoText);
    QVERIFY(p.isModified());

    p.undoStack().undo();
    const QByteArray before = jobFileBytes(p.data().job);
    QVERIFY(before != after);
    QVERIFY(!p.isModified());
    QCOMPARE(p.data().roomBuffer, bufferOf(p.data().job.rooms[p.data().currentRoom]));

    p.undoStack().redo();
    QCOMPARE(jobFileBytes(p.data().job), after);
    QCOMPARE(p.data().roomBuffer, bufferOf(p.data().job.rooms[p.data().currentRoom]));
    p.undoStack().undo();
    QCOMPARE(jobFileBytes(p.data().job), before);
}

// Random steps with random undo and redo between them: undoing everything
// passes through every state the job had, in reverse, and redoing everything
// through them again.
void TestProject::randomEditsUndoAndRedoToEverySnapshot() {
    QRandomGenerator random(qEnvironmentVariableIntValue("NORDA_SEED") + 21);
    Project p;
    p.replaceJob(makeSampleProject(), QStringLiteral("sample.nrd"));
    QList<QByteArray> states{jobFileBytes(p.data().job)}; // state i after step i
    // The stack's states as they stand: a new step drops what could be redone.
    auto record = [&] {
        states.resize(p.undoStack().index() + 1);
        states[p.undoStack().index()] = jobFileBytes(p.data().job);
    };
    for (int n = 0; n < 300; ++n) {
        const int what = random.bounded(10);
        if (what < 2 && p.undoStack().canUndo()) {
            p.undoStack().undo();
        } else if (what < 3 && p.undoStack().canRedo()) {
            p.undoStack().redo();
        } else {
            openRoom(p, random.bounded(12));
            const int box = random.bounded(layout::kSheetBoxes);
            if (layout::isOpeningSymbol(box))
                continue;
            p.enterRoomFields(
                fieldsWith(p, box, QString::number(random.bounded(1, 5000) / 100.0, 'f', 2)),
                remarksOf(p), random.bounded(3) == 0 ? QString() : Project::roomEntryStep(box));
            if (random.bounded(4) == 0) {
                record();
                p.setRoomName(random.bounded(60), QStringLiteral("室%1").arg(n));
            }
        }
        record();
    }
    const int top = p.undoStack().index();
    for (int i = top; i > 0; --i) {
        QCOMPARE(jobFileBytes(p.data().job), states[i]);
        p.undoStack().undo();
    }
    QCOMPARE(jobFileBytes(p.data().job), states[0]);
    for (int i = 1; i <= top; ++i) {
        p.undoStack().redo();
        QCOMPARE(jobFileBytes(p.data().job), states[i]);
    }
}

void TestProject::modifiedFollowsSaves() {
    Project p;
    QSignalSpy modified(&p, &Project::modifiedChanged);
    p.replaceJob(makeSampleProject(), QStringLiteral("a.nrd"));
    QVERIFY(!p.isModified());
    p.setRoomName(30, QStringLiteral("新しい室"));
    QVERIFY(p.isModified());
    QCOMPARE(modified.last().first().toBool(), true);
    p.markSaved(QStringLiteral("a.nrd"));
    QVERIFY(!p.isModified());
    p.undoStack().undo(); // back past the save: differs from the file again
    QVERIFY(p.isModified());
    p.undoStack().redo();
    QVERIFY(!p.isModified());
    // An import is not yet in a job file of today's format.
    p.replaceJob(makeSampleProject(), QStringLiteral("old.dat"), {}, true);
    QVERIFY(p.isModified());
    QCOMPARE(p.undoStack().count(), 0);
    p.newProject();
    QVERIFY(!p.isModified());
}

// Undo of an entry in a room other than the open one makes that room the open
// one, with its working copy as stored.
void TestProject::undoOfARoomStepOpensThatRoom() {
    Project p;
    p.replaceJob(makeSampleProject(), QStringLiteral("s.nrd"));
    openRoom(p, 2);
    p.clearRoom();
    openRoom(p, 7);
    QSignalSpy revisited(&p, &Project::roomRevisited);
    p.undoStack().undo();
    QCOMPARE(revisited.count(), 1);
    QCOMPARE(revisited.first().first().toInt(), 2);
    QCOMPARE(p.data().currentRoom, 2);
    QCOMPARE(p.data().job.rooms[2], makeSampleProject().rooms[2]);
    RoomRecord stored;
    storeBuffer(p.data().roomBuffer, stored);
    QCOMPARE(stored, p.data().job.rooms[2]);
}

// What is typed but not entered reaches the recovery copy's contents, and is
// forgotten once entered or when the room changes.
void TestProject::recoveryHoldsWhatIsTyped() {
    Project p;
    p.replaceJob(makeSampleProject(), QStringLiteral("s.nrd"));
    openRoom(p, 0);
    SheetFields fields = fieldsWith(p, layout::kMainWidth, QStringLiteral("12.5"));
    RemarkFields remarks = remarksOf(p);
    remarks[1] = QStringLiteral("巾木は既存利用");
    p.setRoomDraft(fields, remarks);
    p.setNameDraft(45, QStringLiteral("　ホール "));
    QVERIFY(p.hasDrafts());
    const JobContents kept = p.recoveryContents();
    QCOMPARE(kept.rooms[0].bikou[1], QStringLiteral("巾木は既存利用"));
    QCOMPARE(kept.rooms[0].sunpou[layout::kMainWidth].toText(), QStringLiteral("12.5"));
    QCOMPARE(kept.situmei[45], QStringLiteral("　ホール"));
    QCOMPARE(p.data().job, makeSampleProject()); // the job itself is untouched
    p.enterRoomFields(fields, remarks, QStringLiteral("x"));
    p.setRoomName(45, QStringLiteral("ホール"));
    QVERIFY(!p.hasDrafts());
}

QTEST_GUILESS_MAIN(TestProject)
#include "test_project.moc"
