/*
 * Operates on the one project held in ProjectData: resetting it, moving the open room between its
 * stored record and the working copy, and finding, copying or moving named rooms. The working copy
 * roomBuffer is separate from job.rooms, so edits reach a record only through kakunou or
 * storeBuffer, while yobidasi and loadRoomIntoBuffer overwrite the buffer. Calling kakunou before
 * currentRoom changes keeps the edits of the open room.
 */
#include "project_data.h"

#include "job_lock.h"

void resetProject(ProjectData& p) {
    p.job.kouji = CellValue();
    p.job.gappi.clear();
    p.job.situmei.fill(QString());
    for (RoomRecord& room : p.job.rooms)
        room.clear();
    p.roomBuffer.clear();
    p.file.hasJobFile = false;
    p.file.lock.reset(); // the job file is no longer open here
}

void resetForTitleScreen(ProjectData& p, const QString& currentDirectory) {
    p.programDir = currentDirectory;
    resetProject(p);
    p.print.printOffsetX = PrintSettings::kDefaultOffset;
    p.print.printOffsetY = PrintSettings::kDefaultOffset;
    p.currentRoom = 0;
}

void yobidasi(ProjectData& p) { loadRoomIntoBuffer(p, p.currentRoom); }

void loadRoomIntoBuffer(ProjectData& p, int index) {
    // index is not checked; it must lie in 0..kRooms-1.
    const RoomRecord& room = p.job.rooms[index];
    RoomBuffer& b = p.roomBuffer;
    b.suuryou = room.suuryou;
    b.sunpou = room.sunpou;
    for (int i = 0; i < layout::kSiagemei; ++i)
        b.siagemei[i] = room.siagemei[i].toText();
    b.bikou = room.bikou;
    b.zougen = room.zougen;
}

void kakunou(ProjectData& p) { storeBuffer(p.roomBuffer, p.job.rooms[p.currentRoom]); }

void storeBuffer(const RoomBuffer& b, RoomRecord& room) {
    room.suuryou = b.suuryou;
    room.sunpou = b.sunpou;
    for (int i = 0; i < layout::kSiagemei; ++i)
        room.siagemei[i] = CellValue(b.siagemei[i]);
    room.bikou = b.bikou;
    room.zougen = b.zougen;
}

void clearUnnamedRooms(JobContents& p) {
    for (int r = 0; r < layout::kRooms; ++r)
        if (p.situmei[r].isEmpty())
            p.rooms[r].clear();
}

int namedRoomCount(const JobContents& p) {
    int n = 0;
    for (const QString& name : p.situmei)
        n += name.isEmpty() ? 0 : 1;
    return n;
}

int nextNamedRoom(const JobContents& p, int from, int step) {
    for (int k = 1; k <= layout::kRooms; ++k) {
        // The double modulo keeps the index in 0..kRooms-1 for negative steps: with 60 rooms, from
        // 0 and step -1, k=1 gives (-1 % 60 + 60) % 60 = 59. At k=kRooms the candidate is `from`
        // itself.
        const int room = ((from + step * k) % layout::kRooms + layout::kRooms) % layout::kRooms;
        if (!p.situmei[room].isEmpty())
            return room;
    }
    return from;
}

void copyRoom(JobContents& p, int from, int to, const QString& name) {
    // Without this guard, moveRoom would copy the room onto itself and then empty it.
    if (from == to)
        return;
    p.rooms[to] = p.rooms[from];
    p.situmei[to] = name;
}

void moveRoom(JobContents& p, int from, int to, const QString& name) {
    if (from == to)
        return;
    copyRoom(p, from, to, name);
    // The source is emptied only after the copy, so the target already holds its blocks and the
    // given name.
    p.rooms[from].clear();
    p.situmei[from].clear();
}

QString roomNameAsStored(const QString& typed) {
    qsizetype b = 0, e = typed.size();
    // Only U+0020 is trimmed; trimmed() would also drop ideographic spaces and tabs.
    while (b < e && typed[b] == u' ')
        ++b;
    while (e > b && typed[e - 1] == u' ')
        --e;
    return typed.mid(b, e - b);
}
