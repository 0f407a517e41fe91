#pragma once

#include "catalogue/pick_request.h"
#include "partial/partial_calc.h"
#include "project/project_data.h"
#include "takeoff/keisan.h"

#include <QMap>
#include <QObject>
#include <QUndoStack>

#include <optional>

// A part of the job: what one edit changes, kept before and after it so that
// the edit can be undone and done again exactly.
struct JobSlice {
    std::optional<CellValue> kouji;
    std::optional<QString> gappi;
    QMap<int, QString> names;    // room index -> name
    QMap<int, RoomRecord> rooms; // room index -> the stored room
    bool operator==(const JobSlice&) const = default;
};

// The one project of the program and the only code that changes it. Screens
// read it through data() and ask for changes with the methods below, each named
// for what the user does; every change of the job is a command on the undo
// stack with a Japanese text ("間口の入力", "部屋 3 のクリア" ...). File commands,
// printing and the print settings are not undone; the stack's clean state
// follows saves.
//
// While a room is open (the room sheet or a sheet opened from it), its working
// copy and its stored room are kept alike: each entry is calculated into the
// working copy and stored at once.
class Project : public QObject {
    Q_OBJECT
public:
    // What a change touched, so that screens redraw what they show of it.
    enum class Part {
        Whole,     // replaced, reset or restored: everything
        Heading,   // project name or estimate date
        RoomNames, // one or more room names
        Room,      // the blocks of a room (and the working copy when it is open)
        Catalogue,
        Print, // offsets, the room a data sheet is headed with
        Tally,
        File, // the job file the project is bound to
    };
    Q_ENUM(Part)

    explicit Project(QObject* parent = nullptr);

    const ProjectData& data() const { return m_data; }
    QUndoStack& undoStack() { return m_undo; }
    // True while the job differs from its job file (or, unbound, from empty).
    bool isModified() const { return m_modifiedUnsaved || !m_undo.isClean(); }

    // --- Whole project (not undoable: the undo stack starts afresh) ---------
    // The title screen's reset: programDir, default offsets, room 1, unbound.
    void resetForTitleScreen(const QString& programDir);
    void setCatalogue(const MaterialCatalogue& catalogue);
    // Where kenzai.zai is read and written.
    void setProgramDir(const QString& folder);
    // New: empties the project and unbinds it from its job file.
    void newProject();
    // Open or import: the job replaces the project's, bound to path (none for
    // an import of old data that is unsaved: modified is then true).
    void replaceJob(JobContents job, const QString& path, std::shared_ptr<JobLock> lock = {},
                    bool modified = false);
    // A recovery copy taken back: bound to path when it had one, modified.
    void restoreJob(JobContents job, const QString& path);

    // --- Saving --------------------------------------------------------------
    // Close, End and Overwrite save empty the rooms without a name before the
    // file is written: an undoable step of its own when it changes anything.
    void clearUnnamedRooms();
    // The job now stands in the file at path: the project is bound and clean.
    void markSaved(const QString& path, std::shared_ptr<JobLock> lock = {});

    // --- Main sheet ---------------------------------------------------------
    void setKouji(const QString& text); // typing merges into one step
    void setGappi(const QString& text);
    void setRoomName(int room, const QString& typed); // stored without outer blanks
    void copyRoom(int from, int to, const QString& name);
    void moveRoom(int from, int to, const QString& name);
    void selectRoom(int room); // the room the room sheet opens
    void runTally(TallyMode mode);

    // --- Room sheet (the open room, currentRoom) -----------------------------
    // Loads the stored room into the working copy.
    void openRoom();
    // A zero entered value is shown, and kept, as empty (the room sheet's display).
    void blankZeroEntries();
    // Keisan on what the boxes show, stored at once; `what` names the step.
    // Without a name it is the sheet taking in what it shows (on 中止, ＵＰ,
    // ＤＯＷＮ, a finish button or the print button): one step with the one
    // before it in the same room.
    void enterRoomFields(const SheetFields& fields, const RemarkFields& remarks,
                         const QString& what);
    // クリア: the working copy and the stored room emptied.
    void clearRoom();
    // ＵＰ/ＤＯＷＮ: the next named room becomes the open one.
    void stepRoom(int step);
    // The data sheet of the open room: its heading.
    void setPrintRoom(const QString& name, int number);

    // --- Partial sheets and the picker (the open room) -----------------------
    // The entries of a partial sheet (its W/L or L boxes and its check boxes),
    // calculated with subkeisan and stored.
    void enterPartial(int category, const QList<QString>& fields, const PartialTicks& ticks,
                      const QList<std::pair<int, QString>>& names, const QString& what);
    // A finish button on a room without a wainscot empties the wainscot names
    // (and hands nothing over): true when it did.
    bool refuseFinish(const FinishButton& button);
    // The picker's OK.
    void applyPick(const PickRequest& request, const PickNames& names);
    // 登録: the names of a catalogue category (the file is written by the caller).
    void setCatalogueNames(int category,
                           const std::array<QString, MaterialCatalogue::kSlots>& names);

    // --- What is typed but not yet entered -----------------------------------
    // The boxes of the open screen as they stand, so that the recovery copy
    // holds them too. Not part of the job until entered; forgotten when the
    // room or the project changes.
    void setRoomDraft(const SheetFields& fields, const RemarkFields& remarks);
    void setPartialDraft(int category, const QList<QString>& fields, const PartialTicks& ticks);
    void setNameDraft(int room, const QString& typed);
    void clearDrafts();
    bool hasDrafts() const;
    // The job with what is typed taken in: what the recovery copy keeps.
    JobContents recoveryContents() const;

    // --- Print settings (not undoable) --------------------------------------
    void setPrintOffsets(double x, double y);

    // Names the steps: "部屋 3", as the undo texts and menus show a room.
    static QString roomLabel(int room);
    // The step of an entry into the room sheet's box txtSun(box): "間口の入力",
    // "開口部２の開口幅の入力", "床の補正の入力" ...
    static QString roomEntryStep(int box);

signals:
    // After every change; room is the room concerned, -1 for none.
    void changed(Project::Part part, int room);
    // Undo or redo changed the blocks of `room`: the screens show that room.
    void roomRevisited(int room);
    void modifiedChanged(bool modified);
    void draftChanged();

private:
    friend class ProjectEdit;
    JobSlice capture(bool heading, const QList<int>& names, const QList<int>& rooms) const;
    void apply(const JobSlice& slice, Part part, int room);
    // Pushes the step from `before` to what the job holds now; nothing when
    // the two are alike.
    // An implicit step (the room sheet taking in what it shows on the way
    // out) joins the step before it in the same room.
    void commit(const QString& what, const JobSlice& before, Part part, int room, int mergeId = -1,
                bool implicit = false);
    void startAfresh(bool modified);
    void storeOpenRoom(); // the working copy into the stored room

    struct Drafts {
        std::optional<std::pair<SheetFields, RemarkFields>> room;
        std::optional<std::tuple<int, QList<QString>, PartialTicks>> partial;
        QMap<int, QString> names;
    };

    ProjectData m_data;
    Drafts m_drafts;
    QUndoStack m_undo;
    bool m_modifiedUnsaved = false; // an import or a recovered copy, not yet saved
};
