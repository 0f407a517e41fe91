#pragma once

#include "catalogue/pick_request.h"
#include "document/project.h"
#include "project/project_data.h"
#include "project/recovery.h"
#include "reports/print_settings.h"
#include "takeoff/finish_selection.h"

#include <QObject>

#include <memory>

class Form;
class Prompts;
class TitleScreen;
class MainSheet;
class RoomSheet;
class PartialSheet;
class PickerSheet;
class TallyScreen;
class TallyPrintDialog;
class DataSheetDialog;
class PreviewScreen;
class RoomCopyDialog;
class BreakdownScreen;
class DrawingWindow;
class PriceBook;
class PriceScreen;
namespace drawing {
struct Transfer;
struct Target;
} // namespace drawing
struct RoomCopyRequest;
struct BreakdownRequest;

// Owns the screens and performs every hand-over between them. Screens only say
// what the user asked for (their signals); the navigator shows the screen
// handed to (which activates it) and hides the one left. Exactly one screen is
// visible at a time, except where a screen opens over another.
class Navigator : public QObject {
    Q_OBJECT
public:
    Navigator(Project& project, Prompts& prompts);
    ~Navigator() override;

    // Shows the title screen; with a job file given at start it goes on at
    // once, as a click on the title screen would.
    void start();

    // Where copies left by a program that ended abnormally are looked for when
    // the title screen is left; none by default.
    void setRecoveryStore(RecoveryStore* store) { m_recovery = store; }
    // A job file to open when the title screen is left (given on the command line).
    void setStartupFile(const QString& path) { m_startupFile = path; }
    // The recovery copy cannot be written (the reason), or can again (empty):
    // said on the main sheet in red while it lasts.
    void showRecoveryTrouble(const QString& reason);

    // Every screen made so far, for tests and checks.
    QList<Form*> screens() const;

signals:
    void finished();  // the program ends
    void recovered(); // a project was taken back from a recovery copy

private:
    void handOver(Form* next, bool keepOthers = false);

    void showTitle();
    // From the title screen, with the catalogue loaded: a left recovery copy is
    // offered, or the job file given at start opened, then the main sheet.
    void leaveTitle();
    bool offerRecovery();
    void showMainSheet();
    void showRoomSheet(); // the room currentRoom
    void showPicker(const PickRequest& request);
    void showPartialSheet(const PartialRequest& request);
    // The picker's OK: the names go into the room, then back to the room sheet
    // (main finish) or to the partial sheet it was opened from, which keeps its
    // check boxes.
    void takePick(const PickRequest& request, const PickNames& names);
    void showDataSheetPreview();  // over the room sheet, which stays open
    void showTallyScreen();       // after the tally has run
    void showTallyPrintOptions(); // over the tally screen
    // Over the main sheet or (from the preview) over the room sheet, which stay
    // open; closing it returns to returnScreen.
    void showDataSheetDialog(const DataSheetRequest& request);
    void endProgram(); // every screen closes at once
    // Over the main sheet: the target of a room copy or move.
    void showRoomCopyDialog(const RoomCopyRequest& request);
    // Over the tally screen: the rooms of one line; closed, the tally screen is
    // as it was.
    void showBreakdown(const BreakdownRequest& request);
    // Closes a screen shown over another; the one beneath is in reach again,
    // as it was.
    void closeOver(Form* over);

    TitleScreen* title();
    MainSheet* mainSheet();
    RoomSheet* roomSheet();
    PartialSheet* partialSheet(int category);
    PickerSheet* picker();
    TallyScreen* tallyScreen();
    TallyPrintDialog* tallyPrintDialog();
    DataSheetDialog* dataSheetDialog();
    PreviewScreen* preview();
    RoomCopyDialog* roomCopyDialog();
    BreakdownScreen* breakdown();

    // 見積: the price list of the open job and the screen that keeps it (over
    // the main sheet); the priced bill printed, previewed, written as a workbook.
    PriceBook& priceBook();
    PriceScreen* priceScreen();
    void showPriceScreen();
    void printEstimate();
    void previewEstimate();
    void exportEstimate();

    // The drawing window beside the room sheet: a measured value is typed into
    // the room sheet's focused box and entered, as the user would; a
    // measurement clicked on the drawing brings up the room and box it filled.
    DrawingWindow* drawingWindow();
    void showDrawing();
    QList<drawing::Target> typeMeasurement(const drawing::Transfer& transfer);
    void showMeasured(int room, int box);

    Project& m_project;
    Prompts& m_prompts;
    RecoveryStore* m_recovery = nullptr;
    QString m_startupFile;
    int m_roomOfSheets = -1; // the room the partial sheets and the picker work on
    std::unique_ptr<TitleScreen> m_title;
    std::unique_ptr<MainSheet> m_main;
    std::unique_ptr<RoomSheet> m_room;
    std::unique_ptr<PartialSheet> m_areaSheet;
    std::unique_ptr<PartialSheet> m_lengthSheet;
    std::unique_ptr<PickerSheet> m_picker;
    std::unique_ptr<TallyScreen> m_tally;
    std::unique_ptr<TallyPrintDialog> m_tallyPrint;
    std::unique_ptr<DataSheetDialog> m_dataSheetDialog;
    std::unique_ptr<PreviewScreen> m_preview;
    std::unique_ptr<RoomCopyDialog> m_roomCopy;
    std::unique_ptr<BreakdownScreen> m_breakdown;
    std::unique_ptr<DrawingWindow> m_drawing;
    std::unique_ptr<PriceBook> m_priceBook;
    std::unique_ptr<PriceScreen> m_priceScreen;
};
