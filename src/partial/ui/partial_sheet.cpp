/*
 * Builds and runs the partial-finish sheet of one category of the open room, in its area or length
 * layout. open() sets the category and takes the stored tick flags, and activate() fills the
 * headings, clears the boxes, then runs compute(false) and display(). After that, an edit
 * confirmed with Enter, a tick or a pick runs compute(), which hands the boxes, ticks and
 * optionally the names to the project as one named step. display() then reads the results back
 * from the working copy. Every keystroke and tick is also kept as a draft, and the pick buttons
 * and ＯＫ leave the sheet through signals.
 */
#include "partial_sheet.h"

#include "project/numbers.h"
#include "reports/tally.h"
#include "widgets/entry_rules.h"
#include "widgets/fonts.h"
#include "widgets/keys.h"
#include "widgets/palette.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace layout;

using namespace colour;

namespace {

// A notice put in a row's first name label when its tested field is 0; compute() skips it, so it
// is never stored as a name.
const QString kNoEntry = QStringLiteral("入力ありません");
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kCentre = Qt::AlignCenter;

// Columns of a row: number, check box, W (area sheet only), L, ×, room count,
// amount, button, three names.
constexpr int kRowTop = 1920, kRowStep = 360, kRowH = 300;
// Left edges of the three name columns, shared by the column heads and every row.
constexpr int kNameX[] = {5460, 6780, 8100};

// Shorthand for a cell's numeric value, used for flags, counts and amounts.
double v(const CellValue& c) { return numbers::value(c); }

} // namespace

