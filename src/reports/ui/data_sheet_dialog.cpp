/*
 * Prints data sheets, either for the room open on the room sheet or for a range of room numbers.
 * `activate` resets the fields and shows the stored offsets. `print` first stores the offsets
 * through `takeOffsets`, then works out the rooms and gets a sink from Prompts, a printer or a PDF
 * named after "データ表". It writes one document per page or sheet, calls `finish`, and reports the
 * destination or the failure. The request, with its target and return screen, must be set before
 * `activate`.
 */
#include "data_sheet_dialog.h"

#include "print_command.h"
#include "reports/data_sheet.h"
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

DataSheetDialog::DataSheetDialog(Project& project, Prompts& prompts)
    : Form(QStringLiteral("frmInsatu"), QStringLiteral("データ表の印刷"), 6330, 2925, false,
           kLightGrey),
      m_project(project), m_data(project.data()), m_prompts(prompts) {
    addLabel(QStringLiteral("Label13"), QRect(240, 120, 1900, 255),
             QStringLiteral("印刷範囲の設定"));
    addLabel(QStringLiteral("Label2"), QRect(2280, 120, 2100, 255),
             QStringLiteral("積算されている部屋数は"));
    m_count = addLabel(QStringLiteral("lblInsatuh"), QRect(4440, 120, 600, 255), QString(),
                       {{}, 0, kDarkRed, {}, Qt::AlignRight | Qt::AlignVCenter});
    addLabel(QStringLiteral("Label3"), QRect(5160, 120, 1100, 255), QStringLiteral("室あります"));
    m_zentai = addCheckBox(QStringLiteral("chkZentai"), QRect(240, 480, 1200, 255),
                           QStringLiteral("全体"));
    // Ticking 全体 clears both room numbers; unticking leaves them as they are.
    connect(m_zentai, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            m_hajime->clear();
            m_owari->clear();
        }
    });
    addLabel(QStringLiteral("Label4"), QRect(1920, 600, 1300, 255), QStringLiteral("印刷はじめ室"));
    m_hajime = addLineEdit(QStringLiteral("txtHajime"), QRect(3240, 480, 615, 375),
                           {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    addLabel(QStringLiteral("Label5"), QRect(4320, 600, 1300, 255), QStringLiteral("印刷おわり室"));
    m_owari = addLineEdit(QStringLiteral("txtOwari"), QRect(5640, 480, 615, 375),
                          {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    m_syubetu = addLabel(QStringLiteral("lblSyubetu"), QRect(240, 840, 5900, 300), QString(),
                         {fonts::kPGothic, 11.25, kMagenta});
    addLabel(QStringLiteral("Label6"), QRect(240, 1200, 1900, 255),
             QStringLiteral("印刷位置の設定"));
    addLabel(QStringLiteral("Label7"), QRect(2160, 1200, 4100, 255),
             QStringLiteral("（用紙はＡ４を縦方向にセットして下さい。）"));
    addLabel(QStringLiteral("Label8"), QRect(240, 1680, 2500, 255),
             QStringLiteral("左上よりの印刷位置（ｍｍ）"));
    addLabel(QStringLiteral("Label10"), QRect(2760, 1680, 1080, 255),
             QStringLiteral("よこ（０～４０）"));
    m_yoko = addLineEdit(QStringLiteral("txtYoko"), QRect(3840, 1560, 675, 375),
                         {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    addLabel(QStringLiteral("Label11"), QRect(4560, 1680, 1200, 255),
             QStringLiteral("たて（０～５０）"));
    m_tate = addLineEdit(QStringLiteral("txtTate"), QRect(5760, 1560, 555, 375),
                         {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    addLabel(QStringLiteral("Label9"), QRect(240, 2040, 6000, 255),
             QStringLiteral("指定のない場合は、よこ２２mm、たて２２ｍｍで印刷します"),
             {{}, 0, kDarkRed});
    m_kanr = addLabel(QStringLiteral("labkanr"), QRect(240, 2400, 3200, 375), QString(),
                      {fonts::kPMincho, 14.25, kRed});
    auto* print = addButton(QStringLiteral("cmdInsatu"), QRect(3480, 2400, 1335, 375),
                            QStringLiteral("印刷実行"));
    auto* back = addButton(QStringLiteral("cmdOwari"), QRect(4920, 2400, 1335, 375),
                           QStringLiteral("中止（戻る）"));
    // Every line edit on this form holds a number: the two room numbers and the two offsets.
    for (QLineEdit* box : findChildren<QLineEdit*>()) // offsets and room numbers
        makeNumberField(box);
    // Watching each checkbox lets `keyDown` see Esc while a ticked box has focus.
    for (QCheckBox* box : findChildren<QCheckBox*>()) // Esc from a ticked box too
        watch(box);
    connect(print, &QPushButton::clicked, this, &DataSheetDialog::print);
    // `closed` carries `returnScreen`, so the caller goes back where the dialog was opened from.
    connect(back, &QPushButton::clicked, this, [this] { emit closed(m_request.returnScreen); });
}

void DataSheetDialog::activate() {
    // Each opening starts afresh: nothing ticked, no room numbers, nothing printed yet.
    m_zentai->setChecked(false);
    m_hajime->clear();
    m_owari->clear();
    m_kanr->clear();
    // Fills よこ and たて from the stored print settings.
    printcommand::showOffsets(m_data.print, m_yoko, m_tate);
    if (m_request.printCurrentRoom == PrintTarget::OpenRoom) {
        m_syubetu->setText(QStringLiteral("現在作業中のデータ表を印刷します。"));
        // No room count is shown when only the open room is printed.
        m_count->clear();
    } else {
        m_syubetu->setText(QStringLiteral("印刷する部屋の番号を入力して下さい。"));
        m_count->setText(QString::number(namedRoomCount(m_data.job)));
    }
}

void DataSheetDialog::print() {
    using namespace printcommand;
    const ProjectData& p = m_data;
    // When `takeOffsets` refuses the offsets, nothing is printed and no sink is made.
    if (!takeOffsets(m_project, m_yoko, m_tate))
        return;
    // With 全体 ticked, every room is taken and no number can be bad; otherwise the typed numbers
    // decide.
    const printsettings::RoomRange range =
        m_zentai->isChecked() ? printsettings::RoomRange{printsettings::allRooms(), false}
                              : printsettings::roomRange(numberText(m_hajime), numberText(m_owari));
    // Checked only when printing by room number and when the numbers read well. A bad number goes
    // on to print the rooms before it.
    if (m_request.printCurrentRoom != PrintTarget::OpenRoom && !range.badNumber &&
        namedRooms(p.job, range.rooms).isEmpty()) {
        // Nothing to print is not a finished print.
        m_kanr->clear();
        m_prompts.message(this, QStringLiteral("印刷する部屋がありません。"), Prompts::kAppTitle);
        return;
    }
    // The sink is made before any document; "データ表" names the PDF written in place of a printer.
    auto sink = m_prompts.printSink(pdfPath(p, QStringLiteral("データ表")));
    bool printed = true;
    if (m_request.printCurrentRoom == PrintTarget::OpenRoom) {
        // The room open on the room sheet, as it stands in the working copy.
        for (int page = 0, pages = dataSheetPages(p); printed && page < pages; ++page) {
            DrawingSurface* surface = sink->beginDocument(
                dataSheetDocName(p.job, p.print.printRoomNumber, p.print.printRoomName) +
                (page > 0 ? QStringLiteral(" %1ページ目").arg(page + 1) : QString()));
            if (surface)
                detahyou(p, *surface, page);
            printed = surface && sink->endDocument();
        }
    } else {
        // The progress callback lets `printDataSheets` report each sheet and see a cancel.
        SheetProgress progress(this);
        printed = printDataSheets(p, range.rooms, *sink, progress.callback());
        progress.close(); // never left over a message
        // After a cancel, `finish` still completes what was printed; the destination and the
        // cancel are reported, and labkanr does not say the print is done.
        if (printed && progress.cancelled()) {
            // The sheets before the stop stay printed; nothing more is said of them.
            m_kanr->clear();
            if (!sink->finish())
                m_prompts.message(this, kPrintFailed, Prompts::kAppTitle);
            else
                tellDestination(m_prompts, this, *sink);
            tellCancelled(m_prompts, this, progress);
            return;
        }
        // After a bad number, what was printed is completed and reported, then the missing number
        // is named; labkanr stays empty.
        if (printed && range.badNumber) {
            // The rooms before the bad number stay printed.
            m_kanr->clear();
            if (!sink->finish())
                m_prompts.message(this, kPrintFailed, Prompts::kAppTitle);
            else
                tellDestination(m_prompts, this, *sink);
            m_prompts.message(this, QStringLiteral("部屋の番号が入力されていません"),
                              Prompts::kAppTitle);
            return;
        }
    }
    // `finish` runs only when every document succeeded; `||` skips it after a failure.
    if (!printed || !sink->finish()) {
        m_kanr->clear();
        m_prompts.message(this, kPrintFailed, Prompts::kAppTitle);
        return;
    }
    tellDestination(m_prompts, this, *sink);
    // kPrinted is shown only after `finish` succeeded.
    m_kanr->setText(kPrinted);
}

bool DataSheetDialog::keyDown(QWidget*, int key) {
    // Esc does what 中止（戻る） does.
    if (key != keys::kEscape)
        return false;
    emit closed(m_request.returnScreen);
    return true;
}
