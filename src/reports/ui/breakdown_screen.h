#pragma once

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
    explicit BreakdownScreen(const ProjectData& project);
    void open(const BreakdownRequest& request) { m_request = request; }
    void activate() override;
    void copyToClipboard(); // コピー

signals:
    void closed(); // back to the tally screen as it was

protected:
    bool keyDown(QWidget* control, int key) override;

private:
    const ProjectData& m_project;
    BreakdownRequest m_request;
    QLabel* m_lblZaimei;  // the category and the material
    QLabel* m_lblSyubetu; // which rooms the tally took
    QTableWidget* m_table;
    QLabel* m_lblGoukei; // the total
    QLabel* m_lblTani;   // its unit
};
