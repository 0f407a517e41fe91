/*
 * Collects the options for printing tally sheets: which of the six categories to print, whether
 * the rules run down the whole page, and the offsets across and down in millimetres. activate()
 * clears every tick and shows the stored offsets through printcommand::showOffsets. print() stores
 * the offsets through takeOffsets, gathers the chosen categories, prints them into the sink that
 * Prompts supplies, reports the outcome and emits closed(). The 全体 box and the category boxes
 * exclude each other through their click handlers, and Esc or 中止（戻る） emits closed() without
 * printing.
 */
#include "tally_print_dialog.h"

#include "print_command.h"
#include "reports/pdf_output.h"
#include "reports/print_sink.h"
#include "widgets/entry_rules.h"
#include "widgets/fonts.h"
#include "widgets/keys.h"
#include "widgets/palette.h"
#include "widgets/prompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace colour;
using namespace layout;

// The form has no close box, so it can only be left through closed(); the form size and every
// control rectangle are in twips.
TallyPrintDialog::TallyPrintDialog(Project& project, Prompts& prompts)
    : Form(QStringLiteral("frmSyukei"), QStringLiteral("集計表の印刷"), 6330, 2865, false,
           kLightGrey),
      m_project(project), m_data(project.data()), m_prompts(prompts) {
    addLabel(QStringLiteral("Label8"), QRect(240, 120, 2400, 255),
             QStringLiteral("印刷範囲の設定"));
    m_keis = addCheckBox(QStringLiteral("chkKeis"), QRect(3960, 240, 2280, 255),
                         QStringLiteral("罫線のページ全体印刷"));
    // Both tables are indexed by category and must hold at least kCategories entries, because the
    // loop below reads both.
    const char* names[] = {"chkYuk", "chkKos", "chkKab", "chkTen", "chkHab", "chkMaw"};
    const char16_t* captions[] = {u" 床", u"腰壁", u" 壁", u"天井", u"巾木", u"回縁"};
    m_zen =
        addCheckBox(QStringLiteral("chkZen"), QRect(240, 720, 1080, 255), QStringLiteral("全体"));
    // The boxes stand 840 twips apart, starting at 1440; for example, category 2 (壁) starts at
    // 1440 + 2 * 840 = 3120.
    for (int cat = 0; cat < kCategories; ++cat)
        m_categories[cat] =
            addCheckBox(QString::fromLatin1(names[cat]), QRect(1440 + 840 * cat, 720, 780, 255),
                        QString::fromUtf16(captions[cat]));
    // Ticking 全体 unticks the categories; ticking a category unticks 全体.
    connect(m_zen, &QCheckBox::clicked, this, [this](bool on) {
        // clicked fires only on user clicks and not on setChecked, so this handler does not
        // trigger the handlers of the category boxes. Unticking 全体 leaves the category boxes as
        // they are.
        if (on)
            for (QCheckBox* c : m_categories)
                c->setChecked(false);
    });
    for (QCheckBox* c : m_categories)
        connect(c, &QCheckBox::clicked, this, [this](bool on) {
            if (on)
                m_zen->setChecked(false);
        });
    addLabel(QStringLiteral("Label2"), QRect(240, 1200, 1800, 255),
             QStringLiteral("印刷位置の設定"));
    addLabel(QStringLiteral("Label7"), QRect(2040, 1200, 4200, 255),
             QStringLiteral("（用紙はＡ４を縦方向にセットして下さい。）"));
    addLabel(QStringLiteral("Label3"), QRect(240, 1680, 2500, 255),
             QStringLiteral("左上よりの印刷位置（ｍｍ）"));
    addLabel(QStringLiteral("Label4"), QRect(2760, 1680, 1200, 255),
             QStringLiteral("よ こ（０～４０）"));
    m_yoko = addLineEdit(QStringLiteral("txtYoko"), QRect(3960, 1560, 555, 375),
                         {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    addLabel(QStringLiteral("Label5"), QRect(4560, 1680, 1200, 255),
             QStringLiteral("たて（０～５０）"));
    m_tate = addLineEdit(QStringLiteral("txtTate"), QRect(5760, 1560, 555, 375),
                         {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    addLabel(QStringLiteral("Label6"), QRect(240, 2040, 6000, 255),
             QStringLiteral("指定のない場合は、よこ２２mm、たて２２ｍｍで印刷します。"),
             {{}, 0, kDarkRed});
    auto* print = addButton(QStringLiteral("cmdPrin"), QRect(3720, 2400, 1215, 375),
                            QStringLiteral("印刷実行"));
    auto* back = addButton(QStringLiteral("cmdToriyame"), QRect(5040, 2400, 1215, 375),
                           QStringLiteral("中止（戻る）"));
    // This covers every line edit on the form, so full-width digits typed into either offset box
    // arrive as ASCII.
    for (QLineEdit* box : findChildren<QLineEdit*>()) // offsets and room numbers
        makeNumberField(box);
    // watch() routes the key presses of these boxes to keyDown(), which is how Esc reaches it
    // while a check box has focus.
    for (QCheckBox* box : findChildren<QCheckBox*>()) // Esc from a ticked box too
        watch(box);
    connect(print, &QPushButton::clicked, this, &TallyPrintDialog::print);
    connect(back, &QPushButton::clicked, this, &TallyPrintDialog::closed);
}

void TallyPrintDialog::activate() {
    // Each opening starts afresh: nothing ticked.
    m_keis->setChecked(false);
    m_zen->setChecked(false);
    for (QCheckBox* c : m_categories)
        c->setChecked(false);
    // The offsets shown come from the print settings of the project data.
    printcommand::showOffsets(m_data.print, m_yoko, m_tate);
}

void TallyPrintDialog::print() {
    using namespace printcommand;
    // When takeOffsets refuses the entries, print() returns early: nothing is printed and the
    // dialog stays open.
    if (!takeOffsets(m_project, m_yoko, m_tate))
        return;
    // If 全体 is ticked, the list is 0..5. If only 壁 and 天井 are ticked, the list is {2, 3}.
    QList<int> categories;
    for (int cat = 0; cat < kCategories; ++cat)
        if (m_zen->isChecked() || m_categories[cat]->isChecked())
            categories << cat;
    // With nothing ticked, nothing is printed and no message appears; the dialog simply closes.
    if (!categories.isEmpty()) {
        auto sink = m_prompts.printSink(pdfPath(m_data, QStringLiteral("集計表")));
        SheetProgress progress(this);
        // The progress callback lets the sheet printer report each sheet and notice a cancel.
        const bool printed =
            printTallySheets(m_data, categories, m_keis->isChecked(), *sink, progress.callback());
        progress.close(); // never left over a message
        // Because of the short-circuit, finish() runs only after the sheets printed. A failure at
        // either step shows kPrintFailed.
        if (!printed || !sink->finish()) {
            m_prompts.message(this, kPrintFailed, Prompts::kAppTitle);
        } else {
            tellDestination(m_prompts, this, *sink);
            // A cancelled run still reports where the sheets printed so far went, and only then
            // reports the cancel.
            if (progress.cancelled())
                tellCancelled(m_prompts, this, progress);
        }
    }
    // Once the offsets have been accepted, every path ends here, so the navigator always gets
    // closed().
    emit closed();
}

// Returning false for other keys leaves them to the control's normal handling; Esc is consumed.
bool TallyPrintDialog::keyDown(QWidget*, int key) {
    if (key != keys::kEscape)
        return false;
    emit closed();
    return true;
}
