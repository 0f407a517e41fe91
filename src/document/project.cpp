/*
 * Keeps the one project and turns each user action into an undoable step. A mutator captures a
 * JobSlice of what it will touch, changes m_data, then calls commit, which captures the same slice
 * again and pushes a ProjectEdit holding both. Undo and redo hand a slice back to apply, which
 * writes it into the job and, for room steps, reopens that room. Drafts (typed but not entered)
 * live beside the job and only reach it through recoveryContents. Whole-project replacements clear
 * the undo stack and set its clean state, which with m_modifiedUnsaved decides isModified.
 */
#include "project.h"

#include "project/numbers.h"
#include "reports/tally.h"

#include <QUndoCommand>

// One step of the user's: the part of the job it changed, before and after.
class ProjectEdit : public QUndoCommand {
public:
    // Holds the slices by value, so the project never has to keep old states itself. part and room
    // are passed on to apply, which uses them for the changed signal and to decide whether to
    // reopen a room.
    ProjectEdit(Project& project, const QString& text, JobSlice before, JobSlice after,
                Project::Part part, int room, int mergeId)
        : QUndoCommand(text), m_project(project), m_before(std::move(before)),
          m_after(std::move(after)), m_part(part), m_room(room), m_mergeId(mergeId) {}

    void undo() override { m_project.apply(m_before, m_part, m_room); }
    // QUndoStack::push calls redo at once, but the project has already made the change before
    // committing it. m_done skips that first call, and every later redo applies m_after.
    void redo() override {
        if (m_done) // the change itself already made it
            m_project.apply(m_after, m_part, m_room);
        m_done = true;
    }
    // QUndoStack offers a merge only to commands with the same id other than -1. The ids come from
    // MergeId: typing into the heading, or a room step that commit tags with kRoomStepId.
    int id() const override { return m_mergeId; }
    // Typing into the same box makes one step; so does the room sheet taking
    // in what it shows on the way out (中止, ＵＰ, a finish button) with the
    // step before it in the same room.
    bool mergeWith(const QUndoCommand* other) override {
        // The static_cast holds only because every command this stack is given is a ProjectEdit,
        // as commit builds them.
        const auto* next = static_cast<const ProjectEdit*>(other);
        // The two steps must be in the same room and cover the same stored rooms. For heading
        // typing both room sets are empty, so each keystroke folds into the first, and one undo
        // takes back the whole name.
        if (next->m_room != m_room || next->m_before.rooms.keys() != m_after.rooms.keys())
            return false;
        // An explicit room entry, such as a named entry, クリア or a pick, stays a step of its own.
        // Only an implicit take-in from the sheet is folded into the step before it, and the
        // earlier step keeps its own m_before.
        if (m_mergeId == kRoomStepId && !next->m_implicit)
            return false;
        m_after = next->m_after;
        return true;
    }
    static constexpr int kRoomStepId = 3;
    bool m_implicit = false;

private:
    Project& m_project;
    JobSlice m_before, m_after;
    Project::Part m_part;
    int m_room;
    int m_mergeId;
    bool m_done = false;
};

namespace {
// kRoomStep has to equal ProjectEdit::kRoomStepId, because mergeWith tests that constant while
// commit assigns this one.
enum MergeId { kKoujiTyping = 1, kGappiTyping = 2, kRoomStep = ProjectEdit::kRoomStepId };

} // namespace

Project::Project(QObject* parent) : QObject(parent) {
    // Once more than 2000 steps are on the stack, QUndoStack drops the oldest ones.
    m_undo.setUndoLimit(2000);
    // The stack's clean state is only half of isModified. Re-emitting through isModified also
    // takes m_modifiedUnsaved into account, so an import stays modified after undoing back to
    // clean.
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this] { emit modifiedChanged(isModified()); });
}

// The index is 0-based and the label 1-based: room 2 gives "部屋 3".
QString Project::roomLabel(int room) { return QStringLiteral("部屋 %1").arg(room + 1); }

