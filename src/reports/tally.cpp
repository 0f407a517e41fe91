#include "tally.h"

#include "project/numbers.h"

bool tally::isMarked(const QString& roomName) {
    return roomName.startsWith(u'\uFF0A') || roomName.startsWith(u'*');
}

bool tally::includes(TallyMode tallyMode, const QString& roomName) {
    if (roomName.isEmpty())
        return false;
    switch (tallyMode) {
    case TallyMode::All:
        return true;
    case TallyMode::Marked:
        return isMarked(roomName);
    case TallyMode::Unmarked:
        return !isMarked(roomName);
    }
    return false;
}

namespace {

void addToList(TallyList& list, const QString& name, const CellValue& quantity) {
    for (TallyEntry& entry : list) {
        if (entry.name == name) {
            entry.quantity =
                CellValue::number(numbers::value(entry.quantity) + numbers::value(quantity));
            return;
        }
        if (entry.name.isEmpty()) {
            entry.name = name;
            entry.quantity = quantity;
            return;
        }
    }
    // 30 other names already: this one is not tallied.
}

} // namespace

void zaisyukei(const JobContents& p, TallyMode tallyMode,
               std::array<TallyList, layout::kCategories>& lists) {
    for (TallyList& list : lists)
        list.fill(TallyEntry());
    for (int r = 0; r < layout::kRooms; ++r) {
        if (!tally::includes(tallyMode, p.situmei[r]))
            continue;
        const RoomRecord& room = p.rooms[r];
        for (int i = 0; i < layout::kSiagemei; ++i) {
            const QString name = room.siagemei[i].toText();
            if (!name.isEmpty())
                addToList(lists[layout::nameCategory(i)], name,
                          room.suuryou[layout::nameQuantity(i)]);
        }
    }
}

int tallyCount(const TallyList& list) {
    for (int i = 0; i < int(list.size()); ++i)
        if (list[i].name.isEmpty())
            return i;
    return int(list.size());
}
