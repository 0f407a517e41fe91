/*
 * Asks for the room a copy or a move goes to. open stores the request, and activate fills the form
 * from it: the source label, an empty target box, and a proposed name (the source's name, with
 * （コピー） added for a copy). Each edit of the target box shows what that room holds now. confirm
 * checks the number, refuses the source room itself and asks before overwriting a named room, then
 * hands the copy or move to the project and emits closed. Escape and the cancel button emit closed
 * without changing anything.
 */
#include "room_copy_dialog.h"

#include "project/numbers.h"
#include "widgets/entry_rules.h"
#include "widgets/full_width.h"
#include "widgets/keys.h"
#include "widgets/palette.h"
#include "widgets/prompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {
QString roomLabel(const JobContents& job, int room) {
    return fullWidthNumber(room + 1) + QStringLiteral("　") +
           (job.situmei[room].isEmpty() ? QStringLiteral("（空き）") : job.situmei[room]);
}
} // namespace

RoomCopyDialog::RoomCopyDialog(Project& project, Prompts& prompts)
    : Form(QStringLiteral("frmHeyaCopy"), QStringLiteral("部屋のコピー"), 5400, 2520, false,
           colour::kLightGrey),
      m_project(project), m_data(project.data()), m_prompts(prompts) {
    addLabel(QStringLiteral("Label1"), QRect(240, 180, 1500, 300), QStringLiteral("元の部屋"));
    m_lblMoto = addLabel(QStringLiteral("lblMoto"), QRect(1800, 180, 3360, 300), QString(),
                         {{}, 0, colour::kNavy});
    addLabel(QStringLiteral("Label2"), QRect(240, 660, 1500, 300), QStringLiteral("先の部屋番号"));
    m_txtSaki = addLineEdit(QStringLiteral("txtSaki"), QRect(1800, 630, 615, 330),
                            {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    makeNumberField(m_txtSaki);
    addLabel(QStringLiteral("Label3"), QRect(2520, 660, 900, 300), QStringLiteral("（１～６０）"));
    m_lblSakiMei = addLabel(QStringLiteral("lblSakiMei"), QRect(1800, 1020, 3360, 300), QString(),
                            {{}, 0, colour::kDarkRed});
    addLabel(QStringLiteral("Label4"), QRect(240, 1500, 1500, 300), QStringLiteral("室名"));
    m_txtMei = addLineEdit(QStringLiteral("txtMei"), QRect(1800, 1470, 3360, 330));
    makeSavedTextField(m_txtMei);
    auto* ok = addButton(QStringLiteral("cmdJikkou"), QRect(2520, 1980, 1215, 375),
                         QStringLiteral("ＯＫ"));
    auto* cancel = addButton(QStringLiteral("cmdYameru"), QRect(3840, 1980, 1335, 375),
                             QStringLiteral("キャンセル"));
    connect(ok, &QPushButton::clicked, this, &RoomCopyDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &RoomCopyDialog::closed);
    connect(m_txtSaki, &QLineEdit::textChanged, this, &RoomCopyDialog::showTarget);
}

// Only stores the request, which activate reads, so open must come before the form is shown.
void RoomCopyDialog::open(const RoomCopyRequest& request) { m_request = request; }

void RoomCopyDialog::activate() {
    const JobContents& job = m_data.job;
    const QString name = job.situmei[m_request.source];
    setWindowTitle(m_request.move ? QStringLiteral("部屋の移動") : QStringLiteral("部屋のコピー"));
    m_lblMoto->setText(roomLabel(job, m_request.source));
    // Clearing a box that is already empty may not refresh the target label, hence the explicit
    // showTarget below.
    m_txtSaki->clear();
    m_txtMei->setText(m_request.move ? name : name + QStringLiteral("（コピー）"));
    showTarget();
    focusField(m_txtSaki);
}

int RoomCopyDialog::target() const {
    const double n = numbers::value(QStringView(numberText(m_txtSaki)));
    // Only a whole number from 1 to layout::kRooms counts: "12" gives 11, while "12.5", "0" and
    // numbers past kRooms give -1.
    return n >= 1 && n <= layout::kRooms && n == std::floor(n) ? int(n) - 1 : -1;
}

void RoomCopyDialog::showTarget() {
    const int t = target();
    m_lblSakiMei->setText(t < 0 ? QString()
                                : QStringLiteral("今の内容：") + roomLabel(m_data.job, t));
}

void RoomCopyDialog::confirm() {
    const int t = target();
    if (t < 0) {
        m_prompts.message(this, QStringLiteral("部屋の番号は１～６０で入力して下さい。"),
                          Prompts::kAppTitle);
        focusField(m_txtSaki);
        return;
    }
    if (t == m_request.source) {
        m_prompts.message(this, QStringLiteral("元の部屋と同じ番号です。"), Prompts::kAppTitle);
        focusField(m_txtSaki);
        return;
    }
    const QString present = m_data.job.situmei[t];
    // An unnamed target is overwritten without asking. No on the question leaves the dialog open
    // with nothing changed.
    if (!present.isEmpty() &&
        !m_prompts.message(
            this,
            QStringLiteral("部屋 %1「%2」を上書きしますか？").arg(fullWidthNumber(t + 1), present),
            windowTitle(), Prompts::Buttons::YesNo))
        return;
    // Stored as the main sheet stores a name; a room copied needs one.
    QString name = roomNameAsStored(m_txtMei->text());
    // A name that comes out empty after conversion falls back to the source room's own name.
    if (name.isEmpty())
        name = m_data.job.situmei[m_request.source];
    if (m_request.move)
        m_project.moveRoom(m_request.source, t, name);
    else
        m_project.copyRoom(m_request.source, t, name);
    emit closed();
}

bool RoomCopyDialog::keyDown(QWidget* control, int key) {
    if (key == keys::kEscape) {
        emit closed();
        return true;
    }
    if (key != keys::kEnter)
        return false;
    // Enter walks from the number to the name, and Enter in the name box acts as OK; on any other
    // control, Enter is left to the form.
    if (control == m_txtSaki)
        focusField(m_txtMei);
    else if (control == m_txtMei)
        confirm();
    else
        return false;
    return true;
}
