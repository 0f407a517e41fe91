/*
 * Helpers for the data-sheet print settings with no screen of their own: offsets turned between
 * millimetre text and twips, the typed room range turned into room indices, and the list of every
 * room.
 */
#include "print_settings.h"

#include "project/numbers.h"

#include <cmath>

namespace printsettings {

std::optional<Offsets> offsetsFromMm(QStringView across, QStringView down) {
    const double x = numbers::value(across) * kTwipsPerMm;
    const double y = numbers::value(down) * kTwipsPerMm;
    // Negative offsets are refused as well; the upper limits are 2240 and 2800 twips.
    if (x < 0 || x > kMaxAcrossMm * kTwipsPerMm || y < 0 || y > kMaxDownMm * kTwipsPerMm)
        return std::nullopt;
    return Offsets{x, y};
}

QString offsetMmText(double twips) { return numbers::toFileText(twips / kTwipsPerMm); }

RoomRange roomRange(QStringView first, QStringView last) {
    const double from = numbers::value(first) - 1;
    const double to = numbers::value(last) - 1;
    RoomRange range;
    // At most 61 steps: the 61st index is always outside 0..59.
    for (int k = 0; from + k <= to; ++k) {
        // Typed "1" and "3" give from 0 and to 2, hence indices 0, 1 and 2.
        const double index = std::nearbyint(from + k);
        if (index < 0 || index >= layout::kRooms) {
            range.badNumber = true;
            break;
        }
        range.rooms << int(index);
    }
    return range;
}

// Every index of the room table, named or not.
QList<int> allRooms() {
    QList<int> rooms;
    for (int r = 0; r < layout::kRooms; ++r)
        rooms << r;
    return rooms;
}

} // namespace printsettings
