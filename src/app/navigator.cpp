/*
 * Keeps every screen of the program and moves the user between them in answer to the screens'
 * signals. Each accessor makes its screen on first call, connects that screen's requests to this
 * class's show… slots, and returns the same object afterwards. The show… slots go through
 * handOver, which hides or disables the other screens; closeOver undoes a screen opened over
 * another. The picker and the partial sheets record their room in m_roomOfSheets, which the undo
 * handler in the constructor reads. The drawing window stands apart from the screens and types its
 * measurements into the room sheet's boxes.
 */
#include "navigator.h"

#include "catalogue/ui/picker_sheet.h"
#include "document/price_book.h"
#include "drawing/ui/drawing_window.h"
#include "estimate/ui/price_screen.h"
#include "estimate_commands.h"
#include "file_commands.h"
#include "main_sheet.h"
#include "partial/ui/partial_sheet.h"
#include "reports/ui/breakdown_screen.h"
#include "reports/ui/data_sheet_dialog.h"
#include "reports/ui/preview_screen.h"
#include "reports/ui/tally_print_dialog.h"
#include "reports/ui/tally_screen.h"
#include "room_copy_dialog.h"
#include "takeoff/ui/room_sheet.h"
#include "title_screen.h"
#include "widgets/prompts.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <utility>

Navigator::Navigator(Project& project, Prompts& prompts) : m_project(project), m_prompts(prompts) {
    // Undo or redo of a step of a room's takes the user to that room: from the
    // main sheet, or from a partial sheet or the picker of another room, the
    // room sheet opens on it.
    connect(&project, &Project::roomRevisited, this, [this](int room) {
        // Enabled is required too: a dialog opened over the main sheet leaves it visible but
        // disabled, and an undo then does not pull the user out of that dialog.
        const bool onMain = m_main && m_main->isVisible() && m_main->isEnabled();
        const bool onRoomScreen = (m_picker && m_picker->isVisible()) ||
                                  (m_areaSheet && m_areaSheet->isVisible()) ||
                                  (m_lengthSheet && m_lengthSheet->isVisible());
        // For example, on the picker for room 3 an undo in room 3 leaves the picker in place,
        // while an undo in room 5 opens the room sheet; its hand-over hides the picker or partial
        // sheet.
        if (onMain || (onRoomScreen && room != m_roomOfSheets))
            showRoomSheet();
    });
}

Navigator::~Navigator() = default;

// Lists only the screens made so far, in a fixed order. The drawing window is not among them, so
// hand-overs never hide or disable it.
QList<Form*> Navigator::screens() const {
    QList<Form*> out;
    for (Form* f : std::initializer_list<Form*>{
             m_title.get(), m_main.get(), m_room.get(), m_areaSheet.get(), m_lengthSheet.get(),
             m_picker.get(), m_tally.get(), m_tallyPrint.get(), m_dataSheetDialog.get(),
             m_preview.get(), m_roomCopy.get(), m_breakdown.get(), m_priceScreen.get()})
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
        // Without keepOthers every other screen is hidden but left enabled for its next showing.
        // With keepOthers the visible ones, such as the main sheet under the room copy dialog, are
        // disabled and the hidden ones are enabled.
        f->setEnabled(!keepOthers || !f->isVisible());
    }
    // The next screen may have been disabled by an earlier hand-over while it lay beneath another,
    // so it is enabled before it is shown.
    next->setEnabled(true);
    next->showScreen();
}

// ---- the screens, each made on first use with its requests connected --------

TitleScreen* Navigator::title() {
    // Made only on the first call, so the connections below are made once per screen; the other
    // accessors follow the same pattern.
    if (!m_title) {
        m_title = std::make_unique<TitleScreen>(m_project, m_prompts);
        connect(m_title.get(), &TitleScreen::mainSheetRequested, this, &Navigator::leaveTitle);
        connect(m_title.get(), &TitleScreen::endRequested, this, &Navigator::endProgram);
    }
    return m_title.get();
}

