/*
 * Recomputes a stored room's quantities from its own entries, for checking and mending job files.
 * recalculated loads the record into a working buffer and runs Keisan on its sheet fields. It then
 * runs subkeisan for each category whose partial sheet was used, with the ticks read back from the
 * zougen flags. Rooms are compared by the text the job file would write, so float noise below that
 * precision does not count as a difference.
 */
#include "recalculation.h"

#include "partial/partial_calc.h"
#include "project/numbers.h"
#include "takeoff/keisan.h"

using namespace layout;

namespace {

// A cell as the job file writes it.
QString asWritten(const CellValue& c) {
    // Text cells get a leading quote, so the number 1 and the text "1" compare as different.
    return c.isNumber() ? numbers::toFileText(c.numberValue())
                        : QStringLiteral("\"") + c.textValue();
}

bool sameQuantities(const RoomRecord& a, const RoomRecord& b) {
    for (int i = 0; i < kSuuryou; ++i)
        if (asWritten(a.suuryou[i]) != asWritten(b.suuryou[i]))
            return false;
    return true;
}

} // namespace

RoomRecord recalculated(const RoomRecord& room) {
    RoomBuffer b;
    b.suuryou = room.suuryou;
    b.sunpou = room.sunpou;
    for (int i = 0; i < kSiagemei; ++i)
        b.siagemei[i] = room.siagemei[i].toText();
    b.bikou = room.bikou;
    b.zougen = room.zougen;
    Keisan(b, sheetFieldsOf(b), b.bikou);
    for (int cat = 0; cat < kCategories; ++cat) {
        // Only where a partial sheet was used: its entries or its amounts are there.
        bool used = false;
        for (int i = 0; i < partialFieldCount(cat); ++i)
            used = used || !b.sunpou[partialField(cat, i)].isEmpty();
        for (int r = 0; r < kPartialRows; ++r)
            used = used || !b.suuryou[partialAmount(cat, r)].isEmpty();
        if (!used)
            continue;
        PartialTicks ticks{};
        for (int r = 0; r < kPartialRows; ++r)
            ticks[r] = numbers::value(b.zougen[flag(cat, r)]) != 0;
        subkeisan(b, cat, ticks);
    }
    RoomRecord out = room;
    // Only the quantities are taken from the calculation, and every entry of the record stays as
    // stored.
    out.suuryou = b.suuryou;
    return out;
}

QList<int> roomsNotAsCalculated(const JobContents& p) {
    QList<int> rooms;
    for (int r = 0; r < kRooms; ++r)
        if (!p.situmei[r].isEmpty() && !sameQuantities(p.rooms[r], recalculated(p.rooms[r])))
            rooms << r;
    return rooms;
}

QList<int> recalculateRooms(JobContents& p) {
    QList<int> changed;
    for (int r = 0; r < kRooms; ++r) {
        if (p.situmei[r].isEmpty())
            continue;
        const RoomRecord fresh = recalculated(p.rooms[r]);
        if (!sameQuantities(p.rooms[r], fresh)) {
            // The whole record is replaced, but the fresh copy differs from it only in suuryou.
            p.rooms[r] = fresh;
            changed << r;
        }
    }
    return changed;
}
