#pragma once

#include "project/project_data.h"

#include <QList>
#include <QStringView>

#include <optional>

// What the data-sheet print dialog prints.
enum class PrintTarget {
    ChosenRooms = 0, // all named rooms, or the range typed in the dialog
    OpenRoom = 1,    // the room open on the room sheet, as its working copy stands
};
// Where the data-sheet print dialog returns to.
enum class ReturnTo {
    MainSheet = 0,
    RoomSheet = 2,
};

// The hand-over to the data-sheet print dialog.
struct DataSheetRequest {
    PrintTarget printCurrentRoom = PrintTarget::ChosenRooms;
    ReturnTo returnScreen = ReturnTo::MainSheet;
    bool operator==(const DataSheetRequest&) const = default;
};

namespace printsettings {

inline constexpr double kTwipsPerMm = 56;
inline constexpr double kMaxAcrossMm = 40;
inline constexpr double kMaxDownMm = 50;

struct Offsets {
    double x, y; // twips
};
// The print offsets typed in millimetres (numeric-prefix rule), in twips; none
// when either lies outside 0..40 mm across or 0..50 mm down.
std::optional<Offsets> offsetsFromMm(QStringView across, QStringView down);
// An offset in twips as the offset boxes show it: millimetres as a plain
// decimal ("22", "10.7142857142857").
QString offsetMmText(double twips);

// The rooms of the print dialog's range, first to last as typed (1..60; a
// fraction goes to the nearest room, a half to even). badNumber when the range
// runs into a number outside 1..60; the rooms before it are kept.
struct RoomRange {
    QList<int> rooms; // indices 0..59
    bool badNumber = false;
};
RoomRange roomRange(QStringView first, QStringView last);
// Every room, for 全体.
QList<int> allRooms();

} // namespace printsettings
