#pragma once

#include "document/project.h"
#include "project/project_data.h"
#include "widgets/form.h"

#include <array>

class Prompts;
class QCheckBox;
class QLineEdit;

// frmSyukei: which categories' tally sheets to print, and where on the page.
class TallyPrintDialog : public Form {
    Q_OBJECT
public:
    TallyPrintDialog(Project& project, Prompts& prompts);
    void activate() override;

protected:
    bool keyDown(QWidget* control, int key) override; // Esc: as 中止（戻る）

public:
    void print(); // 印刷実行

signals:
    void closed(); // back to the tally screen

private:
    Project& m_project;
    const ProjectData& m_data; // read only: changes go through m_project
    Prompts& m_prompts;
    QCheckBox* m_keis; // 罫線のページ全体印刷: rules down the whole page
    QCheckBox* m_zen;  // 全体: every category
    std::array<QCheckBox*, layout::kCategories> m_categories{};
    QLineEdit* m_yoko; // offset across, mm
    QLineEdit* m_tate; // offset down, mm
};
