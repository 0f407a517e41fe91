// Guards the copies between a stored room and the working copy, and the resets:
// a stored room must come back with its kinds, and a reset must leave nothing behind.
#include "project/job_file.h"
#include "project/project_data.h"
#include "sample_project.h"

#include <QTest>

class TestProjectData : public QObject {
    Q_OBJECT
private slots:
    void copiesKeepKindsButNamesBecomeText();
    void resetsAndWhatTheyKeep();
    void clearUnnamedRoomsOnly();
    void nextNamedRoom_data();
    void nextNamedRoom();
    void copyAndMoveRooms_data();
    void copyAndMoveRooms();
};

// yobidasi copies the current room into roomBuffer, and kakunou copies it back. On the way in, a
// number in siagemei becomes text, while the other blocks keep their cells as they are.
void TestProjectData::copiesKeepKindsButNamesBecomeText() {
    ProjectData p;
    p.currentRoom = 7;
    RoomRecord& room = p.job.rooms[7];
    room.suuryou[3] = CellValue::number(9.72);
    room.sunpou[0] = CellValue(QStringLiteral("3.6"));
    room.sunpou[54] = CellValue::number(1);
    room.siagemei[0] = CellValue::number(123);
    room.siagemei[1] = CellValue(QStringLiteral("ビニル床シート"));
    room.bikou[2] = QStringLiteral("備考");
    room.zougen[4] = CellValue::number(1);
    room.zougen[30] = CellValue(QStringLiteral("x"));
    // A value the stored room lacks, placed in the buffer before the copy.
    p.roomBuffer.sunpou[10] = CellValue(QStringLiteral("left over"));

    yobidasi(p);
    QCOMPARE(p.roomBuffer.siagemei[0], QStringLiteral("123"));
    QCOMPARE(p.roomBuffer.sunpou[10], CellValue()); // every element overwritten
    QCOMPARE(p.roomBuffer.suuryou[3], CellValue::number(9.72));

    // A snapshot of the room, so the blocks kakunou must leave unchanged can be checked.
    const RoomRecord before = room;
    kakunou(p);
    QCOMPARE(room.siagemei[0], CellValue(QStringLiteral("123"))); // now a text cell
    QCOMPARE(room.siagemei[1], before.siagemei[1]);
    QCOMPARE(room.suuryou, before.suuryou);
    QCOMPARE(room.sunpou, before.sunpou);
    QCOMPARE(room.bikou, before.bikou);
    QCOMPARE(room.zougen, before.zougen);
    QCOMPARE(p.job.rooms[6], RoomRecord()); // other rooms untouched
}

// resetProject empties the job and the buffer and clears the job-file flag. It keeps the file
// path, the current room and the print offsets. resetForTitleScreen then sets the program
// directory, room 0 and both offsets to 1232, and still keeps the path.
void TestProjectData::resetsAndWhatTheyKeep() {
    ProjectData p;
    p.job.kouji = CellValue(QStringLiteral("工事"));
    p.job.gappi = QStringLiteral("日付");
    p.job.situmei[59] = QStringLiteral("室");
    p.job.rooms[59].bikou[0] = QStringLiteral("x");
    p.roomBuffer.sunpou[0] = CellValue(QStringLiteral("1"));
    p.file = {true, QStringLiteral("/tmp/a.nrd")};
    p.currentRoom = 12;
    p.print.printOffsetX = 600;

    resetProject(p); // New
    QCOMPARE(p.job, JobContents());
    QCOMPARE(p.roomBuffer, RoomBuffer());
    QVERIFY(!p.file.hasJobFile);
    QCOMPARE(p.file.jobFilePath, QStringLiteral("/tmp/a.nrd"));
    QCOMPARE(p.currentRoom, 12);
    QCOMPARE(p.print.printOffsetX, 600.0);

    resetForTitleScreen(p, QStringLiteral("/work/dir"));
    QCOMPARE(p.programDir, QStringLiteral("/work/dir"));
    QCOMPARE(p.currentRoom, 0);
    QCOMPARE(p.print.printOffsetX, 1232.0);
    QCOMPARE(p.print.printOffsetY, 1232.0);
    QCOMPARE(p.file.jobFilePath, QStringLiteral("/tmp/a.nrd"));
}