MainSheet* Navigator::mainSheet() {
    if (!m_main) {
        m_main = std::make_unique<MainSheet>(m_project, m_prompts);
        MainSheet* s = m_main.get();
        connect(s, &MainSheet::roomSheetRequested, this, &Navigator::showRoomSheet);
        connect(s, &MainSheet::titleRequested, this, &Navigator::showTitle);
        connect(s, &MainSheet::endRequested, this, &Navigator::endProgram);
        connect(s, &MainSheet::tallyScreenRequested, this, &Navigator::showTallyScreen);
        connect(s, &MainSheet::roomCopyRequested, this, &Navigator::showRoomCopyDialog);
        connect(s, &MainSheet::drawingRequested, this, &Navigator::showDrawing);
        connect(s, &MainSheet::priceScreenRequested, this, &Navigator::showPriceScreen);
        connect(s, &MainSheet::estimatePrintRequested, this, &Navigator::printEstimate);
        connect(s, &MainSheet::estimatePreviewRequested, this, &Navigator::previewEstimate);
        connect(s, &MainSheet::estimateWorkbookRequested, this, &Navigator::exportEstimate);
        connect(s, &MainSheet::dataSheetDialogRequested, this, [this] {
            // From the main sheet the dialog prints the chosen rooms and returns to the main sheet
            // when closed.
            showDataSheetDialog({PrintTarget::ChosenRooms, ReturnTo::MainSheet});
        });
    }
    return m_main.get();
}

RoomSheet* Navigator::roomSheet() {
    if (!m_room) {
        m_room = std::make_unique<RoomSheet>(m_project, m_prompts);
        RoomSheet* s = m_room.get();
        connect(s, &RoomSheet::pickRequested, this, &Navigator::showPicker);
        connect(s, &RoomSheet::partialSheetRequested, this, &Navigator::showPartialSheet);
        connect(s, &RoomSheet::jobFileWriteRequested, this,
                [this, s] { filecmd::writeJobFile(m_project, m_prompts, s, Prompts::kAppTitle); });
        connect(s, &RoomSheet::previewRequested, this, &Navigator::showDataSheetPreview);
        connect(s, &RoomSheet::mainSheetRequested, this, &Navigator::showMainSheet);
        connect(s, &RoomSheet::drawingRequested, this, &Navigator::showDrawing);
    }
    return m_room.get();
}

PartialSheet* Navigator::partialSheet(int category) {
    // Area categories share one sheet and all other categories share the other. The kind is fixed
    // when a sheet is made, so each sheet is only ever opened for categories of its own kind.
    const bool area = layout::isAreaCategory(category);
    auto& sheet = area ? m_areaSheet : m_lengthSheet;
    if (!sheet) {
        sheet = std::make_unique<PartialSheet>(m_project, area ? PartialSheet::Kind::Area
                                                               : PartialSheet::Kind::Length);
        connect(sheet.get(), &PartialSheet::pickRequested, this, &Navigator::showPicker);
        connect(sheet.get(), &PartialSheet::roomSheetRequested, this, &Navigator::showRoomSheet);
    }
    return sheet.get();
}

PickerSheet* Navigator::picker() {
    if (!m_picker) {
        m_picker = std::make_unique<PickerSheet>(m_project, m_prompts);
        connect(m_picker.get(), &PickerSheet::picked, this, &Navigator::takePick);
    }
    return m_picker.get();
}

TallyScreen* Navigator::tallyScreen() {
    if (!m_tally) {
        m_tally = std::make_unique<TallyScreen>(m_project);
        connect(m_tally.get(), &TallyScreen::printOptionsRequested, this,
                &Navigator::showTallyPrintOptions);
        connect(m_tally.get(), &TallyScreen::mainSheetRequested, this, &Navigator::showMainSheet);
        connect(m_tally.get(), &TallyScreen::breakdownRequested, this, &Navigator::showBreakdown);
    }
    return m_tally.get();
}

TallyPrintDialog* Navigator::tallyPrintDialog() {
    if (!m_tallyPrint) {
        m_tallyPrint = std::make_unique<TallyPrintDialog>(m_project, m_prompts);
        // Back to the tally screen, at 床.
        connect(m_tallyPrint.get(), &TallyPrintDialog::closed, this, &Navigator::showTallyScreen);
    }
    return m_tallyPrint.get();
}

DataSheetDialog* Navigator::dataSheetDialog() {
    if (!m_dataSheetDialog) {
        m_dataSheetDialog = std::make_unique<DataSheetDialog>(m_project, m_prompts);
        connect(m_dataSheetDialog.get(), &DataSheetDialog::closed, this, [this](ReturnTo to) {
            // The request given to open() decides the return: RoomSheet when the dialog came from
            // the preview, the main sheet otherwise.
            if (to == ReturnTo::RoomSheet)
                showRoomSheet();
            else
                showMainSheet();
        });
    }
    return m_dataSheetDialog.get();
}

