#pragma once

#include "document/project.h"
#include "project/project_data.h"
#include "widgets/form.h"

class QScrollArea;

// frmSagyou: the data sheet of the open room drawn on the screen, reduced to
// fit above its two buttons.
class PreviewScreen : public Form {
    Q_OBJECT
public:
    explicit PreviewScreen(Project& project);
    void activate() override;

signals:
    void printRequested(); // プリントアウト: the print dialog for this room
    void roomSheetRequested();

private:
    Project& m_project;
    const ProjectData& m_data; // read only: changes go through m_project
    QScrollArea* m_scroll;
    QWidget* m_canvas;
};
