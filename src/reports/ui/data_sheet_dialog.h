#pragma once

#include "document/project.h"
#include "project/project_data.h"
#include "reports/print_settings.h"
#include "widgets/form.h"

class Prompts;
class QCheckBox;
class QLineEdit;

// frmInsatu: the data sheets of all named rooms, a range of rooms, or the room
// open on the room sheet.
class DataSheetDialog : public Form {
    Q_OBJECT
public:
    DataSheetDialog(Project& project, Prompts& prompts);
    // What to print and where to return, for the next showing.
    void open(const DataSheetRequest& request) { m_request = request; }
    void activate() override;

protected:
    bool keyDown(QWidget* control, int key) override; // Esc: as 中止（戻る）

public:
    void print(); // 印刷実行

signals:
    void closed(ReturnTo returnScreen);

private:
    Project& m_project;
    const ProjectData& m_data; // read only: changes go through m_project
    Prompts& m_prompts;
    DataSheetRequest m_request;
    QLabel* m_count;     // lblInsatuh: how many rooms are named
    QCheckBox* m_zentai; // 全体: every named room
    QLineEdit* m_hajime; // the first room of the range
    QLineEdit* m_owari;  // the last room of the range
    QLabel* m_syubetu;   // what will be printed
    QLineEdit* m_yoko;   // offset across, mm
    QLineEdit* m_tate;   // offset down, mm
    QLabel* m_kanr;      // labkanr: 印刷が終了しました。 once printed
};
