#pragma once

#include "cell_value.h"
#include "room_layout.h"

#include <QString>

#include <array>
#include <memory>

class JobLock;

// The five blocks of a room. A stored room keeps its finish names as cells
// (a job file may hold a bare number there); the working copy of the open room
// keeps them as plain texts.
template <typename NameCell> struct RoomBlocks {
    std::array<CellValue, layout::kSuuryou> suuryou;  // computed quantities
    std::array<CellValue, layout::kSunpou> sunpou;    // entered values
    std::array<NameCell, layout::kSiagemei> siagemei; // finish names
    std::array<QString, layout::kBikou> bikou;        // remark lines
    std::array<CellValue, layout::kZougen> zougen;    // add/subtract flags of partial rows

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
    CellValue kouji;                             // project name
    QString gappi;                               // estimate date, free text
    std::array<QString, layout::kRooms> situmei; // room names; empty = free slot
    std::array<RoomRecord, layout::kRooms> rooms;

    bool operator==(const JobContents&) const = default;
};

// Which rooms a tally runs over. The values are the ones the tally sheet's
// heading is chosen by.
enum class TallyMode {
    Unmarked = 0, // named rooms whose name does not begin with the mark "＊"
    All = 1,      // every named room
    Marked = 2,   // rooms whose name begins with the mark
};

// The job file the project is bound to.
struct FileBinding {
    bool hasJobFile = false; // the project has been saved to, or read from, jobFilePath
    QString jobFilePath;
    // The lock held on jobFilePath while it is open (none when unbound); it
    // says whether the project was opened read-only.
    std::shared_ptr<JobLock> lock = nullptr;
};

// Where printed sheets stand on the page and which room a data sheet names.
struct PrintSettings {
    static constexpr double kDefaultOffset = 1232; // 22 mm at 56 twips per mm
    double printOffsetX = kDefaultOffset;          // twips from the page's left edge
    double printOffsetY = kDefaultOffset;          // twips from the page's top edge
    QString printRoomName;                         // the heading of the data sheet being drawn
    int printRoomNumber = 0;                       // 1..60
};

// The last tally run: its mode and a list for each finish category.
struct TallyState {
    TallyMode tallyMode = TallyMode::All;
    std::array<TallyList, layout::kCategories> tallies;
};

// The one project in memory with the program's working state around it.
// Owned by the program; screens get it by reference.
struct ProjectData {
    JobContents job;       // what the job file holds
    RoomBuffer roomBuffer; // working copy of the open room
    int currentRoom = 0;   // index of the open room, 0..59
    FileBinding file;
    QString programDir; // where kenzai.zai is read and written
    MaterialCatalogue catalogue;
    PrintSettings print;
    TallyState tally;
};

// Empties the project (names, blocks and the working copy) and unbinds it from
// its job file. Used by New; jobFilePath, currentRoom and the offsets stay.
void resetProject(ProjectData& p);
// The reset of the title screen: resetProject plus programDir, the default
// print offsets and room 1.
void resetForTitleScreen(ProjectData& p, const QString& currentDirectory);

// Copies the room currentRoom into the working copy (finish names as texts).
void yobidasi(ProjectData& p);
// The same for any room; the printing of data sheets loads rooms this way.
void loadRoomIntoBuffer(ProjectData& p, int index);
// Copies the working copy back into the room currentRoom (finish names as text cells).
void kakunou(ProjectData& p);
// The same into any room record.
void storeBuffer(const RoomBuffer& b, RoomRecord& room);

// Empties the five blocks of every room whose name is empty.
void clearUnnamedRooms(JobContents& p);

// Number of rooms with a name.
int namedRoomCount(const JobContents& p);

// ＵＰ and ＤＯＷＮ of the room sheet: the next named room from `from` going
// `step` (+1 or -1) round the 60 rooms; `from` itself when no other has a name.
int nextNamedRoom(const JobContents& p, int from, int step);

// Copies room `from` (its name and five blocks) into room `to` under the name
// given; the target's previous contents are gone. Move does the same and
// empties room `from`. Nothing happens when from and to are the same room.
void copyRoom(JobContents& p, int from, int to, const QString& name);
void moveRoom(JobContents& p, int from, int to, const QString& name);

// A room name as the main sheet stores what was typed: leading and trailing
// blanks (U+0020 only) removed, ideographic spaces kept.
QString roomNameAsStored(const QString& typed);
