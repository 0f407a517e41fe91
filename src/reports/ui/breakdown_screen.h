#pragma once

#include "document/project.h"
#include "project/project_data.h"
#include "widgets/form.h"

class QTableWidget;

// What the tally screen asks to see taken apart: one material of a category,
// in the tally's mode.
struct BreakdownRequest {
    int category = 0;
    QString name;
};

// frmUchiwake: which rooms make up a line of the tally. Read-only: every
// contributing room with its amount, main finish or partial row named, and the
// total, equal to the line; the list copies to the clipboard as tab-separated
// text.
class BreakdownScreen : public Form {
    Q_OBJECT
public:
    explicit BreakdownScreen(Project& project);
    void open(const BreakdownRequest& request) { m_request = request; }
    void activate() override;
    void copyToClipboard(); // コピー

signals:
    void closed(); // back to the tally screen as it was

protected:
    bool keyDown(QWidget* control, int key) override;

private:
    const Project& m_project;
    const ProjectData& m_data; // read only: changes go through m_project
    BreakdownRequest m_request;
    QLabel* m_lblZaimei;  // the category and the material
    QLabel* m_lblSyubetu; // which rooms the tally took
    QTableWidget* m_table;
    QLabel* m_lblGoukei; // the total
    QLabel* m_lblTani;   // its unit
};