// Builds an undo text from the box's range. For a sub-room box at offset 3 from kSub1Width, 3/2
// picks the second sub-room and 3%2 picks the depth. Each opening has five boxes, so offset 7 from
// openingField(1,0) gives opening 2 (7/5+1) and field 2, the opening height. A box in no range
// gives only the suffix.
QString Project::roomEntryStep(int box) {
    using namespace layout;
    static const char16_t* const shape[] = {u"間口", u"奥行", u"天井高", u"腰高"};
    static const char16_t* const opening[] = {u"記号", u"開口幅", u"開口高", u"床高", u"箇所数"};
    QString what;
    if (box >= kMainWidth && box <= kWainscotHeight)
        what = QString::fromUtf16(shape[box]);
    else if (box >= kSub1Width && box <= kSub2Depth)
        what = QStringLiteral("付室") + QChar(u'１' + (box - kSub1Width) / 2) + u'の' +
               QString::fromUtf16(shape[(box - kSub1Width) % 2]);
    else if (box >= openingField(1, 0) && box <= openingField(kOpeningRows, kOpeningCount))
        what = QStringLiteral("開口部") + QChar(u'０' + (box - openingField(1, 0)) / 5 + 1) +
               u'の' + QString::fromUtf16(opening[(box - openingField(1, 0)) % 5]);
    else if (box >= correction(0) && box < correction(kCategories))
        what = tally::categoryName(box - correction(0)) + QStringLiteral("の補正");
    else if (box == kRoomCount)
        what = QStringLiteral("同形室数");
    else if (box == kLowerCeilingField)
        what = QStringLiteral("低い方の天井高");
    return what + QStringLiteral("の入力");
}

// heading copies both kouji and gappi, so any heading step restores both. Indices listed twice are
// stored once because QMap::insert replaces.
JobSlice Project::capture(bool heading, const QList<int>& names, const QList<int>& rooms) const {
    JobSlice s;
    if (heading) {
        s.kouji = m_data.job.kouji;
        s.gappi = m_data.job.gappi;
    }
    for (int r : names)
        s.names.insert(r, m_data.job.situmei[r]);
    for (int r : rooms)
        s.rooms.insert(r, m_data.job.rooms[r]);
    return s;
}

// Used only by undo and redo. It writes back exactly what the slice holds and leaves every other
// part of the job alone.
void Project::apply(const JobSlice& slice, Part part, int room) {
    if (slice.kouji)
        m_data.job.kouji = *slice.kouji;
    if (slice.gappi)
        m_data.job.gappi = *slice.gappi;
    for (auto it = slice.names.begin(); it != slice.names.end(); ++it)
        m_data.job.situmei[it.key()] = it.value();
    for (auto it = slice.rooms.begin(); it != slice.rooms.end(); ++it)
        m_data.job.rooms[it.key()] = it.value();
    // A step of a room's blocks takes the user back to that room: it becomes
    // the open one, its working copy the stored room.
    const bool revisit = part == Part::Room && room >= 0;
    // Making the step's room current and reloading its working copy means the sheet shows the room
    // that was undone, even if another room was open.
    if (revisit) {
        m_data.currentRoom = room;
        yobidasi(m_data);
    } else if (slice.rooms.contains(m_data.currentRoom)) {
        yobidasi(m_data);
    }
    emit changed(part, room);
    if (revisit)
        emit roomRevisited(room);
}

void Project::commit(const QString& what, const JobSlice& before, Part part, int room, int mergeId,
                     bool implicit) {
    // The after slice covers the same parts as before: the heading only if before captured it, and
    // the same name and room indices. That keeps the two comparable and lets apply restore them
    // one for one.
    JobSlice after = capture(before.kouji.has_value(), before.names.keys(), before.rooms.keys());
    // When nothing changed, no step is pushed and no changed signal is sent, for example on
    // retyping the same name.
    if (after == before)
        return;
    // Room steps with a room and no id of their own get kRoomStep, so that mergeWith can fold an
    // implicit take-in into them. A step with room -1 keeps -1 and is never merged.
    if (mergeId < 0 && part == Part::Room && room >= 0)
        mergeId = kRoomStep;
    auto* edit = new ProjectEdit(*this, what, before, std::move(after), part, room, mergeId);
    edit->m_implicit = implicit;
    m_undo.push(edit);
    emit changed(part, room);
}

void Project::startAfresh(bool modified) {
    // The drafts are dropped before the stack is cleared, and the clean state is set on the empty
    // stack. m_modifiedUnsaved is set before both signals so that listeners read the new
    // isModified.
    clearDrafts();
    m_undo.clear();
    m_undo.setClean();
    m_modifiedUnsaved = modified;
    emit changed(Part::Whole, -1);
    emit modifiedChanged(isModified());
}

