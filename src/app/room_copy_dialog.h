#pragma once

#include "document/project.h"
#include "project/project_data.h"
#include "widgets/form.h"

class Prompts;
class QLineEdit;

// What the room menu of the main sheet asks for: room `source` copied, or
// moved, to a room the user chooses.
struct RoomCopyRequest {
    int source = 0; // 0..59
    bool move = false;
};

// frmHeyaCopy: asks for the target room of a copy or a move, shows what the
// target holds now, and proposes the name the target gets.
class RoomCopyDialog : public Form {
    Q_OBJECT
public:
    RoomCopyDialog(Project& project, Prompts& prompts);
    void open(const RoomCopyRequest& request);
    void activate() override;
    void confirm(); // ＯＫ

signals:
    void closed(); // done or cancelled: back to the main sheet

protected:
    bool keyDown(QWidget* control, int key) override;

private:
    int target() const; // 0..59, or -1 when the box holds no room number
    void showTarget();

    Project& m_project;
    const ProjectData& m_data; // read only: changes go through m_project
    Prompts& m_prompts;
    RoomCopyRequest m_request;
    QLabel* m_lblMoto;    // the source room
    QLineEdit* m_txtSaki; // the target room's number
    QLabel* m_lblSakiMei; // the target room's present name
    QLineEdit* m_txtMei;  // the name the target gets
};
