/*
 * Lets the user enter and revise one room's dimensions, openings, corrections, room count and
 * remarks, and shows the quantities worked out from them. The sheet only reads the project's data
 * through m_data and makes every change through m_project. The constructor lays out fixed-position
 * widget arrays indexed by the layout constants, so m_sun[i] matches field i of SheetFields.
 * showRoom empties the sheet with Cria and then draws it with hyouji. Typing stores a recovery
 * draft, and Enter stores and redraws the room. Moving, printing, leaving and the finish buttons
 * each check for a bad sum first and then call calculate before they act.
 */
#include "room_sheet.h"

#include "partial/partial_calc.h"
#include "project/numbers.h"
#include "takeoff/keisan.h"
#include "widgets/entry_rules.h"
#include "widgets/fonts.h"
#include "widgets/keys.h"
#include "widgets/palette.h"
#include "widgets/prompts.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>
#include <vector>

using namespace layout;

using namespace colour;

namespace {

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kCentre = Qt::AlignCenter;

// Left edges of the grid's columns.
constexpr int kDimensionX[] = {840, 1560, 2280, 3000}; // 間口 奥行 天井高 腰高
// Each category takes an 840-wide column starting at 3840, so cat 0 is at 3840 and cat 5 at 8040,
// the same x as the finish table's main-quantity column.
constexpr int categoryX(int cat) { return 3840 + 840 * cat; }
constexpr int kFieldW = 735, kFieldH = 270, kResultH = 255;
// Opening rows are 1-based and 240 apart, starting at 2040, so row 3 sits at 2520. Result labels
// of opening rows use the same tops, so they line up with their input boxes.
constexpr int openingTop(int j) { return 2040 + 240 * (j - 1); }

// Background of a grid row's result labels, so that rows can be told apart.
QColor gridRowColour(int row) {
    using namespace gridrow;
    if (row == kSub1 || row == kNet)
        return kLightYellow;
    if (row == kShapeTotal || row == kOpeningsTotal || row == kSingleRoom)
        return kLightOrange;
    // Parity is counted from the first opening row, so the first, third and later odd opening rows
    // are yellow and the rest are white.
    if (isOpening(row)) // odd opening rows yellow
        return (row - opening(1)) % 2 == 0 ? kLightYellow : kWhite;
    return kWhite;
}
// Background of the main quantity of a category: yellow and orange in turn.
QColor mainQuantityColour(int cat) { return cat % 2 == 0 ? kLightYellow : kLightOrange; }

// Where a grid row stands on the sheet.
int gridRowTop(int row) {
    constexpr int shapeRowTops[] = {960, 1200, 1440, 1680}; // the last is the total
    // The shape rows, the shape total among them, take their tops from this table, which relies on
    // those rows being numbered 0 to 3.
    if (row <= gridrow::kShapeTotal)
        return shapeRowTops[row];
    if (gridrow::isOpening(row))
        return openingTop(row - gridrow::opening(1) + 1);
    // The sums line up with their captions in buildGrid: openings total at 4080, net at 4320 and
    // single-room total at 4800. The 4560 row holds the correction boxes, which are inputs rather
    // than results.
    return row == gridrow::kOpeningsTotal ? 4080 : row == gridrow::kNet ? 4320 : 4800;
}

void setText(QLabel* l, const QString& t) {
    // Assigning only when the text differs leaves an unchanged box untouched; QLineEdit::setText
    // would otherwise reset its cursor.
    if (l->text() != t)
        l->setText(t);
}
void setText(QLineEdit* e, const QString& t) {
    if (e->text() != t)
        e->setText(t);
}

} // namespace

