/*
 * Two print-option forms and the offset helpers they share. Each form's activate fills the offset
 * boxes from the project; its print reads them back through takeOffsets, which stores them on the
 * project before anything is printed, then gathers what to print, hands it to a print sink from
 * Prompts and reports a failure or where a PDF went. TallyPrintDialog prints the tally sheets of
 * ticked categories and then closes. DataSheetDialog prints either the room open on the room sheet
 * or a range of rooms, as the project's printCurrentRoom says, and stays open to show that
 * printing finished.
 */
#include "print_dialogs.h"

#include "data_sheet.h"
#include "pdf_output.h"
#include "print_sink.h"
#include "project/numbers.h"
#include "shell/fonts.h"
#include "shell/navigator.h"
#include "shell/prompts.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using namespace colour;

namespace {

// The limits in twips: 2240 is 40 mm and 2800 is 50 mm at 56 twips a millimetre.
constexpr double kTwipsPerMm = 56;
constexpr double kMaxAcross = 2240, kMaxDown = 2800;
const QString kPrinted = QStringLiteral("印刷が終了しました。");
const QString kPrintFailed = QStringLiteral("印刷できませんでした。");

// Says where the documents went when there was no printer.
void tellDestination(Prompts& prompts, QWidget* parent, const PrintSink& sink) {
    // Shows nothing when the sink names no destination or no file was created there.
    if (!sink.destination().isEmpty() && QFileInfo::exists(sink.destination()))
        prompts.message(parent,
                        QStringLiteral("プリンターがないため、PDFファイルに出力しました。\n") +
                            QDir::toNativeSeparators(sink.destination()),
                        Prompts::kAppTitle);
}

QString pdfPath(const ProjectData& p, const QString& what) {
    // The fallback folder, used when the project has no file yet, is the program's folder or else
    // the current working folder.
    return pdfPathFor(p.jobFilePath, p.programDir.isEmpty() ? QDir::currentPath() : p.programDir, what);
}

} // namespace

bool takeOffsets(ProjectData& p, QLineEdit* across, QLineEdit* down) {
    // A typed "22" becomes 22 × 56 = 1232 twips.
    const double x = numbers::value(QStringView(across->text())) * kTwipsPerMm;
    const double y = numbers::value(QStringView(down->text())) * kTwipsPerMm;
    // Both boxes are emptied and the project's offsets stay as they were; the caller then returns
    // without printing or closing the form.
    if (x > kMaxAcross || y > kMaxDown) {
        across->clear();
        down->clear();
        return false;
    }
    // Stored before printing, so the sheets drawn next and the next activate both use the new
    // offsets.
    p.printOffsetX = x;
    p.printOffsetY = y;
    return true;
}

void showOffsets(const ProjectData& p, QLineEdit* across, QLineEdit* down) {
    // The inverse of takeOffsets: 1232 twips shows as "22".
    across->setText(numbers::toFileText(p.printOffsetX / kTwipsPerMm));
    down->setText(numbers::toFileText(p.printOffsetY / kTwipsPerMm));
}

