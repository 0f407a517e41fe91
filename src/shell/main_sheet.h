#pragma once

#include "form.h"

#include <array>

class Navigator;
class QAction;

// frmSitumei, the main sheet: project name, estimate date, the 60 room names,
// the File menu and the print and tally commands.
class MainSheet : public Form {
    Q_OBJECT
public:
    explicit MainSheet(Navigator& nav);
    void activate() override; // the refresh

    void openRoom(int index);
    void startDataEntry();

protected:
    bool keyDown(QWidget* control, int key) override;
    void clicked(QWidget* control) override;

private:
    void buildMenu();
    void runFileCommand(int next);
    void runTally(int mode);
    bool gateOnJobFile();

    Navigator& m_nav;
    QLineEdit* m_kouji;
    QLineEdit* m_gappi;
    QLabel* m_lblFil;
    QLabel* m_lblFnasi;
    std::array<QLineEdit*, 60> m_names{};
    std::array<QLabel*, 60> m_numbers{};
};