RoomSheet::RoomSheet(Project& project, Prompts& prompts)
    : Form(QStringLiteral("frmInput"), QStringLiteral("ノルダデータ入力シート"), 8820, 8460, false),
      m_project(project), m_data(project.data()), m_prompts(prompts) {
    client()->setFont(fonts::font(fonts::kGothic, 9));
    addLabel(QStringLiteral("Label1"), QRect(120, 0, 1455, 300), QStringLiteral("工　事　名"));
    m_lblkojmi = addLabel(QStringLiteral("lblkojmi"), QRect(1680, 0, 3975, 300), QString(),
                          {{}, 0, {}, {}, kCentre});
    addLabel(QStringLiteral("Label2"), QRect(120, 360, 1300, 300), QStringLiteral("番号＆室名"));
    m_lblSituf = addLabel(QStringLiteral("lblSituf"), QRect(1440, 360, 615, 330), QString(),
                          {fonts::kGothic, 14.25, {}, {}, kRight});
    m_lblSitumi = addLabel(QStringLiteral("lblSitumi"), QRect(2280, 360, 1935, 330), QString());
    m_lblFail = addLabel(QStringLiteral("lblFail"), QRect(4320, 360, 4335, 300), QString(),
                         {{}, 0, {}, {}, kCentre});
    buildGrid();
    buildFinishTable();
    // Each box gets an entry rule: opening symbol boxes take free text and every other box is a
    // number field.
    for (int i = 0; i < kSheetBoxes; ++i) {
        if (isOpeningSymbol(i)) // 記号 keeps full Japanese input
            makeSavedTextField(m_sun[i]);
        else
            makeNumberField(m_sun[i]);
    }

    addLabel(QStringLiteral("Label90"), QRect(120, 7440, 600, 255), QStringLiteral("備考"));
    for (int k = 0; k < 3; ++k) {
        // Each caption is "NO" followed by a full-width digit, １ to ３.
        addLabel(indexed(QStringLiteral("lblNo"), k), QRect(720, 7200 + 240 * k, 360, 255),
                 QStringLiteral("NO") + QChar(0xFF11 + k));
        m_bikou[k] =
            addLineEdit(indexed(QStringLiteral("txtBikou"), k),
                        QRect(1080, 7200 + 240 * k, 7695, kFieldH), {fonts::kPGothic, 11.25});
        makeSavedTextField(m_bikou[k]);
    }

    auto* print = addButton(QStringLiteral("Command3"), QRect(0, 8040, 2295, 375),
                            QStringLiteral("印刷（表示中のシート）"));
    auto* clear = addButton(QStringLiteral("Command1"), QRect(2400, 8040, 2295, 375),
                            QStringLiteral("クリア（表示中のデータ）"));
    m_mae =
        addButton(QStringLiteral("cmdMae"), QRect(4800, 8040, 975, 375), QStringLiteral("ＵＰ"));
    m_ato = addButton(QStringLiteral("cmdAto"), QRect(5880, 8040, 975, 375),
                      QStringLiteral("ＤＯＷＮ"));
    auto* back = addButton(QStringLiteral("cmdOwari"), QRect(6960, 8040, 1815, 375),
                           QStringLiteral("中止（戻る）"));
    watch(m_mae);
    watch(m_ato);
    connect(print, &QPushButton::clicked, this, &RoomSheet::printSheet);
    connect(clear, &QPushButton::clicked, this, &RoomSheet::clearRoom);
    // Both directions go through moveRoom, which stores the shown room before stepping.
    connect(m_mae, &QPushButton::clicked, this, [this] { moveRoom(+1); });
    connect(m_ato, &QPushButton::clicked, this, [this] { moveRoom(-1); });
    connect(back, &QPushButton::clicked, this, &RoomSheet::leave);

    // textEdited fires only on user edits, not on setText, so redraws by hyouji or Cria store no
    // draft. Each keystroke refreshes the recovery copy.
    for (QLineEdit* e : m_sun)
        connect(e, &QLineEdit::textEdited, this, &RoomSheet::keepDraft);
    for (QLineEdit* e : m_bikou)
        connect(e, &QLineEdit::textEdited, this, &RoomSheet::keepDraft);
    setUndoStack(&project.undoStack());
    // Undo and redo of a step of this room show the room as it was: the
    // project has made it the open one.
    connect(&project, &Project::roomRevisited, this, [this] {
        // A hidden sheet does not redraw here, because activate redraws it the next time it is
        // shown.
        if (isVisible())
            showRoom();
    });
    // A copy or move undone from here may change the open room or its name.
    connect(&project, &Project::changed, this, [this](Project::Part part) {
        if (isVisible() && part == Project::Part::RoomNames)
            showRoom();
    });
    // Beside the described controls, in the heading's free corner: the drawing.
    auto* drawing = addButton(QStringLiteral("cmdZumen"), QRect(7560, 0, 1215, 300),
                              QStringLiteral("図面（F7）"));
    drawing->setFocusPolicy(Qt::NoFocus); // the box being filled keeps the focus
    connect(drawing, &QPushButton::clicked, this, &RoomSheet::drawingRequested);
}