PreviewScreen* Navigator::preview() {
    if (!m_preview) {
        m_preview = std::make_unique<PreviewScreen>(m_project);
        connect(m_preview.get(), &PreviewScreen::printRequested, this, [this] {
            // Printing from the preview prints the open room and comes back to the room sheet;
            // showDataSheetDialog hides the preview first.
            showDataSheetDialog({PrintTarget::OpenRoom, ReturnTo::RoomSheet});
        });
        connect(m_preview.get(), &PreviewScreen::roomSheetRequested, this,
                &Navigator::showRoomSheet);
    }
    return m_preview.get();
}

RoomCopyDialog* Navigator::roomCopyDialog() {
    if (!m_roomCopy) {
        m_roomCopy = std::make_unique<RoomCopyDialog>(m_project, m_prompts);
        connect(m_roomCopy.get(), &RoomCopyDialog::closed, this, &Navigator::showMainSheet);
    }
    return m_roomCopy.get();
}

BreakdownScreen* Navigator::breakdown() {
    if (!m_breakdown) {
        m_breakdown = std::make_unique<BreakdownScreen>(m_project);
        connect(m_breakdown.get(), &BreakdownScreen::closed, this,
                [this] { closeOver(m_breakdown.get()); });
    }
    return m_breakdown.get();
}

PriceBook& Navigator::priceBook() {
    if (!m_priceBook)
        m_priceBook = std::make_unique<PriceBook>(m_project);
    return *m_priceBook;
}

PriceScreen* Navigator::priceScreen() {
    if (!m_priceScreen) {
        m_priceScreen = std::make_unique<PriceScreen>(m_project, priceBook(), m_prompts);
        connect(m_priceScreen.get(), &PriceScreen::closed, this,
                [this] { closeOver(m_priceScreen.get()); });
    }
    return m_priceScreen.get();
}

// ---- the hand-overs ---------------------------------------------------------

void Navigator::start() {
    showTitle();
    // The zero-delay timer runs hajime only after start() returns and the event loop is running,
    // when the title screen is already shown.
    if (!m_startupFile.isEmpty())
        QTimer::singleShot(0, title(), &TitleScreen::hajime);
}

void Navigator::showTitle() { handOver(title()); }

void Navigator::leaveTitle() {
    // A copy taken back from recovery wins over the startup file. std::exchange empties
    // m_startupFile, so the file is opened at most once even if the title screen is left again.
    if (!offerRecovery() && !m_startupFile.isEmpty())
        filecmd::openPath(m_project, m_prompts, title(), std::exchange(m_startupFile, QString()));
    showMainSheet();
}

bool Navigator::offerRecovery() {
    // Without a store, or with no copy left behind, there is nothing to offer.
    if (!m_recovery)
        return false;
    const auto left = m_recovery->takeLeftCopy();
    if (!left)
        return false;
    JobContents contents;
    // A copy that cannot be read is discarded without asking, and the startup file is opened as
    // usual.
    if (!m_recovery->read(*left, contents)) {
        m_recovery->discard(*left);
        return false;
    }
    // Which work it is: the project's name, its job file and when it was kept.
    const QString name = contents.kouji.toText().trimmed();
    const QString question =
        QStringLiteral("前回は正常に終了しませんでした。作業中のデータを復元しますか？\n\n") +
        QStringLiteral("工事名：") + (name.isEmpty() ? QStringLiteral("（なし）") : name) +
        QStringLiteral("\nジョブファイル：") +
        (left->jobFilePath.isEmpty() ? QStringLiteral("（保存されていません）")
                                     : QDir::toNativeSeparators(left->jobFilePath)) +
        QStringLiteral("\n一時保存の時刻：") +
        QFileInfo(left->copyPath).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    // On yes, the work is restored together with the job file path kept with the copy, and the
    // copy is discarded. The startup file is dropped so it does not replace the restored work.
    // recovered lets the program have the recovery keeper write a fresh copy.
    if (m_prompts.message(title(), question, Prompts::kAppTitle, Prompts::Buttons::YesNo)) {
        m_project.restoreJob(std::move(contents), left->jobFilePath);
        m_recovery->discard(*left);
        m_startupFile.clear();
        emit recovered();
        return true;
    }
    // いいえ: the copy is kept once more, out of the way, and the user told where.
    const QString kept = m_recovery->keep(*left);
    m_prompts.message(title(),
                      kept.isEmpty() ? QStringLiteral("作業中のデータを残せませんでした。")
                                     : QStringLiteral("作業中のデータは次の場所に残しました。\n") +
                                           QDir::toNativeSeparators(kept),
                      Prompts::kAppTitle);
    return false;
}

