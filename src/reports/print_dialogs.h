#pragma once

#include "project/project_data.h"
#include "shell/form.h"

#include <array>

class Navigator;
class QCheckBox;
class QLineEdit;

// Offsets typed in millimetres: 56 twips to the millimetre, at most 40 mm across
// and 50 mm down. False (and both boxes emptied) when either is beyond.
bool takeOffsets(ProjectData& p, QLineEdit* across, QLineEdit* down);
// The offsets shown in millimetres, as plain decimals ("22", "10.7142857142857").
void showOffsets(const ProjectData& p, QLineEdit* across, QLineEdit* down);

// frmSyukei: which categories' tally sheets to print, and where on the page.
class TallyPrintDialog : public Form {
    Q_OBJECT
public:
    explicit TallyPrintDialog(Navigator& nav);
    void activate() override;
    void print(); // 印刷実行

private:
    Navigator& m_nav;
    QCheckBox* m_keis;
    QCheckBox* m_zen;
    std::array<QCheckBox*, 6> m_categories{};
    QLineEdit* m_yoko;
    QLineEdit* m_tate;
};

// frmInsatu: the data sheets of all named rooms, a range of rooms, or the room
// open on the room sheet.
class DataSheetDialog : public Form {
    Q_OBJECT
public:
    explicit DataSheetDialog(Navigator& nav);
    void activate() override;
    void print(); // 印刷実行

private:
    Navigator& m_nav;
    QLabel* m_count;
    QCheckBox* m_zentai;
    QLineEdit* m_hajime;
    QLineEdit* m_owari;
    QLabel* m_syubetu;
    QLineEdit* m_yoko;
    QLineEdit* m_tate;
    QLabel* m_kanr;
};