void RoomSheet::buildGrid() {
    const Look field{fonts::kPGothic, 11.25, {}, {}, kRight};
    const QString heads[] = {QStringLiteral("間口"), QStringLiteral("奥行"),
                             QStringLiteral("天井高"), QStringLiteral("腰高")};
    const QString categories[] = {QStringLiteral("床"),   QStringLiteral("腰壁"),
                                  QStringLiteral("壁"),   QStringLiteral("天井"),
                                  QStringLiteral("巾木"), QStringLiteral("回縁")};
    addLabel(QStringLiteral("lblHead"), QRect(0, 720, 735, 240), QStringLiteral("室形状"),
             {{}, 0, {}, {}, kCentre});
    for (int c = 0; c < 4; ++c)
        addLabel(indexed(QStringLiteral("lblHead"), c), QRect(kDimensionX[c], 720, kFieldW, 240),
                 heads[c], {{}, 0, {}, {}, kCentre});
    for (int cat = 0; cat < kCategories; ++cat)
        addLabel(indexed(QStringLiteral("lblCat"), cat), QRect(categoryX(cat), 720, kFieldW, 240),
                 categories[cat], {{}, 0, {}, {}, kCentre});

    auto sun = [&](int i, int x, int y, const Look& look) {
        m_sun[i] =
            addLineEdit(indexed(QStringLiteral("txtSun"), i), QRect(x, y, kFieldW, kFieldH), look);
    };
    // Room shape: 主室 0..3, 付室１ 4..5, 付室２ 6..7 and the lower ceiling height 55.
    const int shapeTops[] = {960, 1200, 1440};
    const QString shapeRows[] = {QStringLiteral("主 　室"), QStringLiteral("付室 １"),
                                 QStringLiteral("付室 ２")};
    for (int r = 0; r < 3; ++r)
        addLabel(indexed(QStringLiteral("lblRow"), r), QRect(0, shapeTops[r], 800, kResultH),
                 shapeRows[r]);
    // The main room's four boxes use their own index as the column, which relies on
    // kMainWidth..kWainscotHeight being 0 to 3.
    for (int i = kMainWidth; i <= kWainscotHeight; ++i)
        sun(i, kDimensionX[i], 960, field);
    for (int k = 0; k < 2; ++k) {
        sun(sub1Field(k), kDimensionX[k], 1200, field);
        sun(sub2Field(k), kDimensionX[k], 1440, field);
    }
    addLabel(QStringLiteral("lblHikui"), QRect(2280, 1200, 1455, 240),
             QStringLiteral("低い方の天井高"), {{}, 0, {}, {}, kCentre});
    // The lower ceiling height shares the 付室２ row, under the 腰高 column and below its caption
    // placed at 2280,1200.
    sun(kLowerCeilingField, kDimensionX[3], 1440, field);

    // Openings.
    const QString openingHeads[] = {QStringLiteral("記号"), QStringLiteral("開口幅"),
                                    QStringLiteral("開口高"), QStringLiteral("床高"),
                                    QStringLiteral("箇所数")};
    const int openingX[] = {0, 840, 1560, 2280, 3000};
    for (int k = 0; k < 5; ++k)
        addLabel(indexed(QStringLiteral("lblOpening"), k), QRect(openingX[k], 1800, kFieldW, 240),
                 openingHeads[k], {{}, 0, {}, {}, kCentre});
    for (int j = 1; j <= kOpeningRows; ++j)
        for (int k = 0; k < 5; ++k) {
            Look look = field;
            if (k == kOpeningSymbol)
                look.align = kCentre;
            sun(openingField(j, k), openingX[k], openingTop(j), look);
        }

    // Sums, corrections and the room count.
    const struct {
        int top;
        const char16_t* caption;
    } sums[] = {{4080, u"開口部等の総面積"},
                {4320, u"仕上部分の面積計"},
                {4560, u"補正増(＋)減(－)"},
                {4800, u"仕上面積単室合計"}};
    for (int k = 0; k < 4; ++k)
        addLabel(indexed(QStringLiteral("lblSum"), k), QRect(1800, sums[k].top, 1935, kResultH),
                 QString::fromUtf16(sums[k].caption), {{}, 0, {}, {}, kRight});
    // The correction boxes are inputs on the 4560 row, between the net and single-room results.
    // Keisan adds each one to its category's single-room total.
    for (int cat = 0; cat < kCategories; ++cat)
        sun(correction(cat), categoryX(cat), 4560, {fonts::kPGothic, 9.75, {}, {}, kRight});
    addLabel(QStringLiteral("lblDoukei"), QRect(120, 4680, 960, kResultH),
             QStringLiteral("同形室数"));
    // The room count box is built outside the sun helper because it is narrower and has its own
    // red, centred look.
    m_sun[kRoomCount] =
        addLineEdit(indexed(QStringLiteral("txtSun"), kRoomCount), QRect(1080, 4680, 615, kFieldH),
                    {fonts::kPGothic, 11.25, kRed, {}, kCentre});
    // Tab goes in reading order (付室１ 間口, 奥行, then 付室２), row by row.
    std::vector<QLineEdit*> reading;
    for (QLineEdit* e : m_sun)
        if (e)
            reading.push_back(e);
    // Sorting by (y, x) makes Tab follow the sheet row by row instead of index order. stable_sort
    // keeps index order for any boxes at the same position.
    std::stable_sort(reading.begin(), reading.end(), [](QLineEdit* a, QLineEdit* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    for (std::size_t k = 1; k < reading.size(); ++k)
        setTabOrder(reading[k - 1], reading[k]);

    // Result labels: rows 0..3 of the shape, 8 opening rows, then the sums.
    for (int i = 0; i < kGridCells; ++i) {
        // gridRow and gridCategory split a cell index into its row and category, which set the
        // label's top and its column.
        const int row = gridRow(i), cat = gridCategory(i);
        m_men[i] = addLabel(indexed(QStringLiteral("lblmen"), i),
                            QRect(categoryX(cat), gridRowTop(row), kFieldW, kResultH), QString(),
                            {fonts::kPGothic, 11.25, {}, gridRowColour(row), kRight});
    }
}

void RoomSheet::buildFinishTable() {
    const struct {
        int x;
        const char16_t* caption;
    } heads[] = {{30, u"主体仕上 (部分)"},
                 {1680, u"主体仕上　１"},
                 {3720, u"主体仕上　２"},
                 {5880, u"主体仕上　３"},
                 {8040, u"主体面積"}};
    for (int k = 0; k < 5; ++k)
        addLabel(indexed(QStringLiteral("lblFinishHead"), k), QRect(heads[k].x, 5160, 1600, 240),
                 QString::fromUtf16(heads[k].caption));
    for (const FinishButton& b : kFinishButtons) {
        // Each button sits on its category's line, 240 apart from 5400. Partial-finish buttons are
        // the narrow ones at x 720, beside the main ones at x 0.
        const int top = 5400 + 240 * b.category;
        auto* button = addButton(QString::fromLatin1(b.name),
                                 b.partial ? QRect(720, top, 615, 240) : QRect(0, top, 735, 240),
                                 QString::fromUtf16(b.caption));
        // b refers to an element of kFinishButtons, so the lambda holds that element's address and
        // relies on the array outliving the buttons.
        connect(button, &QPushButton::clicked, this, [this, &b] { finishButton(b); });
    }
    for (int cat = 0; cat < kCategories; ++cat) {
        const int top = 5400 + 240 * cat;
        m_labp[cat] = addLabel(indexed(QStringLiteral("labp"), cat), QRect(1320, top, 240, 240),
                               QString(), {{}, 0, kRed, {}, kCentre});
        const int nameX[] = {1560, 3720, 5880};
        for (int s = 0; s < 3; ++s)
            m_siag[mainName(cat, s)] = addLabel(
                indexed(QStringLiteral("lblSiag"), mainName(cat, s)),
                QRect(nameX[s], top, 2175, 240), QString(), {fonts::kPGothic, 11.25, kBlue});
        // Main quantities share m_men with the grid's result labels, at index mainQuantity(cat).
        m_men[mainQuantity(cat)] = addLabel(
            indexed(QStringLiteral("lblmen"), mainQuantity(cat)), QRect(8040, top, kFieldW, 240),
            QString(), {fonts::kGothic, 11.25, {}, mainQuantityColour(cat), kRight});
    }
    addLabel(QStringLiteral("lblLegendMark"), QRect(1320, 6960, 240, 240), QStringLiteral("●"),
             {{}, 0, kRed, {}, kCentre});
    addLabel(
        QStringLiteral("lblLegend"), QRect(1680, 6960, 7000, 240),
        QStringLiteral("印が付く仕上は、主体仕上の外に部分仕上があり、主体面積が増減されます。"));
}

void RoomSheet::activate() {
    // The project opens the room first, and showRoom then draws the working copy it holds.
    m_project.openRoom();
    showRoom();
    focusField(m_sun[0]);
}

void RoomSheet::showRoom() {
    const ProjectData& p = m_data;
    setText(m_lblkojmi, p.job.kouji.toText());
    setText(m_lblFail, QDir::toNativeSeparators(p.file.jobFilePath));
    // Cria runs before hyouji, so nothing drawn for another room remains in a box or label that
    // hyouji leaves alone.
    Cria();
    hyouji();
}

void RoomSheet::hyouji() {
    const ProjectData& p = m_data;
    const RoomBuffer& b = p.roomBuffer;
    setText(m_lblSitumi, p.job.situmei[p.currentRoom]);
    setText(m_lblSituf, QString::number(p.currentRoom + 1));
    const SheetFields shown = sheetFieldsOf(b);
    m_project.blankZeroEntries(); // a zero is shown, and stored, as empty
    for (int i = 0; i < kSheetBoxes; ++i)
        if (!holdsBadSum(m_sun[i])) // a sum to mend stays in sight
            setText(m_sun[i], shown[i]);
    for (int i = 0; i < kResultLabels; ++i)
        setText(m_men[i],
                numbers::value(b.suuryou[i]) != 0 ? numbers::format(b.suuryou[i]) : QString());
    for (int i = 0; i < kMainNames; ++i)
        setText(m_siag[i], b.siagemei[i]);
    for (int k = 0; k < kBikou; ++k)
        setText(m_bikou[k], b.bikou[k]);
    for (int cat = 0; cat < kCategories; ++cat) {
        setText(m_labp[cat], hasPartialFinish(b, cat) ? QStringLiteral("●") : QString());
        // This overwrites the main-quantity labels filled by the loop above, so a main quantity of
        // 0 still shows its formatted number, unlike the grid.
        setText(m_men[mainQuantity(cat)],
                numbers::format(numbers::value(b.suuryou[mainQuantity(cat)])));
    }
}

void RoomSheet::Cria() {
    for (QLineEdit* e : m_sun)
        setText(e, QString());
    for (QLabel* l : m_men)
        setText(l, QString());
    for (QLabel* l : m_labp)
        setText(l, QString());
    for (QLabel* l : m_siag)
        setText(l, QString());
    for (QLineEdit* e : m_bikou)
        setText(e, QString());
}

// calculate and keepDraft both build on this, so drafts and stored rooms read the boxes through
// the same numberText rule.
SheetFields RoomSheet::shownFields() const {
    SheetFields fields;
    for (int i = 0; i < kSheetBoxes; ++i)
        fields[i] = numberText(m_sun[i]);
    return fields;
}

RemarkFields RoomSheet::shownRemarks() const {
    RemarkFields remarks;
    for (int k = 0; k < kBikou; ++k)
        remarks[k] = m_bikou[k]->text();
    return remarks;
}

// Runs on every user edit of any box or remark.
void RoomSheet::keepDraft() { m_project.setRoomDraft(shownFields(), shownRemarks()); }

void RoomSheet::calculate(const QString& what) {
    // An empty `what` leaves the step name to the project, which by the header's rule is the
    // room's default entry step.
    m_project.enterRoomFields(shownFields(), shownRemarks(), what);
}

// Boxes are checked in index order, so the bad box with the lowest index takes the focus.
bool RoomSheet::stopsAtABadSum() {
    for (QLineEdit* e : m_sun)
        if (holdsBadSum(e)) {
            focusField(e);
            return true;
        }
    return false;
}

void RoomSheet::moveRoom(int step) {
    // A bad sum stops the move before anything is stored, so the room and the typed text stay as
    // they are.
    if (stopsAtABadSum())
        return;
    calculate();
    // The current room is stored before the step, and stepRoom then makes another room the working
    // copy, which the next lines draw afresh.
    m_project.stepRoom(step);
    Cria();
    hyouji();
    focusField(m_sun[0]);
}

void RoomSheet::clearRoom() {
    const ProjectData& p = m_data;
    if (m_prompts.message(this,
                          p.job.situmei[p.currentRoom] +
                              QStringLiteral(" のデーターを全てクリアしていいですか？"),
                          QStringLiteral("データー入力"), Prompts::Buttons::OkCancel)) {
        // There is no bad-sum check, because the room's entries are discarded anyway. Only Cria
        // follows, so the sheet is left empty rather than redrawn.
        m_project.clearRoom();
        Cria();
    }
}

void RoomSheet::printSheet() {
    if (stopsAtABadSum())
        return;
    calculate();
    // The job file write is requested before the print room is set and the preview is requested,
    // so the preview follows a written file.
    emit jobFileWriteRequested();
    // The print room is given by name and by the same 1-based number m_lblSituf shows.
    m_project.setPrintRoom(m_data.job.situmei[m_data.currentRoom], m_data.currentRoom + 1);
    emit previewRequested();
}

void RoomSheet::leave() {
    if (stopsAtABadSum())
        return;
    calculate();
    emit mainSheetRequested();
}

void RoomSheet::finishButton(const FinishButton& button) {
    // Every finish button takes in what was typed, and stores the room: the
    // picker writes into the stored room.
    if (stopsAtABadSum())
        return;
    calculate();
    // If the project refuses the finish, the wainscot row's first name slot shows kNoWainscot, the
    // other two slots are emptied, and no picker or partial sheet opens.
    if (m_project.refuseFinish(button)) {
        setText(m_siag[mainName(kWainscot, 0)], kNoWainscot);
        setText(m_siag[mainName(kWainscot, 1)], QString());
        setText(m_siag[mainName(kWainscot, 2)], QString());
        return;
    }
    // Both requests are built after calculate, so mainPickRequest reads a stored room that
    // includes what was typed.
    if (button.partial)
        emit partialSheetRequested(partialRequest(button));
    else
        emit pickRequested(mainPickRequest(m_data.roomBuffer, button));
}

void RoomSheet::focusByFunctionKey(QWidget* control, int key) {
    const bool onButton = control == m_mae || control == m_ato;
    // Offsets 0 to 5 are F1 to F6. On the ＵＰ or ＤＯＷＮ button, F3 and F4 swap targets and F6 does
    // nothing. For example, F3 in a box goes to the room count, but on a button it goes to the
    // first correction.
    switch (key - keys::kF1) {
    case 0:
        focusField(m_sun[0]);
        break;
    case 1:
        focusField(m_sun[openingField(1, kOpeningSymbol)]);
        break;
    case 2:
        focusField(m_sun[onButton ? correction(0) : kRoomCount]);
        break;
    case 3:
        focusField(m_sun[onButton ? kRoomCount : correction(0)]);
        break;
    case 4:
        focusField(m_bikou[0]);
        break;
    case 5:
        if (!onButton)
            focusField(m_sun[kLowerCeilingField]);
        break;
    }
}

bool RoomSheet::eventFilter(QObject* watched, QEvent* event) {
    // F7 in any box or button of the sheet: the drawing window beside it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7) {
        // The key is consumed, so it never reaches Form's handling or the focused control.
        emit drawingRequested();
        return true;
    }
    return Form::eventFilter(watched, event);
}

bool RoomSheet::keyDown(QWidget* control, int key) {
    // F1 to F6 are consumed even when focusByFunctionKey moves no focus.
    if (key >= keys::kF1 && key < keys::kF1 + 6) {
        focusByFunctionKey(control, key);
        return true;
    }
    const bool forward = key == keys::kEnter || key == keys::kDown;
    const bool back = key == keys::kEscape || key == keys::kUp;
    if (!forward && !back)
        return false;
    if (const auto it = std::find(m_sun.begin(), m_sun.end(), control); it != m_sun.end()) {
        const int i = int(it - m_sun.begin());
        if (forward) {
            // Enter or Down in a box stores the room under that box's step name and redraws it, so
            // the results follow each entry. The focus then moves by index, not by tab order.
            calculate(Project::roomEntryStep(i));
            hyouji();
            // The lower ceiling box has the last index, so m_sun[i + 1] would run past the array;
            // the first remark takes the focus instead.
            if (i == kLowerCeilingField)
                focusField(m_bikou[0]);
            else
                focusField(m_sun[i + 1]);
        } else if (i > 0) {
            // Escape or Up in the first box moves nothing but is still consumed.
            focusField(m_sun[i - 1]);
        }
        return true;
    }
    if (const auto it = std::find(m_bikou.begin(), m_bikou.end(), control); it != m_bikou.end()) {
        const int k = int(it - m_bikou.begin());
        // Moving forward from the third remark wraps to the first, and moving back from the first
        // goes to the room count box. Remarks are not computed here; the next calculate stores
        // them.
        if (forward)
            focusField(m_bikou[(k + 1) % 3]);
        else if (k > 0)
            focusField(m_bikou[k - 1]);
        else
            focusField(m_sun[kRoomCount]);
        return true;
    }
    // Other keys, and controls that are neither boxes nor remarks, are returned as not handled.
    return false;
}
