#include "tally.h"

#include "project/numbers.h"

bool tally::isMarked(const QString& roomName) {
    return roomName.startsWith(u'\uFF0A') || roomName.startsWith(u'*');
}

QString tally::categoryName(int category) {
    static const char16_t* const names[layout::kCategories] = {u"床",   u"腰壁", u"壁",
                                                               u"天井", u"巾木", u"回縁"};
    return QString::fromUtf16(names[category]);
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

QString tally::unitName(int category) {
    return layout::isAreaCategory(category) ? QStringLiteral("㎡") : QStringLiteral("ｍ");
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

namespace {

// Every place a finish name is used in the rooms a tally takes, in the order
// the tally adds them: rooms 1..60, in each the main names, then the partial rows.
template <typename Visit>
void forEachPlace(const JobContents& p, TallyMode tallyMode, Visit visit) {
    for (int r = 0; r < layout::kRooms; ++r) {
        if (!tally::includes(tallyMode, p.situmei[r]))
            continue;
        const RoomRecord& room = p.rooms[r];
        for (int i = 0; i < layout::kSiagemei; ++i) {
            const QString name = room.siagemei[i].toText();
            if (!name.isEmpty())
                visit(r, i, name, room.suuryou[layout::nameQuantity(i)]);
        }
    }
}

} // namespace

void zaisyukei(const JobContents& p, TallyMode tallyMode,
               std::array<TallyList, layout::kCategories>& lists) {
    for (TallyList& list : lists)
        list.fill(TallyEntry());
    forEachPlace(p, tallyMode, [&](int, int i, const QString& name, const CellValue& quantity) {
        addToList(lists[layout::nameCategory(i)], name, quantity);
    });
}

QList<TallyEntry> fullTally(const JobContents& p, TallyMode tallyMode, int category) {
    QList<TallyEntry> entries;
    forEachPlace(p, tallyMode, [&](int, int i, const QString& name, const CellValue& quantity) {
        if (layout::nameCategory(i) != category)
            return;
        for (TallyEntry& entry : entries) {
            if (entry.name == name) {
                entry.quantity =
                    CellValue::number(numbers::value(entry.quantity) + numbers::value(quantity));
                return;
            }
        }
        entries.append({name, quantity});
    });
    return entries;
}

QList<TallyPlace> tallyBreakdown(const JobContents& p, TallyMode tallyMode, int category,
                                 const QString& name) {
    QList<TallyPlace> places;
    forEachPlace(p, tallyMode, [&](int r, int i, const QString& n, const CellValue& quantity) {
        if (layout::nameCategory(i) != category || n != name)
            return;
        const int row = i < layout::kMainNames ? -1 : layout::partialRowInCategory((i - 18) / 3);
        places.append({r, p.situmei[r], row, quantity});
    });
    return places;
}

double tallyTotal(const QList<TallyPlace>& places) {
    double total = 0;
    for (const TallyPlace& place : places)
        total += numbers::value(place.amount);
    return total;
}

int tallyCount(const TallyList& list) {
    for (int i = 0; i < int(list.size()); ++i)
        if (list[i].name.isEmpty())
            return i;
    return int(list.size());
}