// Lays out every control; the area sheet adds a W column and shifts L to the right, while the
// length sheet puts L where W would be.
PartialSheet::PartialSheet(Project& project, Kind kind)
    : Form(kind == Kind::Area ? QStringLiteral("frmSub") : QStringLiteral("frmSub2"),
           kind == Kind::Area ? QStringLiteral("ノルダ部分仕上げ入力シート")
                              : QStringLiteral("部分仕上げ（巾木・回縁）入力"),
           9480, 4920, kind == Kind::Length),
      m_project(project), m_data(project.data()),
      m_kind(kind), m_request{kind == Kind::Area ? 0 : kAreaCategories, {}} {
    const bool area = kind == Kind::Area;
    m_labBusyo = addLabel(QStringLiteral("labBusyo"), QRect(120, 120, 3600, 330), QString(),
                          {fonts::kPGothic, 12, kBlue});
    m_labbangou = addLabel(QStringLiteral("Labbangou"), QRect(3840, 120, 480, 330), QString(),
                           {fonts::kPGothic, 12, {}, {}, kRight});
    m_lblsitu = addLabel(QStringLiteral("lblsitu"), QRect(4440, 120, 2400, 330), QString(),
                         {fonts::kPGothic, 12});
    addLabel(QStringLiteral("Label1"), QRect(6960, 120, 1200, 330), QStringLiteral("（　同形室数"));
    // The identical-room count that multiplies every row, shown red and centred.
    m_labDuusitu = addLabel(QStringLiteral("LabDuusitu"), QRect(8160, 120, 480, 330), QString(),
                            {{}, 0, kRed, {}, kCentre});
    addLabel(QStringLiteral("Label2"), QRect(8640, 120, 720, 330), QStringLiteral("室　）"));

    addLabel(QStringLiteral("Label3"), QRect(120, 880, 1680, 300),
             QStringLiteral("全体仕上の内容"));
    addLabel(QStringLiteral("Label4"), QRect(1920, 600, 1200, 255),
             area ? QStringLiteral("全 体 面 積") : QStringLiteral("全 体 長 さ"),
             {{}, 0, {}, {}, kCentre});
    addLabel(QStringLiteral("Label5"), QRect(3240, 600, 1200, 255),
             area ? QStringLiteral("主体仕上面積") : QStringLiteral("主体仕上長さ"),
             {{}, 0, {}, {}, kCentre});
    // The whole quantity, set by activate(); the main-finish quantity beside it is set by
    // display().
    m_labzen = addLabel(QStringLiteral("Labzen"), QRect(1920, 880, 1200, 300), QString(),
                        {fonts::kGothic, 11.25, {}, kLightYellow, kRight});
    m_labZenmen = addLabel(QStringLiteral("labZenmen"), QRect(3240, 880, 1200, 300), QString(),
                           {fonts::kGothic, 11.25, {}, kLightYellow, kRight});
    // One column per main-finish name, each heading carrying a full-width ordinal from U+FF11.
    for (int s = 0; s < 3; ++s) {
        addLabel(indexed(QStringLiteral("lblZenHead"), s), QRect(4560 + 1560 * s, 600, 1500, 255),
                 QStringLiteral("全体仕上げ　") + QChar(0xFF11 + s), {{}, 0, {}, {}, kCentre});
        m_labSsia[s] = addLabel(indexed(QStringLiteral("labSsia"), s),
                                QRect(4560 + 1560 * s, 880, 1500, 300), QString(), {{}, 0, kBlue});
    }

    addLabel(QStringLiteral("Label6"), QRect(120, 1320, 1680, 255),
             QStringLiteral("部分仕上材入力"));
    addLabel(QStringLiteral("Label7"), QRect(1800, 1320, 7560, 255),
             area ? QStringLiteral("（全体面積から部分仕上面積が差し引かれます。ただし、チェックし"
                                   "た部分は差し引かれません。）")
                  : QStringLiteral("（全体長さから部分仕上延長が差し引かれます。ただし、チェックし"
                                   "た部分は差し引かれません。）"),
             {fonts::kPGothic, 8.25});
    // Column heads.
    const int lengthX = area ? 1800 : 840;
    addLabel(QStringLiteral("lblHeadNo"), QRect(120, 1620, 360, 255), QStringLiteral("ＮＯ"));
    // Only the area sheet has a width column; on the length sheet the L column moves left to 840.
    if (area)
        addLabel(QStringLiteral("lblHeadW"), QRect(840, 1620, 900, 255), QStringLiteral("幅（Ｗ)"),
                 {{}, 0, {}, {}, kCentre});
    addLabel(QStringLiteral("lblHeadL"), QRect(lengthX, 1620, 900, 255), QStringLiteral("長さ(Ｌ)"),
             {{}, 0, {}, {}, kCentre});
    addLabel(QStringLiteral("lblHeadN"), QRect(3000, 1620, 480, 255), QStringLiteral("室数"),
             {{}, 0, {}, {}, kCentre});
    addLabel(QStringLiteral("lblHeadAmount"), QRect(3540, 1620, 1080, 255),
             area ? QStringLiteral("面積") : QStringLiteral("延長"), {{}, 0, {}, {}, kCentre});
    for (int s = 0; s < 3; ++s)
        addLabel(indexed(QStringLiteral("lblHeadName"), s), QRect(kNameX[s], 1620, 1260, 255),
                 QStringLiteral("部分仕上げ　") + QChar(0xFF11 + s), {{}, 0, {}, {}, kCentre});

    const Look field{fonts::kPGothic, 11.25, {}, {}, kRight};
    for (int r = 0; r < kPartialRows; ++r) {
        // Each row sits kRowStep below the one before, starting at kRowTop.
        const int top = kRowTop + kRowStep * r;
        addLabel(indexed(QStringLiteral("Labsen"), r), QRect(120, top, 300, kRowH),
                 QString(QChar(0xFF11 + r)), {{}, 0, {}, {}, kCentre});
        m_checks[r] = addCheckBox(indexed(QStringLiteral("Checks"), r), QRect(480, top, 300, kRowH),
                                  QString());
        // A tick turns a row from deducted to added, so the sheet recalculates and redraws at
        // once. This connection is made before the draft connection, so the step is entered first.
        connect(m_checks[r], &QCheckBox::clicked, this, [this] {
            compute();
            display();
        });
        // Area field indices interleave: row r's W is 2r and its L is 2r+1, so row 2 uses fields 4
        // and 5. On a length sheet, row r's L is field r.
        if (area)
            m_txtSub[2 * r] = addLineEdit(indexed(QStringLiteral("txtSub"), 2 * r),
                                          QRect(840, top, 900, kRowH), field);
        const int l = area ? 2 * r + 1 : r;
        m_txtSub[l] = addLineEdit(indexed(QStringLiteral("txtSub"), l),
                                  QRect(lengthX, top, 900, kRowH), field);
        if (area)
            makeNumberField(m_txtSub[2 * r]);
        makeNumberField(m_txtSub[l]);
        addLabel(indexed(QStringLiteral("Labk"), r), QRect(2760, top, 240, kRowH),
                 QStringLiteral("×"), {{}, 0, {}, {}, kCentre});
        m_labbai[r] = addLabel(indexed(QStringLiteral("Labbai"), r), QRect(3000, top, 480, kRowH),
                               QString(), {{}, 0, {}, {}, kCentre});
        m_labSubm[r] =
            addLabel(indexed(QStringLiteral("labSubm"), r), QRect(3540, top, 1080, kRowH),
                     QString(), {fonts::kGothic, 11.25, {}, kLightYellow, kRight});
        // Button names count from 1 while the other controls count from 0; capturing r makes each
        // button pick its own row.
        auto* pick = addButton(QStringLiteral("comSub%1").arg(r + 1), QRect(4680, top, 720, kRowH),
                               QStringLiteral("仕上") + QChar(0xFF11 + r));
        connect(pick, &QPushButton::clicked, this, [this, r] { pickRowNames(r); });
        // Name labels are indexed kNameSlots * r + s, the same index compute() and display() use.
        for (int s = 0; s < 3; ++s)
            m_labSub[kNameSlots * r + s] =
                addLabel(indexed(QStringLiteral("labSub"), kNameSlots * r + s),
                         QRect(kNameX[s], top, 1260, kRowH), QString(), {{}, 0, kBlue});
    }

    auto* ok =
        addButton(QStringLiteral("comOk"), QRect(8100, 3960, 1260, 375), QStringLiteral("ＯＫ"));
    connect(ok, &QPushButton::clicked, this, &PartialSheet::confirm);
    // Only the area note adds the rule for non-rectangular parts: the hand-computed area goes in
    // W, with 1 in L.
    addLabel(
        QStringLiteral("Label8"), QRect(120, 3840, 7860, 960),
        (area ? QStringLiteral("矩形（四角形）以外の場合は、手計算で算出した面積を幅（Ｗ）欄に記入"
                               "し、長さ（Ｌ）欄に「１」を記入すること。\n")
              : QString()) +
            (area ? QStringLiteral("チェック入力を利用して、突き出た部分の仕上げ材入力などができる"
                                   "。（チェック部分の面積は全体面積に加算される。）")
                  : QStringLiteral("チェック入力を利用して、突き出た部分の仕上げ材入力などができる"
                                   "。（チェック部分の長さは全体長さに加算される。）")),
        {fonts::kPGothic, 8.25, {}, {}, Qt::AlignLeft | Qt::AlignVCenter, true});
    // The length sheet's close box acts as ＯＫ: a screen never disappears
    // leaving none shown.
    connect(this, &Form::closeBoxUsed, this, &PartialSheet::confirm);

    // The length sheet leaves its W slots null, hence the test. textEdited fires only on user
    // edits, so display()'s setText does not feed the draft.
    for (QLineEdit* e : m_txtSub)
        if (e)
            connect(e, &QLineEdit::textEdited, this, &PartialSheet::keepDraft);
    for (QCheckBox* c : m_checks)
        connect(c, &QCheckBox::clicked, this, &PartialSheet::keepDraft);
    setUndoStack(&project.undoStack());
    // Undo and redo of a step of this room show its rows as they were.
    connect(&project, &Project::roomRevisited, this, [this] {
        // A hidden sheet ignores the signal; activate() reads the buffer again when the sheet is
        // shown.
        if (!isVisible())
            return;
        const RoomBuffer& b = m_data.roomBuffer;
        // The ticks are reset from the stored flags first, because display() draws amounts and
        // fields but never the check boxes.
        for (int r = 0; r < kPartialRows; ++r)
            m_checks[r]->setChecked(v(b.zougen[flag(category(), r)]) != 0);
        display();
    });
}

