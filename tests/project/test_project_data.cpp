// Guards the copies between a stored room and the working copy, and the resets:
// a stored room must come back with its kinds, and a reset must leave nothing behind.
#include "project/project_data.h"

#include <QTest>

class TestProjectData : public QObject {
    Q_OBJECT
private slots:
    void copiesKeepKindsButNamesBecomeText();
    void resetsAndWhatTheyKeep();
    void clearUnnamedRoomsOnly();
};

void TestProjectData::copiesKeepKindsButNamesBecomeText() {
    ProjectData p;
    p.currentRoom = 7;
    RoomRecord& room = p.rooms[7];
    room.suuryou[3] = CellValue::number(9.72);
    room.sunpou[0] = CellValue(QStringLiteral("3.6"));
    room.sunpou[54] = CellValue::number(1);
    room.siagemei[0] = CellValue::number(123);
    room.siagemei[1] = CellValue(QStringLiteral("ビニル床シート"));
    room.bikou[2] = QStringLiteral("備考");
    room.zougen[4] = CellValue::number(1);
    room.zougen[30] = CellValue(QStringLiteral("x"));
    p.roomBuffer.sunpou[10] = CellValue(QStringLiteral("left over"));

    yobidasi(p);
    QCOMPARE(p.roomBuffer.siagemei[0], QStringLiteral("123"));
    QCOMPARE(p.roomBuffer.sunpou[10], CellValue()); // every element overwritten
    QCOMPARE(p.roomBuffer.suuryou[3], CellValue::number(9.72));

    const RoomRecord before = room;
    kakunou(p);
    QCOMPARE(room.siagemei[0], CellValue(QStringLiteral("123"))); // now a text cell
    QCOMPARE(room.siagemei[1], before.siagemei[1]);
    QCOMPARE(room.suuryou, before.suuryou);
    QCOMPARE(room.sunpou, before.sunpou);
    QCOMPARE(room.bikou, before.bikou);
    QCOMPARE(room.zougen, before.zougen);
    QCOMPARE(p.rooms[6], RoomRecord()); // other rooms untouched
}

void TestProjectData::resetsAndWhatTheyKeep() {
    ProjectData p;
    p.kouji = CellValue(QStringLiteral("工事"));
    p.gappi = QStringLiteral("日付");
    p.situmei[59] = QStringLiteral("室");
    p.rooms[59].bikou[0] = QStringLiteral("x");
    p.roomBuffer.sunpou[0] = CellValue(QStringLiteral("1"));
    p.hasJobFile = 1;
    p.jobFilePath = QStringLiteral("/tmp/a.nrd");
    p.currentRoom = 12;
    p.printOffsetX = 600;
    p.printCurrentRoom = 1;

    resetProject(p); // New
    QCOMPARE(static_cast<JobContents&>(p), JobContents());
    QCOMPARE(p.roomBuffer, RoomBuffer());
    QCOMPARE(p.hasJobFile, 0);
    QCOMPARE(p.jobFilePath, QStringLiteral("/tmp/a.nrd"));
    QCOMPARE(p.currentRoom, 12);
    QCOMPARE(p.printOffsetX, 600.0);

    resetForTitleScreen(p, QStringLiteral("/work/dir"));
    QCOMPARE(p.programDir, QStringLiteral("/work/dir"));
    QCOMPARE(p.currentRoom, 0);
    QCOMPARE(p.printOffsetX, 1232.0);
    QCOMPARE(p.printOffsetY, 1232.0);
    QCOMPARE(p.printCurrentRoom, 0);
    QCOMPARE(p.jobFilePath, QStringLiteral("/tmp/a.nrd"));
}

void TestProjectData::clearUnnamedRoomsOnly() {
    ProjectData p;
    p.situmei[0] = QStringLiteral("named");
    p.rooms[0].bikou[0] = QStringLiteral("kept");
    p.rooms[1].bikou[0] = QStringLiteral("dropped");
    p.rooms[1].zougen[30] = CellValue::number(1);
    clearUnnamedRooms(p);
    QCOMPARE(p.rooms[0].bikou[0], QStringLiteral("kept"));
    QCOMPARE(p.rooms[1], RoomRecord());
    QCOMPARE(namedRoomCount(p), 1);
}

QTEST_GUILESS_MAIN(TestProjectData)
#include "test_project_data.moc"
