#pragma once

#include "document/project.h"

#include "catalogue/pick_request.h"
#include "partial/partial_calc.h"
#include "takeoff/finish_selection.h"
#include "widgets/form.h"

#include <array>

class QCheckBox;

// frmSub and frmSub2: the five partial finishes of one category of the open
// room. One class for both kinds: an area sheet (floor, wainscot, wall,
// ceiling: width and length per row) and a length sheet (baseboard, crown
// molding: a length per row).
class PartialSheet : public Form {
    Q_OBJECT
public:
    enum class Kind { Area, Length };
    PartialSheet(Project& project, Kind kind);

    // The sheet opened afresh for a category (from the room input sheet): the
    // check boxes take the stored flags. Shown again from the picker, it keeps them.
    void open(const PartialRequest& request);
    void activate() override;

    // dainyu and subkeisan: the boxes (and, with names, the rows' names as
    // shown) into the working copy, calculated with the check boxes as they
    // stand, and stored.
    void compute(bool entries = true, bool names = false);
    void display(); // subprint
    void pickRowNames(int row);
    void confirm(); // ＯＫ

signals:
    void pickRequested(const PickRequest& request);
    void roomSheetRequested();

protected:
    bool keyDown(QWidget* control, int key) override;

private:
    int category() const { return m_request.activeCategory; }
    QList<QString> shownEntries() const;
    PartialTicks shownTicks() const;
    void keepDraft(); // what is typed or ticked, for the recovery copy
    int fieldCount() const { return layout::partialFieldCount(category()); }
    // The field a 仕上 button tests: the width of an area row, the length of a length row.
    int testedField(int row) const { return m_kind == Kind::Area ? 2 * row : row; }

    Project& m_project;
    const ProjectData& m_data; // read only: changes go through m_project
    Kind m_kind;
    PartialRequest m_request;
    QLabel* m_labBusyo;   // the heading: which category
    QLabel* m_labbangou;  // the room number
    QLabel* m_lblsitu;    // the room name
    QLabel* m_labDuusitu; // the identical-room count
    QLabel* m_labzen;     // 全体面積 / 全体長さ: the whole area or length
    QLabel* m_labZenmen;  // 主体仕上面積: the main-finish quantity
    std::array<QLabel*, layout::kNameSlots> m_labSsia{};         // the main-finish names
    std::array<QCheckBox*, layout::kPartialRows> m_checks{};     // Checks: the row adds
    std::array<QLineEdit*, 2 * layout::kPartialRows> m_txtSub{}; // W and L (or L) of the rows
    std::array<QLabel*, layout::kPartialRows> m_labbai{};        // the room count of a row
    std::array<QLabel*, layout::kPartialRows> m_labSubm{};       // the amount of a row
    std::array<QLabel*, layout::kPartialRows * layout::kNameSlots> m_labSub{}; // row names
};