void PartialSheet::open(const PartialRequest& request) {
    // Only the request and the ticks change here; the boxes are cleared and refilled by
    // activate().
    m_request = request;
    const RoomBuffer& b = m_data.roomBuffer;
    for (int r = 0; r < kPartialRows; ++r)
        m_checks[r]->setChecked(v(b.zougen[flag(category(), r)]) != 0);
}

void PartialSheet::activate() {
    const ProjectData& p = m_data;
    const RoomBuffer& b = p.roomBuffer;
    const int c = category();
    m_labBusyo->setText(m_request.pickTitle);
    m_lblsitu->setText(p.job.situmei[p.currentRoom]);
    // Room numbers are shown from 1, while currentRoom counts from 0.
    m_labbangou->setText(QString::number(p.currentRoom + 1));
    m_labDuusitu->setText(b.sunpou[kRoomCount].toText());
    // One room's quantity of the category times the room count: 12 and 3 rooms show 36.
    m_labzen->setText(numbers::format(v(b.suuryou[kSingleRoomRow + c]) * v(b.sunpou[kRoomCount])));
    for (int i = 0; i < fieldCount(); ++i)
        m_txtSub[i]->clear();
    for (QLabel* l : m_labSub)
        l->clear();
    // An empty entry list is passed, so the boxes just cleared are not taken as entries; the ticks
    // as they stand still apply.
    compute(false);
    display();
    focusField(m_txtSub[0]);
}

