#pragma once

#include "document/project.h"
#include "project/project_data.h"
#include "room_copy_dialog.h"
#include "widgets/form.h"

#include <algorithm>
#include <array>
#include <memory>

class HelpWindow;
class Prompts;
class QAction;
class QMenu;

// frmSitumei, the main sheet: project name, estimate date, the 60 room names,
// the File menu and the print and tally commands.
class MainSheet : public Form {
    Q_OBJECT
public:
    MainSheet(Project& project, Prompts& prompts);
    ~MainSheet() override;
    void activate() override; // the refresh
    // The red line while the recovery copy cannot be written; empty: gone.
    void setRecoveryTrouble(const QString& reason);

    void openRoom(int index);
    void startDataEntry();

signals:
    void roomSheetRequested(); // for currentRoom
    void titleRequested();
    void endRequested();
    void tallyScreenRequested(); // after the tally has run
    void dataSheetDialogRequested();
    void roomCopyRequested(const RoomCopyRequest& request); // from the room menu
    void drawingRequested();                                // 図面…: the drawing window
    // 見積: the price screen, and the priced bill printed, previewed or
    // written as a workbook.
    void priceScreenRequested();
    void estimatePrintRequested();
    void estimatePreviewRequested();
    void estimateWorkbookRequested();

protected:
    bool keyDown(QWidget* control, int key) override;
    // The menu key (as the window system sends it, a context-menu request
    // from the keyboard) and Shift+F10 on a room name: the room menu, not the
    // box's own editing menu, which the mouse still opens.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void clicked(QWidget* control) override;

private:
    // The room menu (部屋をコピー…, 部屋を移動…) of room i, at a point of the sheet.
    void showRoomMenu(int room, const QPoint& globalPos);

    void buildMenu();
    void addDesktopMenus(); // shortcuts, 表示 and ヘルプ
    void runTally(TallyMode mode);
    void showModified();   // " *" after the caption while the project is not saved
    void refresh();        // the boxes from the project
    void exportWorkbook(); // Excelに書き出し…
    bool gateOnJobFile();

    Project& m_project;
    const ProjectData& m_data; // read only: changes go through m_project
    Prompts& m_prompts;
    QLineEdit* m_kouji; // txtKouji, the project name
    QLineEdit* m_gappi; // txtGappi, the estimate date
    QLabel* m_lblFil;   // the job file's path
    QLabel* m_lblFnasi; // the red line that says why a room did not open
    QLabel* m_lblHozon; // the red line while the recovery copy cannot be written
    std::array<QLineEdit*, layout::kRooms> m_names{}; // txtSitu, the room names
    std::array<QLabel*, layout::kRooms> m_numbers{};
    QMenu* m_roomMenu;  // mnuRoom
    int m_menuRoom = 0; // the room the menu was opened for  // lblSituno, the room numbers
    std::unique_ptr<HelpWindow> m_help; // 使い方, made on first use
};
