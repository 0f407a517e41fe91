#pragma once

#include "breakdown_screen.h"
#include "document/project.h"
#include "project/project_data.h"
#include "widgets/form.h"

#include <array>

// frmGoukei: the tally of one category at a time, two columns of 15 rows.
class TallyScreen : public Form {
    Q_OBJECT
public:
    explicit TallyScreen(Project& project);
    void activate() override; // starts again at 床
    void zaiprint();          // shows the list of the category shown
    void step(int by);        // ＵＰ +1, ＤＯＷＮ -1, round the six categories

signals:
    void printOptionsRequested();
    void mainSheetRequested();
    // Double click or Enter on a material: which rooms make up its line.
    void breakdownRequested(const BreakdownRequest& request);

protected:
    bool keyDown(QWidget* control, int key) override;
    bool doubleClicked(QWidget* control) override;

private:
    // The line of box `control` (its name or its quantity) taken apart; false
    // for a box that is not a line's.
    bool requestBreakdown(QWidget* control);

    static constexpr int kRowsShown = 30; // two columns of 15

    const Project& m_project;
    const ProjectData& m_data; // read only: changes go through m_project
    QLabel* m_heading;         // lblGsiage: the category
    QLabel* m_setum;           // lblSetum: which rooms the tally ran over
    QLabel* m_tani;            // the unit of the category shown
    QLabel* m_overflow;        // red: names past the 30 rows of the category shown
    QLabel* m_nonFinite;       // red: rooms whose quantities overflow
    std::array<QLineEdit*, 2 * kRowsShown> m_grid{}; // txtGsia: name, quantity, name, ...
    std::array<int, layout::kCategories> m_counts{}; // entries of each list
    int m_shownCategory = 0;                         // 0..5
};