QList<QString> PartialSheet::shownEntries() const {
    // Each box's number text in field order: W and L pairs on an area sheet, L alone on a length
    // sheet.
    QList<QString> fields;
    for (int i = 0; i < fieldCount(); ++i)
        fields << numberText(m_txtSub[i]);
    return fields;
}

PartialTicks PartialSheet::shownTicks() const {
    PartialTicks ticks{};
    for (int r = 0; r < kPartialRows; ++r)
        ticks[r] = m_checks[r]->isChecked();
    return ticks;
}

void PartialSheet::keepDraft() {
    // Records what is on screen, without calculating or adding an undo step.
    m_project.setPartialDraft(category(), shownEntries(), shownTicks());
}

void PartialSheet::compute(bool entries, bool names) {
    QList<std::pair<int, QString>> shownNames;
    // Names are gathered only when asked, as before a pick, each keyed by its slot in the buffer.
    if (names)
        for (int r = 0; r < kPartialRows; ++r)
            for (int s = 0; s < kNameSlots; ++s) {
                const QLabel* name = m_labSub[kNameSlots * r + s];
                if (name->text() != kNoEntry) // a notice, not a name
                    shownNames.append({partialName(category(), r, s), name->text()});
            }
    // With entries false, an empty list goes in place of the boxes; the step's label names the
    // category.
    m_project.enterPartial(category(), entries ? shownEntries() : QList<QString>(), shownTicks(),
                           shownNames,
                           tally::categoryName(category()) + QStringLiteral("の部分仕上の入力"));
}

void PartialSheet::display() {
    const RoomBuffer& b = m_data.roomBuffer;
    const int c = category();
    m_labZenmen->setText(numbers::format(v(b.suuryou[mainQuantity(c)])));
    for (int s = 0; s < kNameSlots; ++s)
        m_labSsia[s]->setText(b.siagemei[mainName(c, s)]);
    // Every other box is rewritten from the buffer, so a typed form shows as it was stored.
    for (int i = 0; i < fieldCount(); ++i)
        if (!holdsBadSum(m_txtSub[i])) // a sum to mend stays in sight
            m_txtSub[i]->setText(numbers::format(b.sunpou[partialField(c, i)]));
    for (int r = 0; r < kPartialRows; ++r) {
        const CellValue& amount = b.suuryou[partialAmount(c, r)];
        // A row with a zero amount shows no amount, count or names, even if names are stored for
        // it.
        const bool shown = v(amount) != 0;
        m_labSubm[r]->setText(shown ? numbers::format(amount) : QString());
        m_labbai[r]->setText(shown ? b.sunpou[kRoomCount].toText() : QString());
        for (int s = 0; s < kNameSlots; ++s)
            m_labSub[kNameSlots * r + s]->setText(shown ? b.siagemei[partialName(c, r, s)]
                                                        : QString());
    }
}

void PartialSheet::pickRowNames(int row) {
    // The boxes and shown names are stored first, so the current edits count. A 0 in the tested
    // field (W of an area row, L of a length row) puts the notice in the row's first name label
    // instead of opening the picker.
    compute(true, true);
    if (numbers::value(QStringView(numberText(m_txtSub[testedField(row)]))) == 0) {
        m_labSub[kNameSlots * row]->setText(kNoEntry);
        return;
    }
    emit pickRequested(rowPickRequest(m_data.roomBuffer, m_request, row));
}

void PartialSheet::confirm() {
    // Recalculates with the ticks as they stand and an empty entry list, then hands control back
    // to the room sheet.
    compute(false);
    emit roomSheetRequested();
}

bool PartialSheet::keyDown(QWidget* control, int key) {
    // Only the sheet's own boxes are handled; any other control falls through to the form.
    const auto it = std::find(m_txtSub.begin(), m_txtSub.begin() + fieldCount(), control);
    if (it == m_txtSub.begin() + fieldCount())
        return false;
    const int i = int(it - m_txtSub.begin());
    // Enter and Down store and redraw before moving on; on the last box the focus stays put.
    if (key == keys::kEnter || key == keys::kDown) {
        compute();
        display();
        focusField(m_txtSub[std::min(i + 1, fieldCount() - 1)]);
        return true;
    }
    // Escape and Up move back without storing; on the first box the focus stays put.
    if (key == keys::kEscape || key == keys::kUp) {
        focusField(m_txtSub[std::max(i - 1, 0)]);
        return true;
    }
    return false;
}
