#pragma once

#include "catalogue/pick_request.h"
#include "document/project.h"
#include "project/project_data.h"
#include "takeoff/finish_selection.h"
#include "widgets/form.h"

#include <array>

class Prompts;

// frmInput, the data-entry sheet of one room. It always shows the working copy
// of the room currentRoom; every way out stores it first.
class RoomSheet : public Form {
    Q_OBJECT
public:
    RoomSheet(Project& project, Prompts& prompts);
    void activate() override;

    void hyouji(); // draws the working copy
    void Cria();   // empties the sheet's boxes and labels
    // Keisan on what the boxes show, stored as the step `what` (by default
    // "部屋 n の入力").
    void calculate(const QString& what = QString());

    void moveRoom(int step); // ＵＰ +1, ＤＯＷＮ -1
    void clearRoom();
    void printSheet();
    void leave();
    void finishButton(const FinishButton& button);

signals:
    void pickRequested(const PickRequest& request);
    void partialSheetRequested(const PartialRequest& request);
    // The print button: the job file is written before the preview shows.
    void jobFileWriteRequested();
    void previewRequested(); // the data sheet of the open room, over this sheet
    void mainSheetRequested();
    // 「図面」 (F7): the drawing window beside this sheet.
    void drawingRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool keyDown(QWidget* control, int key) override;

private:
    void showRoom(); // the open room's heading and working copy
    SheetFields shownFields() const;
    RemarkFields shownRemarks() const;
    void keepDraft(); // what is typed, for the recovery copy
    // A box holding a sum that does not work out keeps the sheet from being
    // left (its entry would be lost): the box gets the focus, true.
    bool stopsAtABadSum();
    void buildGrid();
    void buildFinishTable();
    void focusByFunctionKey(QWidget* control, int key);

    Project& m_project;
    const ProjectData& m_data; // read only: changes go through m_project
    Prompts& m_prompts;
    QLabel* m_lblkojmi;                                  // the project name
    QLabel* m_lblSituf;                                  // the room number
    QLabel* m_lblSitumi;                                 // the room name
    QLabel* m_lblFail;                                   // the job file's path
    std::array<QLineEdit*, layout::kSheetBoxes> m_sun{}; // txtSun, the entered values
    std::array<QLabel*, layout::kResultLabels> m_men{};  // lblmen, the quantities
    std::array<QLabel*, layout::kCategories> m_labp{};   // labp, the ● of partial finishes
    std::array<QLabel*, layout::kMainNames> m_siag{};    // lblSiag, the main-finish names
    std::array<QLineEdit*, layout::kBikou> m_bikou{};    // txtBikou, the remarks
    QPushButton* m_mae;                                  // cmdMae, ＵＰ (the room before)
    QPushButton* m_ato;                                  // cmdAto, ＤＯＷＮ (the room after)
};