// --- Whole project ----------------------------------------------------------

void Project::resetForTitleScreen(const QString& programDir) {
    ::resetForTitleScreen(m_data, programDir);
    startAfresh(false);
}

void Project::setCatalogue(const MaterialCatalogue& catalogue) {
    m_data.catalogue = catalogue;
    emit changed(Part::Catalogue, -1);
}

void Project::setProgramDir(const QString& folder) {
    m_data.programDir = folder;
    emit changed(Part::Catalogue, -1);
}

void Project::newProject() {
    resetProject(m_data);
    startAfresh(false);
}

void Project::replaceJob(JobContents job, const QString& path, std::shared_ptr<JobLock> lock,
                         bool modified) {
    m_data.job = std::move(job);
    // The project is bound only when a path was given. An import passes an empty path and stays
    // unbound.
    m_data.file = {!path.isEmpty(), path, std::move(lock)};
    startAfresh(modified);
}

void Project::restoreJob(JobContents job, const QString& path) {
    // There is no lock, and the project is always marked modified, since the recovered job is not
    // what the file holds.
    replaceJob(std::move(job), path, {}, true);
}

// --- Saving -------------------------------------------------------------------

void Project::clearUnnamedRooms() {
    // Collects the rooms with an empty name before clearing, so the before slice covers every room
    // the free function may empty.
    QList<int> unnamed;
    for (int r = 0; r < layout::kRooms; ++r)
        if (m_data.job.situmei[r].isEmpty())
            unnamed << r;
    const JobSlice before = capture(false, {}, unnamed);
    ::clearUnnamedRooms(m_data.job);
    // The room is -1, so undoing this step does not reopen any room. apply then reloads the
    // working copy only if the open room was among those cleared.
    commit(QStringLiteral("室名のない部屋の消去"), before, Part::Room, -1);
}

void Project::markSaved(const QString& path, std::shared_ptr<JobLock> lock) {
    // The File part is signalled only when the binding changes, either to a new path or from
    // unbound. An overwrite of the same file only updates the modified state.
    const bool rebound = m_data.file.jobFilePath != path || !m_data.file.hasJobFile;
    m_data.file = {true, path, std::move(lock)};
    m_undo.setClean();
    m_modifiedUnsaved = false;
    if (rebound)
        emit changed(Part::File, -1);
    emit modifiedChanged(isModified());
}

// --- Main sheet ----------------------------------------------------------------

void Project::setKouji(const QString& text) {
    const JobSlice before = capture(true, {}, {});
    // The setter stores through the same CellValue text constructor that enterPartial uses, and it
    // merges with earlier typing through kKoujiTyping.
    m_data.job.kouji = CellValue(text);
    commit(QStringLiteral("工事名の入力"), before, Part::Heading, -1, kKoujiTyping);
}

void Project::setGappi(const QString& text) {
    const JobSlice before = capture(true, {}, {});
    m_data.job.gappi = text;
    commit(QStringLiteral("積算年月日の入力"), before, Part::Heading, -1, kGappiTyping);
}

void Project::setRoomName(int room, const QString& typed) {
    // Entering a name drops that room's draft first, so the recovery copy does not apply the typed
    // text over what was stored.
    if (m_drafts.names.remove(room))
        emit draftChanged();
    const JobSlice before = capture(false, {room}, {});
    m_data.job.situmei[room] = roomNameAsStored(typed);
    commit(roomLabel(room) + QStringLiteral(" の室名の入力"), before, Part::RoomNames, room);
}

void Project::copyRoom(int from, int to, const QString& name) {
    // Only the target's name and stored room change, so only they are captured. If the target is
    // open, its working copy is reloaded before commit, which keeps it in step with the stored
    // room.
    const JobSlice before = capture(false, {to}, {to});
    ::copyRoom(m_data.job, from, to, name);
    if (to == m_data.currentRoom)
        yobidasi(m_data);
    commit(roomLabel(from) + QStringLiteral(" を") + roomLabel(to) + QStringLiteral(" へコピー"),
           before, Part::RoomNames, to);
}

