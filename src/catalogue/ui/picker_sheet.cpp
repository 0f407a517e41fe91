/*
 * Shows the sixty names of one catalogue category and three chosen slots for a PickRequest. open
 * stores the request, and activate fills the names from the catalogue and the chosen slots from
 * the request's names. A number typed into a chosen slot, or a click on a slot number, sets a
 * chosen name. confirm emits picked with the stored request and the three names, and registerNames
 * writes the edited names of the category into the catalogue and saves the file. What picked
 * carries is m_chosenNames, not the label texts.
 */
#include "picker_sheet.h"

#include "catalogue/catalogue_file.h"
#include "project/numbers.h"
#include "widgets/entry_rules.h"
#include "widgets/fonts.h"
#include "widgets/full_width.h"
#include "widgets/keys.h"
#include "widgets/palette.h"
#include "widgets/prompts.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace layout;

using namespace colour;

namespace {

const QString kRegisterCaption = QStringLiteral("仕上げ材登録");
constexpr int kSlots = MaterialCatalogue::kSlots;

} // namespace

PickerSheet::PickerSheet(ProjectData& project, Prompts& prompts)
    : Form(QStringLiteral("frmSiage"), QStringLiteral("ノルダ仕上げ材入力シート"), 9120, 7620,
           false),
      m_project(project), m_prompts(prompts) {
    const Look head{fonts::kPGothic, 12, kBlue};
    m_labno = addLabel(QStringLiteral("Labno"), QRect(120, 120, 480, 330), QString(),
                       {fonts::kPGothic, 12, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    m_lblSitumei = addLabel(QStringLiteral("lblSitumei"), QRect(720, 120, 2400, 330), QString(),
                            {fonts::kPGothic, 12});
    m_lblBusyo = addLabel(QStringLiteral("lblBusyo"), QRect(3240, 120, 2640, 330), QString(), head);
    m_lblBubn = addLabel(QStringLiteral("lblBubn"), QRect(6000, 120, 3000, 330), QString(), head);
    for (int i = 0; i < kSlots; ++i) {
        // Lays the slots out in three columns of 20 rows. Example: slot i = 25 sits in column 1 (x
        // 3120) and row 5 (y 600 + 1275 = 1875).
        const int x = 120 + 3000 * (i / 20), y = 600 + 255 * (i % 20);
        m_lblZai[i] =
            addLabel(indexed(QStringLiteral("lblZai"), i), QRect(x, y, 420, 255),
                     fullWidthNumber(i + 1), {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
        m_lblZai[i]->setCursor(Qt::PointingHandCursor);
        // Watching the number label routes its clicks to clicked, which turns them into takeSlot.
        watch(m_lblZai[i]);
        m_txtSia[i] = addLineEdit(indexed(QStringLiteral("txtSia"), i),
                                  QRect(x + 480, y, 2400, 255), {fonts::kPGothic, 9.75});
        makeSavedTextField(m_txtSia[i]);
    }
    addLabel(QStringLiteral("lblSetumei"), QRect(120, 5820, 8000, 255),
             QStringLiteral("仕上げ材の番号を入力してＯＫキーをクリックする。"), {{}, 0, kDarkRed});
    for (int k = 0; k < 3; ++k) {
        m_txtSiagin[k] = addLineEdit(indexed(QStringLiteral("txtSiagin"), k),
                                     QRect(120 + 3000 * k, 6180, 600, 300),
                                     {fonts::kPGothic, 11.25, {}, {}, Qt::AlignCenter});
        makeNumberField(m_txtSiagin[k]);
        m_lblZaimei[k] = addLabel(indexed(QStringLiteral("lblZaimei"), k),
                                  QRect(780 + 3000 * k, 6180, 2220, 300), QString(),
                                  {fonts::kPGothic, 11.25, kBlue, kWhite});
    }
    addLabel(
        QStringLiteral("lbltuika"), QRect(120, 6600, 8880, 255),
        QStringLiteral("仕上げ材料の追加登録は、空欄に材料名を記入し「登録」キーをクイックする。"),
        {{}, 0, kDarkRed});
    auto* ok =
        addButton(QStringLiteral("cmdSentaku"), QRect(5280, 7080, 1080, 375), QStringLiteral("OK"));
    auto* clear = addButton(QStringLiteral("cmdKuria"), QRect(6480, 7080, 1080, 375),
                            QStringLiteral("クリア"));
    auto* reg = addButton(QStringLiteral("cmdTouroku"), QRect(7680, 7080, 1320, 375),
                          QStringLiteral("登　　録"));
    connect(ok, &QPushButton::clicked, this, &PickerSheet::confirm);
    connect(clear, &QPushButton::clicked, this, &PickerSheet::clearChosen);
    connect(reg, &QPushButton::clicked, this, &PickerSheet::registerNames);
}

void PickerSheet::open(const PickRequest& request) { m_request = request; }

void PickerSheet::activate() {
    const ProjectData& p = m_project;
    const PickRequest& r = m_request;
    m_lblBusyo->setText(r.pickTitle);
    m_lblSitumei->setText(p.job.situmei[p.currentRoom]);
    m_labno->setText(QString::number(p.currentRoom + 1));
    m_lblBubn->setText(r.pickMode == PickMode::Main ? QStringLiteral("全体仕上") : r.pickRowTitle);
    for (int i = 0; i < kSlots; ++i)
        m_txtSia[i]->setText(p.catalogue.name(r.activeCategory, i));
    for (int k = 0; k < kNameSlots; ++k)
        setChosen(k, r.pickNames[k], QString());
    focusField(m_txtSiagin[0]);
}

void PickerSheet::setChosen(int slot, const QString& name, const QString& number) {
    m_lblZaimei[slot]->setText(name);
    m_chosenNames[slot] = name;
    m_txtSiagin[slot]->setText(number);
}

void PickerSheet::numberEntry(int slot) {
    const int j = catalogueSlotFor(numbers::value(QStringView(m_txtSiagin[slot]->text())));
    // A number that picks no slot, or picks a slot whose box is empty, clears both the number and
    // the name. When a name is taken, the typed number stays in its box.
    if (j >= 0 && !m_txtSia[j]->text().isEmpty()) {
        // The name shown in the slot: a name just typed into it is taken too.
        m_lblZaimei[slot]->setText(m_txtSia[j]->text());
        m_chosenNames[slot] = m_txtSia[j]->text();
    } else {
        setChosen(slot, QString(), QString());
    }
}

void PickerSheet::takeSlot(int index) {
    // Shifts the chosen slots down before slot 0 takes the clicked name. Slot 1 moves to 2 before
    // slot 0 moves to 1, so nothing is copied twice, and the old slot 2 drops out.
    for (int k = 2; k > 0; --k)
        setChosen(k, m_lblZaimei[k - 1]->text(), m_txtSiagin[k - 1]->text());
    setChosen(0, m_txtSia[index]->text(), QString::number(index + 1));
}

void PickerSheet::clearChosen() {
    for (int k = 0; k < 3; ++k)
        setChosen(k, QString(), QString());
    focusField(m_txtSiagin[0]);
}

// Emits the request as it was opened, so the receiver knows where the names go.
void PickerSheet::confirm() { emit picked(m_request, m_chosenNames); }

void PickerSheet::registerNames() {
    ProjectData& p = m_project;
    Prompts& prompts = m_prompts;
    if (!prompts.message(this, QStringLiteral("新しい仕上げ材の登録をしていいですか？"),
                         kRegisterCaption, Prompts::Buttons::OkCancel))
        return;
    // Writes every one of the 60 boxes, empty ones too, so a cleared box removes that name from
    // the category once the file is saved.
    for (int i = 0; i < kSlots; ++i) {
        QString name = m_txtSia[i]->text();
        name.replace(u'"', u'\u201D'); // the file cannot hold an ASCII double quote
        p.catalogue.name(m_request.activeCategory, i) = name;
    }
    // Loops again only for a drive that is not ready when the user answers OK; every other status
    // ends the loop.
    for (;;) {
        switch (saveCatalogue(p.catalogue, p.programDir, m_deviceProbe)) {
        case FileStatus::Ok:
            // The focus moves before the message, so it is on the first number box when the
            // message closes.
            focusField(m_txtSiagin[0]);
            prompts.message(this, QStringLiteral("登録をしました"), kRegisterCaption);
            return;
        case FileStatus::DeviceNotReady:
            if (prompts.message(this, QStringLiteral("フロッピーディスクをセットして下さい。"),
                                QStringLiteral("エラー処理"), Prompts::Buttons::OkCancel))
                continue; // try again
            return;
        case FileStatus::Failed:
        case FileStatus::Restored: // written in place, failed, the previous file put back
            // Both failure statuses get the same message, with the full path of the file.
            prompts.message(this,
                            QStringLiteral("仕上げ材ファイルに書き込めませんでした。\n") +
                                QDir::toNativeSeparators(catalogue::filePath(p.programDir)),
                            Prompts::kAppTitle);
            return;
        }
    }
}

bool PickerSheet::keyDown(QWidget* control, int key) {
    if (key != keys::kEnter && key != keys::kEscape)
        return false;
    const bool enter = key == keys::kEnter;
    if (const auto it = std::find(m_txtSiagin.begin(), m_txtSiagin.end(), control);
        it != m_txtSiagin.end()) {
        const int k = int(it - m_txtSiagin.begin());
        if (enter)
            numberEntry(k);
        // Enter takes the number and moves forward, and Escape moves back without taking it; both
        // wrap. Example: k = 2 with Enter goes to 0, and k = 0 with Escape goes to 2.
        focusField(m_txtSiagin[(k + (enter ? 1 : 2)) % 3]);
        return true;
    }
    if (const auto it = std::find(m_txtSia.begin(), m_txtSia.end(), control);
        it != m_txtSia.end()) {
        const int i = int(it - m_txtSia.begin());
        // In the names, Enter moves down and Escape moves up, stopping at the first and last box.
        focusField(m_txtSia[enter ? std::min(i + 1, kSlots - 1) : std::max(i - 1, 0)]);
        return true;
    }
    return false;
}

void PickerSheet::clicked(QWidget* control) {
    const auto it = std::find(m_lblZai.begin(), m_lblZai.end(), control);
    // Clicks outside the number labels do nothing.
    if (it != m_lblZai.end())
        takeSlot(int(it - m_lblZai.begin()));
}
