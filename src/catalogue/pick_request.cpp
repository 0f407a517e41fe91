/*
 * Turns a number typed into the picker into a catalogue slot, and writes the picker's chosen names
 * into the current room.
 */
#include "pick_request.h"

#include <cmath>

int catalogueSlotFor(double n) {
    // Zero, anything above kSlots and anything below 0.5 give -1 at once. Otherwise 1.5 gives slot
    // 0 and 2.5 gives slot 2 (a half goes to even), and 0.6 gives slot 0.
    if (n == 0 || n > MaterialCatalogue::kSlots || n - 1 < -0.5)
        return -1;
    const int slot = int(std::nearbyint(n - 1));
    return slot >= 0 && slot < MaterialCatalogue::kSlots ? slot : -1;
}

void applyPick(ProjectData& p, const PickRequest& request, const PickNames& names) {
    RoomRecord& room = p.job.rooms[p.currentRoom];
    for (int s = 0; s < layout::kNameSlots; ++s) {
        room.siagemei[request.nameBase + s] = CellValue(names[s]);
        if (request.pickMode != PickMode::Main)
            p.roomBuffer.siagemei[request.nameBase + s] = names[s];
    }
}