void Project::moveRoom(int from, int to, const QString& name) {
    // A move changes both rooms, so both names and both stored rooms go into the slice. Undo
    // restores the two together.
    const JobSlice before = capture(false, {from, to}, {from, to});
    ::moveRoom(m_data.job, from, to, name);
    if (from == m_data.currentRoom || to == m_data.currentRoom)
        yobidasi(m_data);
    commit(roomLabel(from) + QStringLiteral(" を") + roomLabel(to) + QStringLiteral(" へ移動"),
           before, Part::RoomNames, to);
}

// Not an undo step. The working copy is loaded later, by openRoom.
void Project::selectRoom(int room) {
    m_data.currentRoom = room;
    emit changed(Part::Room, room);
}

// Tally results are derived from the job and are not on the undo stack. The mode is kept with them
// so they can be shown as run.
void Project::runTally(TallyMode mode) {
    m_data.tally.tallyMode = mode;
    zaisyukei(m_data.job, mode, m_data.tally.tallies);
    emit changed(Part::Tally, -1);
}

// --- The open room -------------------------------------------------------------

void Project::storeOpenRoom() { kakunou(m_data); }

void Project::openRoom() {
    // Any draft belonged to the room shown before, so the drafts go before the stored room is
    // loaded.
    clearDrafts();
    yobidasi(m_data);
}

void Project::blankZeroEntries() {
    RoomBuffer& b = m_data.roomBuffer;
    // Opening symbol boxes are skipped because they hold codes, not numbers. This only changes the
    // working copy and pushes no step.
    for (int i = 0; i < layout::kSheetFields; ++i)
        if (!layout::isOpeningSymbol(i) && numbers::value(b.sunpou[i]) == 0)
            b.sunpou[i] = CellValue();
}

void Project::enterRoomFields(const SheetFields& fields, const RemarkFields& remarks,
                              const QString& what) {
    const int r = m_data.currentRoom;
    // The before slice is captured before Keisan, since Keisan and storeOpenRoom change the stored
    // room that the step must restore.
    const JobSlice before = capture(false, {}, {r});
    Keisan(m_data.roomBuffer, fields, remarks);
    storeOpenRoom();
    // std::exchange empties the draft and returns the old value, so draftChanged is sent only when
    // there was a draft.
    if (std::exchange(m_drafts.room, std::nullopt))
        emit draftChanged(); // every box taken in
    // An empty `what` marks the step implicit, labelled with the room. commit gives it kRoomStep,
    // and it joins the step before it in this room.
    commit(what.isEmpty() ? roomLabel(r) + QStringLiteral(" の入力") : what, before, Part::Room, r,
           -1, what.isEmpty());
}

void Project::clearRoom() {
    const int r = m_data.currentRoom;
    const JobSlice before = capture(false, {}, {r});
    m_data.roomBuffer.clear();
    storeOpenRoom();
    commit(roomLabel(r) + QStringLiteral(" のクリア"), before, Part::Room, r);
}

void Project::stepRoom(int step) {
    clearDrafts();
    // nextNamedRoom picks the room. The working copy is then reloaded and the drafts of the room
    // left are dropped, without an undo step.
    m_data.currentRoom = nextNamedRoom(m_data.job, m_data.currentRoom, step);
    yobidasi(m_data);
    emit changed(Part::Room, m_data.currentRoom);
}

void Project::setPrintRoom(const QString& name, int number) {
    m_data.print.printRoomName = name;
    m_data.print.printRoomNumber = number;
    emit changed(Part::Print, -1);
}

void Project::enterPartial(int category, const QList<QString>& fields, const PartialTicks& ticks,
                           const QList<std::pair<int, QString>>& names, const QString& what) {
    const int r = m_data.currentRoom;
    // The steps run in this order: the entered values go into the partial boxes, then the names
    // into siagemei, then each tick into zougen as 1 or 0, then subkeisan. recoveryContents
    // repeats the same order for a draft, and recalculated reads those zougen flags back.
    const JobSlice before = capture(false, {}, {r});
    RoomBuffer& b = m_data.roomBuffer;
    for (int i = 0; i < fields.size(); ++i)
        b.sunpou[layout::partialField(category, i)] = CellValue(fields[i]);
    for (const auto& [index, name] : names)
        b.siagemei[index] = name;
    for (int row = 0; row < layout::kPartialRows; ++row)
        b.zougen[layout::flag(category, row)] = CellValue::number(ticks[row] ? 1 : 0);
    subkeisan(b, category, ticks);
    storeOpenRoom();
    if (std::exchange(m_drafts.partial, std::nullopt))
        emit draftChanged();
    commit(what, before, Part::Room, r);
}