void Navigator::showMainSheet() { handOver(mainSheet()); }

void Navigator::showRoomSheet() {
    handOver(roomSheet());
    if (m_drawing && m_drawing->isVisible()) // another project opened since: its measurements
        m_drawing->syncWithProject();
}

void Navigator::showPicker(const PickRequest& request) {
    // Recorded when the picker or a partial sheet opens, so that undo in another room can take the
    // user off these sheets.
    m_roomOfSheets = m_project.data().currentRoom;
    // Loaded with the request before the hand-over shows it, so the picker appears already filled.
    picker()->open(request);
    handOver(picker());
}

void Navigator::showPartialSheet(const PartialRequest& request) {
    m_roomOfSheets = m_project.data().currentRoom;
    PartialSheet* sheet = partialSheet(request.activeCategory);
    sheet->open(request);
    handOver(sheet);
}

void Navigator::takePick(const PickRequest& request, const PickNames& names) {
    m_project.applyPick(request, names);
    // The main finish goes back to the room sheet. Other modes return to the sheet already made
    // for the request's category, which is not opened again.
    if (request.pickMode == PickMode::Main)
        showRoomSheet();
    else
        handOver(partialSheet(request.activeCategory));
}

// keepOthers leaves the room sheet visible but disabled under the preview.
void Navigator::showDataSheetPreview() { handOver(preview(), true); }

void Navigator::showTallyScreen() { handOver(tallyScreen()); }

void Navigator::showTallyPrintOptions() { handOver(tallyPrintDialog(), true); }

void Navigator::showDataSheetDialog(const DataSheetRequest& request) {
    // The dialog takes the preview's place, while the sheet beneath the preview stays visible and
    // disabled until the dialog closes.
    if (m_preview)
        m_preview->hide();
    dataSheetDialog()->open(request);
    handOver(dataSheetDialog(), true);
}

void Navigator::showRoomCopyDialog(const RoomCopyRequest& request) {
    roomCopyDialog()->open(request);
    handOver(roomCopyDialog(), true);
}

void Navigator::showBreakdown(const BreakdownRequest& request) {
    breakdown()->open(request);
    handOver(breakdown(), true);
}

void Navigator::showPriceScreen() { handOver(priceScreen(), true); }

void Navigator::printEstimate() {
    estimatecmd::print(m_project, priceBook(), m_prompts, mainSheet());
}

void Navigator::previewEstimate() {
    estimatecmd::preview(m_project, priceBook(), m_prompts, mainSheet());
}

void Navigator::exportEstimate() {
    estimatecmd::exportWorkbook(m_project, priceBook(), m_prompts, mainSheet());
}

void Navigator::closeOver(Form* over) {
    // Every screen still visible after the hide is the one that was beneath, for example the tally
    // screen under the breakdown. It is re-enabled, raised and activated; screens hidden by
    // earlier hand-overs stay hidden.
    over->hide();
    for (Form* f : screens())
        if (f->isVisible()) {
            f->setEnabled(true);
            f->raise();
            f->activateWindow();
        }
}

void Navigator::showRecoveryTrouble(const QString& reason) {
    mainSheet()->setRecoveryTrouble(reason);
}

void Navigator::endProgram() {
    // Screens are hidden rather than closed; finished is what ends the program.
    for (Form* f : screens())
        f->hide();
    if (m_drawing)
        m_drawing->hide();
    emit finished();
}

// ---- the drawing window -----------------------------------------------------

namespace {

// The number n of the room sheet's box txtSun(n) that holds the focus, or -1.
int boxNumber(const QWidget* w) {
    // The number between the parentheses is read: "txtSun(12)" gives mid(7, 2) = "12", so 12. A
    // null widget, another name, or an empty or non-numeric number such as "txtSun()" gives -1.
    const QString name = w ? w->objectName() : QString();
    if (!name.startsWith(QLatin1String("txtSun(")) || !name.endsWith(QLatin1Char(')')))
        return -1;
    bool ok = false;
    const int n = name.mid(7, name.size() - 8).toInt(&ok);
    return ok ? n : -1;
}

// Types a text into a box and presses Enter, as the user would: the sheet
// calculates and moves on.
void typeAndEnter(QLineEdit* box, const QString& text) {
    // The box takes the focus first, and the key press and release go straight to it, so the
    // sheet's own Enter handling calculates and moves on as it does for typing.
    Form::focusField(box);
    box->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &release);
}

} // namespace

