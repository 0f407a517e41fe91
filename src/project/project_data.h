#pragma once

#include "cell_value.h"
#include "room_layout.h"

#include <QString>

#include <array>

// The five blocks of a room. A stored room keeps its finish names as cells
// (a job file may hold a bare number there); the working copy of the open room
// keeps them as plain texts.
template <typename NameCell> struct RoomBlocks {
    std::array<CellValue, layout::kSuuryou> suuryou; // computed quantities
    std::array<CellValue, layout::kSunpou> sunpou;   // entered values
    std::array<NameCell, layout::kSiagemei> siagemei; // finish names
    std::array<QString, layout::kBikou> bikou;       // remark lines
    std::array<CellValue, layout::kZougen> zougen;   // add/subtract flags of partial rows

    void clear() {
        suuryou.fill(CellValue());
        sunpou.fill(CellValue());
        siagemei.fill(NameCell());
        bikou.fill(QString());
        zougen.fill(CellValue());
    }
    bool operator==(const RoomBlocks&) const = default;
};
using RoomRecord = RoomBlocks<CellValue>;
using RoomBuffer = RoomBlocks<QString>;

// The material names of the catalogue file: 60 slots for each finish category.
struct MaterialCatalogue {
    static constexpr int kSlots = 60;
    std::array<std::array<QString, kSlots>, layout::kCategories> names;

    QString& name(int cat, int slot) { return names[cat][slot]; }
    const QString& name(int cat, int slot) const { return names[cat][slot]; }
    bool operator==(const MaterialCatalogue&) const = default;
};

// One material of a tally: its name and its total (the empty text while only
// empty cells fed it).
struct TallyEntry {
    QString name;
    CellValue quantity;
    bool operator==(const TallyEntry&) const = default;
};
using TallyList = std::array<TallyEntry, 30>;

// Everything a job file holds: read and written as a whole.
struct JobContents {
    CellValue kouji; // project name
    QString gappi;   // estimate date, free text
    std::array<QString, layout::kRooms> situmei; // room names; empty = free slot
    std::array<RoomRecord, layout::kRooms> rooms;

    bool operator==(const JobContents&) const = default;
};

// The one project in memory with the program's working state around it.
struct ProjectData : JobContents {
    RoomBuffer roomBuffer; // working copy of the open room
    int currentRoom = 0;
    int hasJobFile = 0; // 1: bound to the job file at jobFilePath
    QString jobFilePath;
    QString programDir; // where kenzai.zai is read and written
    MaterialCatalogue catalogue;

    // Printing and tally state.
    double printOffsetX = kDefaultPrintOffset; // twips
    double printOffsetY = kDefaultPrintOffset;
    int printCurrentRoom = 0; // 1: print the open room, 0: rooms chosen in the dialog
    int returnScreen = 0;     // 0 main sheet, 2 room input sheet
    int tallyMode = 1;        // 0 unmarked rooms, 1 all rooms, 2 marked rooms
    QString printRoomName;
    int printRoomNumber = 0;
    std::array<TallyList, layout::kCategories> tallies;

    // Hand-over between the room sheet, the partial sheets and the picker.
    int activeCategory = 0;
    int mainNameBase = 0;
    QString pickTitle;
    std::array<QString, layout::kNameSlots> pickNames;
    int pickMode = 0; // 0 main finish, 1 area partial row, 2 length partial row
    QString pickRowTitle;
    int pickRowBase = 18;

    static constexpr double kDefaultPrintOffset = 1232; // 22 mm at 56 twips per mm
};

// Empties the project (names, blocks and the working copy) and unbinds it from
// its job file. Used by New; jobFilePath, currentRoom and the offsets stay.
void resetProject(ProjectData& p);
// The reset of the title screen: resetProject plus programDir, the default
// print offsets, room 1 and the print mode.
void resetForTitleScreen(ProjectData& p, const QString& currentDirectory);

// Copies the room currentRoom into the working copy (finish names as texts).
void yobidasi(ProjectData& p);
// The same for any room; the printing of data sheets loads rooms this way.
void loadRoomIntoBuffer(ProjectData& p, int index);
// Copies the working copy back into the room currentRoom (finish names as text cells).
void kakunou(ProjectData& p);

// Empties the five blocks of every room whose name is empty.
void clearUnnamedRooms(ProjectData& p);

// Number of rooms with a name.
int namedRoomCount(const JobContents& p);
