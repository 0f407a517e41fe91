#pragma once

#include "document/project.h"
#include "project/project_data.h"
#include "widgets/form.h"

class Prompts;

// frmMenu: resets the project on every activation; a click, Enter or Down loads
// the catalogue and goes on to the main sheet.
class TitleScreen : public Form {
    Q_OBJECT
public:
    TitleScreen(Project& project, Prompts& prompts);
    void activate() override;
    void hajime(); // start: load the catalogue and go on

signals:
    void mainSheetRequested();
    void endRequested(); // the close box

protected:
    bool keyDown(QWidget* control, int key) override;
    void clicked(QWidget* control) override;

private:
    Project& m_project;
    const ProjectData& m_data; // read only: changes go through m_project
    Prompts& m_prompts;
    QLabel* m_lblfail; // the folder the catalogue is read from
};
