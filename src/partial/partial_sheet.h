#pragma once

#include "partial_calc.h"
#include "shell/form.h"

#include <array>

class Navigator;
class QCheckBox;

// frmSub and frmSub2: the five partial finishes of one category of the open
// room. One class for both kinds: an area sheet (floor, wainscot, wall,
// ceiling: width and length per row) and a length sheet (baseboard, crown
// molding: a length per row).
class PartialSheet : public Form {
    Q_OBJECT
public:
    enum class Kind { Area, Length };
    PartialSheet(Navigator& nav, Kind kind);

    // The sheet made afresh (from the room input sheet): the check boxes take
    // the stored flags. Shown again from the picker, it keeps them.
    void create();
    void activate() override;

    void storeEntries();
    void storeNames();
    void compute(); // subkeisan with the check boxes as they stand
    void display(); // subprint
    void pickRowNames(int row);
    void confirm(); // ＯＫ

protected:
    bool keyDown(QWidget* control, int key) override;

private:
    int category() const;
    int fieldCount() const { return m_kind == Kind::Area ? 10 : 5; }
    // The field a 仕上 button tests: the width of an area row, the length of a length row.
    int testedField(int row) const { return m_kind == Kind::Area ? 2 * row : row; }

    Navigator& m_nav;
    Kind m_kind;
    QLabel* m_labBusyo;
    QLabel* m_labbangou;
    QLabel* m_lblsitu;
    QLabel* m_labDuusitu;
    QLabel* m_labzen;
    QLabel* m_labZenmen;
    std::array<QLabel*, 3> m_labSsia{};
    std::array<QCheckBox*, 5> m_checks{};
    std::array<QLineEdit*, 10> m_txtSub{};
    std::array<QLabel*, 5> m_labbai{};
    std::array<QLabel*, 5> m_labSubm{};
    std::array<QLabel*, 15> m_labSub{};
};