bool Project::refuseFinish(const FinishButton& button) {
    const int r = m_data.currentRoom;
    // Captured before refusesFinish, which may empty the wainscot names in the working copy. When
    // it returns false, nothing is stored or committed.
    const JobSlice before = capture(false, {}, {r});
    if (!refusesFinish(m_data.roomBuffer, button))
        return false;
    storeOpenRoom();
    commit(QStringLiteral("腰壁の仕上材の消去"), before, Part::Room, r);
    return true;
}

void Project::applyPick(const PickRequest& request, const PickNames& names) {
    const int r = m_data.currentRoom;
    const JobSlice before = capture(false, {}, {r});
    ::applyPick(m_data, request, names);
    // The undo text names the category that the picked names belong to, and separates a pick for
    // the main finish from one for a partial sheet.
    commit(tally::categoryName(layout::nameCategory(request.nameBase)) +
               (request.pickMode == PickMode::Main ? QStringLiteral("の仕上材の選択")
                                                   : QStringLiteral("の部分仕上材の選択")),
           before, Part::Room, r);
}

void Project::setCatalogueNames(int category,
                                const std::array<QString, MaterialCatalogue::kSlots>& names) {
    // Not undoable, as setCatalogue is not. Writing the catalogue file is left to the caller.
    for (int i = 0; i < MaterialCatalogue::kSlots; ++i)
        m_data.catalogue.name(category, i) = names[i];
    emit changed(Part::Catalogue, -1);
}

void Project::setPrintOffsets(double x, double y) {
    m_data.print.printOffsetX = x;
    m_data.print.printOffsetY = y;
    emit changed(Part::Print, -1);
}

// --- Drafts ----------------------------------------------------------------------

void Project::setRoomDraft(const SheetFields& fields, const RemarkFields& remarks) {
    m_drafts.room = std::make_pair(fields, remarks);
    emit draftChanged();
}

void Project::setPartialDraft(int category, const QList<QString>& fields,
                              const PartialTicks& ticks) {
    m_drafts.partial = std::make_tuple(category, fields, ticks);
    emit draftChanged();
}

void Project::setNameDraft(int room, const QString& typed) {
    // There is one name draft per room, and the latest typing replaces the earlier one.
    m_drafts.names.insert(room, typed);
    emit draftChanged();
}

void Project::clearDrafts() {
    if (!hasDrafts())
        return;
    // Resetting to a default Drafts empties all three kinds at once. The hasDrafts guard above
    // keeps draftChanged from firing when there was nothing to clear.
    m_drafts = Drafts();
    emit draftChanged();
}

bool Project::hasDrafts() const {
    return m_drafts.room || m_drafts.partial || !m_drafts.names.isEmpty();
}

// Works on copies, so the project and its undo stack are not touched. The room and partial drafts
// are run through Keisan and subkeisan just as entering them would, then stored into the open
// room's record only.
JobContents Project::recoveryContents() const {
    JobContents job = m_data.job;
    for (auto it = m_drafts.names.begin(); it != m_drafts.names.end(); ++it)
        job.situmei[it.key()] = roomNameAsStored(it.value());
    // With only name drafts, the stored rooms are kept as the job has them and the working copy is
    // not stored.
    if (m_drafts.room || m_drafts.partial) {
        RoomBuffer b = m_data.roomBuffer;
        if (m_drafts.room)
            Keisan(b, m_drafts.room->first, m_drafts.room->second);
        if (m_drafts.partial) {
            const auto& [category, fields, ticks] = *m_drafts.partial;
            for (int i = 0; i < fields.size(); ++i)
                b.sunpou[layout::partialField(category, i)] = CellValue(fields[i]);
            for (int row = 0; row < layout::kPartialRows; ++row)
                b.zougen[layout::flag(category, row)] = CellValue::number(ticks[row] ? 1 : 0);
            subkeisan(b, category, ticks);
        }
        storeBuffer(b, job.rooms[m_data.currentRoom]);
    }
    return job;
}
