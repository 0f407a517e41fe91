/*
 * Creates each screen on first request and keeps it while the navigator lives, so a screen keeps
 * its controls between visits. Every show goes through handOver. A normal hand-over hides every
 * other screen. With keepOthers, used for the tally print options, the preview and the data-sheet
 * dialog, the visible screens stay shown but disabled. One partial sheet serves area categories
 * and another serves length categories. pickMode and returnScreen in the project data decide where
 * the picker and the data-sheet dialog return.
 */
#include "navigator.h"

#include "main_sheet.h"
#include "catalogue/picker_sheet.h"
#include "partial/partial_sheet.h"
#include "reports/preview_screen.h"
#include "reports/print_dialogs.h"
#include "reports/tally_screen.h"
#include "takeoff/room_sheet.h"
#include "title_screen.h"

Navigator::Navigator(ProjectData& project, Prompts& prompts)
    : m_project(project), m_prompts(prompts) {}

Navigator::~Navigator() = default;

// Screens not yet made are skipped, so the list only holds screens that exist.
QList<Form*> Navigator::screens() const {
    QList<Form*> out;
    for (Form* f : std::initializer_list<Form*>{m_title.get(), m_main.get(), m_room.get(),
                                                m_areaSheet.get(), m_lengthSheet.get(),
                                                m_picker.get(), m_tally.get(), m_tallyPrint.get(),
                                                m_dataSheetDialog.get(), m_preview.get()})
        if (f)
            out << f;
    return out;
}

void Navigator::handOver(Form* next, bool keepOthers) {
    // A screen opened over another (a dialog, the preview) leaves the one
    // beneath open but out of reach until it closes.
    for (Form* f : screens()) {
        if (f == next)
            continue;
        if (!keepOthers)
            f->hide();
        // Without keepOthers, every other screen is hidden and enabled. With keepOthers, a visible
        // screen such as the tally screen is disabled, while hidden screens are re-enabled for
        // later use.
        f->setEnabled(!keepOthers || !f->isVisible());
    }
    // The screen handed to may have been disabled under an earlier overlay, so it is enabled
    // before it is shown.
    next->setEnabled(true);
    next->showScreen();
}

void Navigator::showTitle() {
    if (!m_title)
        m_title = std::make_unique<TitleScreen>(*this);
    handOver(m_title.get());
}

void Navigator::showMainSheet() {
    if (!m_main)
        m_main = std::make_unique<MainSheet>(*this);
    handOver(m_main.get());
}

void Navigator::showRoomSheet() {
    if (!m_room)
        m_room = std::make_unique<RoomSheet>(*this);
    handOver(m_room.get());
}

void Navigator::showPicker() {
    if (!m_picker)
        m_picker = std::make_unique<PickerSheet>(*this);
    handOver(m_picker.get());
}

PartialSheet* Navigator::currentPartialSheet() {
    // The category type chooses between the two sheets, and each sheet is built with its Kind the
    // first time it is needed.
    auto& sheet = layout::isAreaCategory(m_project.activeCategory) ? m_areaSheet : m_lengthSheet;
    if (!sheet)
        sheet = std::make_unique<PartialSheet>(*this, layout::isAreaCategory(m_project.activeCategory)
                                                          ? PartialSheet::Kind::Area
                                                          : PartialSheet::Kind::Length);
    return sheet.get();
}

void Navigator::showPartialSheet() {
    PartialSheet* sheet = currentPartialSheet();
    // create() runs on every fresh opening. returnFromPicker() hands over without it, so the sheet
    // keeps what it held while the picker was open.
    sheet->create();
    handOver(sheet);
}

void Navigator::returnFromPicker() {
    // A pickMode of 0 means the picker was opened for a main finish; any other value returns to
    // the partial sheet.
    if (m_project.pickMode == 0)
        showRoomSheet();
    else
        handOver(currentPartialSheet());
}

void Navigator::showDataSheetPreview() {
    if (!m_preview)
        m_preview = std::make_unique<PreviewScreen>(*this);
    handOver(m_preview.get(), true);
}

void Navigator::showTallyScreen() {
    if (!m_tally)
        m_tally = std::make_unique<TallyScreen>(*this);
    handOver(m_tally.get());
}

void Navigator::showTallyPrintOptions() {
    if (!m_tallyPrint)
        m_tallyPrint = std::make_unique<TallyPrintDialog>(*this);
    handOver(m_tallyPrint.get(), true);
}

// This hand-over is a normal one, so the dialog is hidden and the tally screen is activated again,
// which starts it at 床.
void Navigator::closeTallyPrintOptions() { showTallyScreen(); }

void Navigator::showDataSheetDialog() {
    if (!m_dataSheetDialog)
        m_dataSheetDialog = std::make_unique<DataSheetDialog>(*this);
    // The preview is hidden first so that it is not left visible and disabled beneath the dialog.
    if (m_preview)
        m_preview->hide();
    handOver(m_dataSheetDialog.get(), true);
}

void Navigator::closeDataSheetDialog() {
    // A returnScreen of 2 leads back to the room sheet; any other value leads to the main sheet.
    if (m_project.returnScreen == 2)
        showRoomSheet();
    else
        showMainSheet();
}

void Navigator::endProgram() {
    // The screens are hidden rather than closed; finished is what ends the event loop.
    for (Form* f : screens())
        f->hide();
    emit finished();
}