DrawingWindow* Navigator::drawingWindow() {
    if (!m_drawing) {
        // The window is given the project's data, and showDrawing syncs it with the project before
        // each showing.
        m_drawing = std::make_unique<DrawingWindow>(m_project.data());
        connect(m_drawing.get(), &DrawingWindow::transferRequested, this,
                [this](const drawing::Transfer& t) { m_drawing->transferred(typeMeasurement(t)); });
        connect(m_drawing.get(), &DrawingWindow::measurementActivated, this,
                &Navigator::showMeasured);
    }
    return m_drawing.get();
}

void Navigator::showDrawing() {
    DrawingWindow* w = drawingWindow();
    w->syncWithProject();
    // Placed 8 pixels right of the room sheet's frame only when the window is hidden and the room
    // sheet is shown; otherwise it keeps its place.
    if (!w->isVisible() && m_room && m_room->isVisible()) // beside the room sheet
        w->move(m_room->frameGeometry().topRight() + QPoint(8, 0));
    w->show();
    w->raise();
    w->activateWindow();
}

QList<drawing::Target> Navigator::typeMeasurement(const drawing::Transfer& t) {
    RoomSheet* sheet = m_room.get();
    // Nothing is typed while the room sheet is hidden or disabled under another screen.
    if (!sheet || !sheet->isVisible() || !sheet->isEnabled())
        return {};
    int box = boxNumber(sheet->focusWidget());
    QList<int> boxes;
    if (t.kind == drawing::TransferKind::WidthDepth) {
        // 間口 and 奥行 of the main room, or of the sub-room whose box has the focus.
        using namespace layout;
        // For example, with the focus on sub1Field(1), box becomes sub1Field(0) and the values go
        // to sub1Field(0) and the box after it. No focus, or focus outside both sub-rooms, fills
        // kMainWidth and the box after it. kLowerCeilingField counts as sub-room 2.
        const bool sub1 = box == sub1Field(0) || box == sub1Field(1);
        const bool sub2 = box == sub2Field(0) || box == sub2Field(1) || box == kLowerCeilingField;
        box = sub1 ? sub1Field(0) : sub2 ? sub2Field(0) : kMainWidth;
        boxes = {box, box + 1};
    } else if (box >= 0 && !layout::isOpeningSymbol(box)) {
        boxes = {box};
    }
    QList<drawing::Target> targets;
    // Pairs boxes with texts up to the shorter of the two lists and stops at the first box not
    // found, so targets holds exactly the boxes typed into, in order. values.value(i) gives a
    // default value when values is shorter.
    for (qsizetype i = 0; i < boxes.size() && i < t.texts.size(); ++i) {
        auto* edit =
            sheet->findChild<QLineEdit*>(Form::indexed(QStringLiteral("txtSun"), boxes[i]));
        if (!edit)
            break;
        typeAndEnter(edit, t.texts[i]);
        targets << drawing::Target{m_project.data().currentRoom, boxes[i], t.values.value(i)};
    }
    return targets;
}

void Navigator::showMeasured(int room, int box) {
    const bool fromRoom = m_room && m_room->isVisible() && m_room->isEnabled();
    const bool fromMain = m_main && m_main->isVisible() && m_main->isEnabled();
    if (!fromRoom && !fromMain)
        return; // another screen is in use: it is not left for a click on the drawing
    // When the room sheet already shows that room, only the focus moves. Otherwise, for example a
    // click on a measurement of room 2 from the main sheet, room 2 is selected and the room sheet
    // is shown.
    if (!fromRoom || room != m_project.data().currentRoom) {
        if (fromRoom) // as ＵＰ／ＤＯＷＮ: what was typed is calculated and stored first
            m_room->calculate();
        m_project.selectRoom(room);
        showRoomSheet();
    }
    // A box that is not found leaves the focus where it was, but the room sheet is still raised.
    if (auto* edit = m_room->findChild<QLineEdit*>(Form::indexed(QStringLiteral("txtSun"), box)))
        Form::focusField(edit);
    m_room->raise();
    m_room->activateWindow();
}
