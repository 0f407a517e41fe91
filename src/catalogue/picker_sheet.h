#pragma once

#include "shell/form.h"

#include <array>

class Navigator;

// frmSiage: the 60 catalogue names of one category and three chosen slots. OK
// writes the chosen names into the open room; Register saves the category's
// names to the catalogue file.
class PickerSheet : public Form {
    Q_OBJECT
public:
    explicit PickerSheet(Navigator& nav);
    void activate() override;

    void numberEntry(int slot);
    void takeSlot(int index); // a click on a slot number
    void clearChosen();
    void confirm();
    void registerNames();

protected:
    bool keyDown(QWidget* control, int key) override;
    void clicked(QWidget* control) override;

private:
    void setChosen(int slot, const QString& name, const QString& number);

    Navigator& m_nav;
    QLabel* m_labno;
    QLabel* m_lblSitumei;
    QLabel* m_lblBusyo;
    QLabel* m_lblBubn;
    std::array<QLabel*, 60> m_lblZai{};
    std::array<QLineEdit*, 60> m_txtSia{};
    std::array<QLineEdit*, 3> m_txtSiagin{};
    std::array<QLabel*, 3> m_lblZaimei{};
    std::array<QString, 3> m_chosenNames;
};
