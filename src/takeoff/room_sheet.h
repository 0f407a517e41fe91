#pragma once

#include "shell/form.h"

#include <array>

class Navigator;
struct FinishButton;

// frmInput, the data-entry sheet of one room. It always shows the working copy
// of the room currentRoom; every way out stores it first.
class RoomSheet : public Form {
    Q_OBJECT
public:
    explicit RoomSheet(Navigator& nav);
    void activate() override;

    void hyouji(); // draws the working copy
    void Cria();   // empties the working copy and the sheet
    void calculate(); // Keisan on what the boxes show

    void moveRoom(int step); // ＵＰ +1, ＤＯＷＮ -1
    void clearRoom();
    void printSheet();
    void leave();
    void finishButton(const FinishButton& button);

protected:
    bool keyDown(QWidget* control, int key) override;

private:
    void buildGrid();
    void buildFinishTable();
    void focusByFunctionKey(QWidget* control, int key);

    Navigator& m_nav;
    QLabel* m_lblkojmi;
    QLabel* m_lblSituf;
    QLabel* m_lblSitumi;
    QLabel* m_lblFail;
    std::array<QLineEdit*, 56> m_sun{};
    std::array<QLabel*, 96> m_men{};
    std::array<QLabel*, 6> m_labp{};
    std::array<QLabel*, 18> m_siag{};
    std::array<QLineEdit*, 3> m_bikou{};
    QPushButton* m_mae;
    QPushButton* m_ato;
};