// A room whose situmei is empty is reset in full even when it holds data. A named room keeps
// everything.
void TestProjectData::clearUnnamedRoomsOnly() {
    JobContents p;
    p.situmei[0] = QStringLiteral("named");
    p.rooms[0].bikou[0] = QStringLiteral("kept");
    p.rooms[1].bikou[0] = QStringLiteral("dropped");
    p.rooms[1].zougen[30] = CellValue::number(1);
    clearUnnamedRooms(p);
    QCOMPARE(p.rooms[0].bikou[0], QStringLiteral("kept"));
    QCOMPARE(p.rooms[1], RoomRecord());
    QCOMPARE(namedRoomCount(p), 1);
}

// ＵＰ and ＤＯＷＮ skip unnamed rooms, wrap round both ends and stay put when
// no other room has a name.
void TestProjectData::nextNamedRoom_data() {
    // A room index, a step of 1 or -1, and the names set; the result is the next named room in
    // that direction.
    QTest::addColumn<QList<int>>("named");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");
    QTest::newRow("up to the next") << QList<int>{0, 1, 2} << 1 << 1 << 2;
    QTest::newRow("down to the one before") << QList<int>{0, 1, 2} << 1 << -1 << 0;
    QTest::newRow("skips unnamed") << QList<int>{3, 40} << 3 << 1 << 40;
    QTest::newRow("wraps past 60") << QList<int>{2, 59} << 59 << 1 << 2;
    QTest::newRow("wraps below 1") << QList<int>{2, 59} << 2 << -1 << 59;
    QTest::newRow("only itself named") << QList<int>{7} << 7 << 1 << 7;
    QTest::newRow("none named") << QList<int>{} << 12 << -1 << 12;
    // The starting room need not have a name itself.
    QTest::newRow("from an unnamed room") << QList<int>{10} << 5 << -1 << 10;
}

void TestProjectData::nextNamedRoom() {
    QFETCH(QList<int>, named);
    QFETCH(int, from);
    QFETCH(int, step);
    QFETCH(int, expected);
    JobContents p;
    for (int r : named)
        p.situmei[r] = QStringLiteral("室");
    // The :: prefix reaches the free function, which the slot of the same name would otherwise
    // hide.
    QCOMPARE(::nextNamedRoom(p, from, step), expected);
}

// A copied room carries all five blocks and a name; a moved one leaves its slot
// empty; the room onto itself changes nothing; the result saves and reads back.
void TestProjectData::copyAndMoveRooms_data() {
    // Room indices into makeSampleProject.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("move");
    QTest::newRow("copy to an empty slot") << 0 << 30 << false; // ＬＤＫ, with a partial row
    QTest::newRow("copy onto a named room") << 9 << 1 << false; // the sloped ＊会議室
    QTest::newRow("move to an empty slot") << 9 << 59 << true;
    QTest::newRow("move onto a named room") << 0 << 4 << true;
    QTest::newRow("onto itself") << 3 << 3 << false;
    QTest::newRow("move onto itself") << 3 << 3 << true;
}

void TestProjectData::copyAndMoveRooms() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, move);
    const JobContents before = makeSampleProject();
    JobContents p = before;
    const QString name = QStringLiteral("新しい名前");
    (move ? moveRoom : copyRoom)(p, from, to, name);
    for (int r = 0; r < layout::kRooms; ++r) {
        // Onto itself, the whole job is left unchanged, the room's name included; the new name is
        // not applied.
        if (from == to) {
            QCOMPARE(p.rooms[r], before.rooms[r]);
            QCOMPARE(p.situmei[r], before.situmei[r]);
        } else if (r == to) {
            // The target gets each of the five blocks of the source and takes the new name.
            const RoomRecord &got = p.rooms[r], &src = before.rooms[from];
            QCOMPARE(got.suuryou, src.suuryou);
            QCOMPARE(got.sunpou, src.sunpou);
            QCOMPARE(got.siagemei, src.siagemei);
            QCOMPARE(got.bikou, src.bikou);
            QCOMPARE(got.zougen, src.zougen);
            QCOMPARE(p.situmei[r], name);
        } else if (r == from && move) {
            QCOMPARE(p.rooms[r], RoomRecord());
            QCOMPARE(p.situmei[r], QString());
        } else {
            QCOMPARE(p.rooms[r], before.rooms[r]);
            QCOMPARE(p.situmei[r], before.situmei[r]);
        }
    }
    JobContents again; // (numbers are kept to 15 digits: compare as files)
    // The result must parse, and writing it again must give the same bytes. The room names are
    // compared directly as well.
    QVERIFY(parseJobFile(jobFileBytes(p), again));
    QCOMPARE(jobFileBytes(again), jobFileBytes(p));
    QCOMPARE(again.situmei, p.situmei);
}

QTEST_GUILESS_MAIN(TestProjectData)
#include "test_project_data.moc"