TallyPrintDialog::TallyPrintDialog(Navigator& nav)
    : Form(QStringLiteral("frmSyukei"), QStringLiteral("集計表の印刷"), 6330, 2865, false, kLightGrey),
      m_nav(nav) {
    addLabel(QStringLiteral("Label8"), QRect(240, 120, 2400, 255), QStringLiteral("印刷範囲の設定"));
    // Its state is passed to printTallySheets as fullPageRules.
    m_keis = addCheckBox(QStringLiteral("chkKeis"), QRect(3960, 240, 2280, 255),
                         QStringLiteral("罫線のページ全体印刷"));
    const char* names[] = {"chkYuk", "chkKos", "chkKab", "chkTen", "chkHab", "chkMaw"};
    const char16_t* captions[] = {u" 床", u"腰壁", u" 壁", u"天井", u"巾木", u"回縁"};
    m_zen = addCheckBox(QStringLiteral("chkZen"), QRect(240, 720, 1080, 255), QStringLiteral("全体"));
    // The box at index cat, laid 840 twips further right for each, selects category number cat.
    for (int cat = 0; cat < 6; ++cat)
        m_categories[cat] = addCheckBox(QString::fromLatin1(names[cat]), QRect(1440 + 840 * cat, 720, 780, 255),
                                        QString::fromUtf16(captions[cat]));
    // Ticking 全体 unticks the categories; ticking a category unticks 全体.
    connect(m_zen, &QCheckBox::clicked, this, [this](bool on) {
        // clicked comes only from the user, not from setChecked, so unticking the others here does
        // not set off their handlers in turn.
        if (on)
            for (QCheckBox* c : m_categories)
                c->setChecked(false);
    });
    for (QCheckBox* c : m_categories)
        connect(c, &QCheckBox::clicked, this, [this](bool on) {
            if (on)
                m_zen->setChecked(false);
        });
    addLabel(QStringLiteral("Label2"), QRect(240, 1200, 1800, 255), QStringLiteral("印刷位置の設定"));
    addLabel(QStringLiteral("Label7"), QRect(2040, 1200, 4200, 255),
             QStringLiteral("（用紙はＡ４を縦方向にセットして下さい。）"));
    addLabel(QStringLiteral("Label3"), QRect(240, 1680, 2500, 255), QStringLiteral("左上よりの印刷位置（ｍｍ）"));
    addLabel(QStringLiteral("Label4"), QRect(2760, 1680, 1200, 255), QStringLiteral("よ こ（０～４０）"));
    m_yoko = addLineEdit(QStringLiteral("txtYoko"), QRect(3960, 1560, 555, 375), {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    addLabel(QStringLiteral("Label5"), QRect(4560, 1680, 1200, 255), QStringLiteral("たて（０～５０）"));
    m_tate = addLineEdit(QStringLiteral("txtTate"), QRect(5760, 1560, 555, 375), {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    addLabel(QStringLiteral("Label6"), QRect(240, 2040, 6000, 255),
             QStringLiteral("指定のない場合は、よこ２２mm、たて２２ｍｍで印刷します。"), {{}, 0, kDarkRed});
    auto* print = addButton(QStringLiteral("cmdPrin"), QRect(3720, 2400, 1215, 375), QStringLiteral("印刷実行"));
    auto* back = addButton(QStringLiteral("cmdToriyame"), QRect(5040, 2400, 1215, 375),
                           QStringLiteral("中止（戻る）"));
    connect(print, &QPushButton::clicked, this, &TallyPrintDialog::print);
    // Going back closes the form without reading the offset boxes.
    connect(back, &QPushButton::clicked, &m_nav, &Navigator::closeTallyPrintOptions);
}

// Each time the form is shown, the boxes are refilled from the project, dropping anything left
// typed in them.
void TallyPrintDialog::activate() { showOffsets(m_nav.project(), m_yoko, m_tate); }

void TallyPrintDialog::print() {
    ProjectData& p = m_nav.project();
    // On an offset out of range the form stays open with both boxes emptied.
    if (!takeOffsets(p, m_yoko, m_tate))
        return;
    QList<int> categories;
    // With 全体 ticked every category is printed whatever the others show; categories always go in
    // order 0 to 5.
    for (int cat = 0; cat < 6; ++cat)
        if (m_zen->isChecked() || m_categories[cat]->isChecked())
            categories << cat;
    // With nothing ticked nothing is printed, yet the form still closes.
    if (!categories.isEmpty()) {
        auto sink = m_nav.prompts().printSink(pdfPath(p, QStringLiteral("集計表")));
        // finish runs only when every sheet printed; a failure of either shows the same message.
        if (!printTallySheets(p, categories, m_keis->isChecked(), *sink) || !sink->finish())
            m_nav.prompts().message(this, kPrintFailed, Prompts::kAppTitle);
        else
            tellDestination(m_nav.prompts(), this, *sink);
    }
    // Closes after printing whether it succeeded or not.
    m_nav.closeTallyPrintOptions();
}

DataSheetDialog::DataSheetDialog(Navigator& nav)
    : Form(QStringLiteral("frmInsatu"), QStringLiteral("データ表の印刷"), 6330, 2925, false, kLightGrey),
      m_nav(nav) {
    addLabel(QStringLiteral("Label13"), QRect(240, 120, 1900, 255), QStringLiteral("印刷範囲の設定"));
    addLabel(QStringLiteral("Label2"), QRect(2280, 120, 2100, 255), QStringLiteral("積算されている部屋数は"));
    // Filled by activate with the number of named rooms.
    m_count = addLabel(QStringLiteral("lblInsatuh"), QRect(4440, 120, 600, 255), QString(),
                       {{}, 0, kDarkRed, {}, Qt::AlignRight | Qt::AlignVCenter});
    addLabel(QStringLiteral("Label3"), QRect(5160, 120, 1100, 255), QStringLiteral("室あります"));
    m_zentai = addCheckBox(QStringLiteral("chkZentai"), QRect(240, 480, 1200, 255), QStringLiteral("全体"));
    // Ticking 全体 empties the range boxes; unticking leaves them as they are.
    connect(m_zentai, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            m_hajime->clear();
            m_owari->clear();
        }
    });
    addLabel(QStringLiteral("Label4"), QRect(1920, 600, 1300, 255), QStringLiteral("印刷はじめ室"));
    m_hajime = addLineEdit(QStringLiteral("txtHajime"), QRect(3240, 480, 615, 375), {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    addLabel(QStringLiteral("Label5"), QRect(4320, 600, 1300, 255), QStringLiteral("印刷おわり室"));
    m_owari = addLineEdit(QStringLiteral("txtOwari"), QRect(5640, 480, 615, 375), {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    // Its text is set by activate, telling whether the open room or a typed range will print.
    m_syubetu = addLabel(QStringLiteral("lblSyubetu"), QRect(240, 840, 5900, 300), QString(),
                         {fonts::kPGothic, 11.25, kMagenta});
    addLabel(QStringLiteral("Label6"), QRect(240, 1200, 1900, 255), QStringLiteral("印刷位置の設定"));
    addLabel(QStringLiteral("Label7"), QRect(2160, 1200, 4100, 255),
             QStringLiteral("（用紙はＡ４を縦方向にセットして下さい。）"));
    addLabel(QStringLiteral("Label8"), QRect(240, 1680, 2500, 255), QStringLiteral("左上よりの印刷位置（ｍｍ）"));
    addLabel(QStringLiteral("Label10"), QRect(2760, 1680, 1080, 255), QStringLiteral("よこ（０～４０）"));
    m_yoko = addLineEdit(QStringLiteral("txtYoko"), QRect(3840, 1560, 675, 375), {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    addLabel(QStringLiteral("Label11"), QRect(4560, 1680, 1200, 255), QStringLiteral("たて（０～５０）"));
    m_tate = addLineEdit(QStringLiteral("txtTate"), QRect(5760, 1560, 555, 375), {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    addLabel(QStringLiteral("Label9"), QRect(240, 2040, 6000, 255),
             QStringLiteral("指定のない場合は、よこ２２mm、たて２２ｍｍで印刷します"), {{}, 0, kDarkRed});
    m_kanr = addLabel(QStringLiteral("labkanr"), QRect(240, 2400, 3200, 375), QString(),
                      {fonts::kPMincho, 14.25, kRed});
    auto* print = addButton(QStringLiteral("cmdInsatu"), QRect(3480, 2400, 1335, 375), QStringLiteral("印刷実行"));
    auto* back = addButton(QStringLiteral("cmdOwari"), QRect(4920, 2400, 1335, 375),
                           QStringLiteral("中止（戻る）"));
    connect(print, &QPushButton::clicked, this, &DataSheetDialog::print);
    connect(back, &QPushButton::clicked, &m_nav, &Navigator::closeDataSheetDialog);
}

void DataSheetDialog::activate() {
    const ProjectData& p = m_nav.project();
    showOffsets(p, m_yoko, m_tate);
    // A value of 1 means the room open on the room sheet; the room count is cleared since no range
    // is asked for.
    if (p.printCurrentRoom == 1) {
        m_syubetu->setText(QStringLiteral("現在作業中のデータ表を印刷します。"));
        m_count->clear();
    } else {
        m_syubetu->setText(QStringLiteral("印刷する部屋の番号を入力して下さい。"));
        m_count->setText(QString::number(namedRoomCount(p)));
    }
}

void DataSheetDialog::print() {
    ProjectData& p = m_nav.project();
    Prompts& prompts = m_nav.prompts();
    const bool all = m_zentai->isChecked();
    if (!takeOffsets(p, m_yoko, m_tate))
        return;
    // The path given is the PDF the sink writes to when the output goes to a file.
    auto sink = prompts.printSink(pdfPath(p, QStringLiteral("データ表")));
    bool printed = true;
    if (p.printCurrentRoom == 1) {
        // The room open on the room sheet, as it stands in the working copy.
        DrawingSurface* surface = sink->beginDocument();
        if (surface)
            detahyou(p, *surface);
        // No surface counts as a failure, and endDocument is called only when a surface was
        // obtained.
        printed = surface && sink->endDocument();
    } else {
        QList<int> rooms;
        bool badNumber = false;
        // Every room index is passed; printDataSheets keeps only the named ones.
        if (all) {
            for (int r = 0; r < layout::kRooms; ++r)
                rooms << r;
        } else {
            // Room numbers as typed; a fraction goes to the nearest room, a half to even.
            const double first = numbers::value(QStringView(m_hajime->text())) - 1;
            const double last = numbers::value(QStringView(m_owari->text())) - 1;
            for (double i = first; i <= last; i += 1) {
                const double index = std::nearbyint(i);
                // The range stops at the first index outside the room table, keeping the rooms
                // before it.
                if (index < 0 || index >= layout::kRooms) {
                    badNumber = true;
                    break;
                }
                rooms << int(index);
            }
        }
        printed = printDataSheets(p, rooms, *sink);
        // The sheets already printed are closed out and their destination told, then the
        // room-number message is shown in place of the completion text.
        if (printed && badNumber) {
            sink->finish(); // the rooms before the bad number stay printed
            tellDestination(prompts, this, *sink);
            prompts.message(this, QStringLiteral("部屋の番号が入力されていません"), Prompts::kAppTitle);
            return;
        }
    }
    // finish runs only when printing succeeded; either failure shows the same message and leaves
    // the completion text unset.
    if (!printed || !sink->finish()) {
        prompts.message(this, kPrintFailed, Prompts::kAppTitle);
        return;
    }
    tellDestination(prompts, this, *sink);
    // Unlike the tally form this one stays open, showing that printing finished.
    m_kanr->setText(kPrinted);
}
