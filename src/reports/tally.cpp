/*
 * Decides which rooms a tally takes and sums each category's finish names over them.
 * `forEachPlace` walks rooms 0..59 and, in each, the name slots in index order. `zaisyukei` folds
 * these into fixed lists, `fullTally` into an unbounded list in the same order, and
 * `tallyBreakdown` keeps every single place. The two notes compare `fullTally` with the fixed list
 * size, or look for non-finite quantities. Everything reads `JobContents` only.
 */
#include "tally.h"

#include "project/numbers.h"

#include <cmath>

bool tally::isMarked(const QString& roomName) {
    // Accepts a full-width asterisk (U+FF0A) or an ASCII '*'.
    return roomName.startsWith(u'\uFF0A') || roomName.startsWith(u'*');
}

QString tally::categoryName(int category) {
    static const char16_t* const names[layout::kCategories] = {u"床",   u"腰壁", u"壁",
                                                               u"天井", u"巾木", u"回縁"};
    // `category` indexes the six-name table directly, so it must lie within 0..5.
    return QString::fromUtf16(names[category]);
}

bool tally::includes(TallyMode tallyMode, const QString& roomName) {
    // A room with no name is never tallied, not even under All.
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
    // Reached only for a value outside the enumeration.
    return false;
}

QString tally::modeHeading(TallyMode tallyMode) {
    switch (tallyMode) {
    case TallyMode::All:
        return QStringLiteral("（全体の集計）");
    case TallyMode::Marked:
        return QStringLiteral("（＊部分の集計）");
    case TallyMode::Unmarked:
        break;
    }
    return QStringLiteral("（＊部分以外の集計）");
}

QString tally::unitName(int category) {
    return layout::isAreaCategory(category) ? QStringLiteral("㎡") : QStringLiteral("ｍ");
}

namespace {

void addToList(TallyList& list, const QString& name, const CellValue& quantity) {
    for (TallyEntry& entry : list) {
        // Names match by exact text only. The sum goes through `numbers::value`, so after a second
        // occurrence the quantity is always a number cell.
        if (entry.name == name) {
            entry.quantity =
                CellValue::number(numbers::value(entry.quantity) + numbers::value(quantity));
            return;
        }
        // Lists fill from the front, so the first empty name is the first free slot.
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
            // Empty name slots add nothing.
            if (!name.isEmpty())
                visit(r, i, name, room.suuryou[layout::nameQuantity(i)]);
        }
    }
}

} // namespace

void zaisyukei(const JobContents& p, TallyMode tallyMode,
               std::array<TallyList, layout::kCategories>& lists) {
    // Clears all six lists first, so every slot is empty and `addToList` fills from the front.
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
            // Sums exactly as `addToList` does, so the first 30 entries match zaisyukei's lists.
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
        // A slot below `kMainNames` is the main finish (-1); any other slot is mapped to its
        // category row by `partialRowInCategory`.
        const int row = i < layout::kMainNames ? -1 : layout::partialRowInCategory((i - 18) / 3);
        places.append({r, p.situmei[r], row, quantity});
    });
    return places;
}

double tallyTotal(const QList<TallyPlace>& places) {
    double total = 0;
    // Adds in place order through `numbers::value`, starting from 0, which is the same sequence of
    // additions the tally makes for the line.
    for (const TallyPlace& place : places)
        total += numbers::value(place.amount);
    return total;
}

int tallyCount(const TallyList& list) {
    // The first empty name ends the filled part, because lists fill from the front.
    for (int i = 0; i < int(list.size()); ++i)
        if (list[i].name.isEmpty())
            return i;
    return int(list.size());
}

QString tallyOverflowNote(const JobContents& p, TallyMode tallyMode, int category) {
    const QList<TallyEntry> all = fullTally(p, tallyMode, category);
    // The number of entries the fixed list holds.
    const int shown = int(std::tuple_size_v<TallyList>);
    if (all.size() <= shown)
        return QString();
    double hidden = 0;
    // Example: 33 names and 30 shown sums entries 30..32, and the note reads "31種類目以降の 3 種類".
    for (qsizetype i = shown; i < all.size(); ++i)
        hidden += numbers::value(all[i].quantity);
    return QStringLiteral("%1：%2種類目以降の %3 種類（%4）は表示されていません。")
        .arg(tally::categoryName(category))
        .arg(shown + 1)
        .arg(all.size() - shown)
        .arg(numbers::format(hidden));
}

QList<int> nonFiniteRooms(const JobContents& p, TallyMode tallyMode) {
    QList<int> rooms;
    for (int r = 0; r < layout::kRooms; ++r) {
        if (!tally::includes(tallyMode, p.situmei[r]))
            continue;
        // Checks every quantity of the room, whether or not a name uses it; the break lists each
        // room once.
        for (const CellValue& q : p.rooms[r].suuryou)
            if (!std::isfinite(numbers::value(q))) {
                rooms << r;
                break;
            }
    }
    return rooms;
}

QString nonFiniteNote(const JobContents& p, TallyMode tallyMode) {
    QStringList names;
    for (int r : nonFiniteRooms(p, tallyMode))
        names << QStringLiteral("部屋%1 %2").arg(r + 1).arg(p.situmei[r]);
    if (names.isEmpty())
        return QString();
    return QStringLiteral("桁あふれの数量がある部屋：") + names.join(QStringLiteral("、"));
}
