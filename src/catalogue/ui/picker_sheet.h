#pragma once

#include "document/project.h"

#include "catalogue/pick_request.h"
#include "project/file_io.h"
#include "widgets/form.h"

#include <array>

class Prompts;

// frmSiage: the 60 catalogue names of one category and three chosen slots. OK
// writes the chosen names into the open room; Register saves the category's
// names to the catalogue file.
class PickerSheet : public Form {
    Q_OBJECT
public:
    PickerSheet(Project& project, Prompts& prompts);
    // The picker for a request; shown, it starts from the request's names.
    void open(const PickRequest& request);
    void activate() override;

    void numberEntry(int slot);
    void takeSlot(int index); // a click on a slot number
    void clearChosen();
    void confirm();
    void registerNames();

    // How Register tells a drive that is not ready (tests put their own).
    void setDeviceProbe(DeviceProbe probe) { m_deviceProbe = probe; }

signals:
    // OK: the three chosen names for the request the picker was opened with.
    void picked(const PickRequest& request, const PickNames& names);

protected:
    bool keyDown(QWidget* control, int key) override;
    void clicked(QWidget* control) override;

private:
    void setChosen(int slot, const QString& name, const QString& number);

    Project& m_project;
    const ProjectData& m_data; // read only: changes go through m_project
    Prompts& m_prompts;
    PickRequest m_request;
    DeviceProbe m_deviceProbe = &deviceMissing;
    QLabel* m_labno;                                           // the room number
    QLabel* m_lblSitumei;                                      // the room name
    QLabel* m_lblBusyo;                                        // the heading: which category
    QLabel* m_lblBubn;                                         // 全体仕上, or which partial row
    std::array<QLabel*, MaterialCatalogue::kSlots> m_lblZai{}; // slot numbers, clickable
    std::array<QLineEdit*, MaterialCatalogue::kSlots> m_txtSia{}; // the catalogue names
    std::array<QLineEdit*, layout::kNameSlots> m_txtSiagin{};     // the chosen numbers
    std::array<QLabel*, layout::kNameSlots> m_lblZaimei{};        // the chosen names
    PickNames m_chosenNames;
};
