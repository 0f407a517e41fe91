/*
 * Shows the tallied materials of one category at a time in a grid of 30 rows, each holding a name
 * and a quantity, with 15 rows per column. ＵＰ and ＤＯＷＮ move round the six categories. activate()
 * shows the tally mode, counts each category's list once and starts again at category 0.
 * zaiprint() redraws the grid from those counts and from m_data.tally, and step() moves to another
 * category. Enter or a double click on a filled row emits breakdownRequested with the category and
 * the material name. 印刷 and 中止（戻る） only emit signals for whoever owns the screen.
 */
#include "tally_screen.h"

#include "project/numbers.h"
#include "reports/tally.h"
#include "widgets/fonts.h"
#include "widgets/full_width.h"
#include "widgets/keys.h"
#include "widgets/palette.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace colour;

namespace {

// The headings are indexed by category number 0..5, which is the same order step() cycles through.
const char16_t* const kHeadings[6] = {u"床", u"腰 壁", u"壁", u"天 井", u"巾 木", u"回 縁"};

// Marked falls through to the final return, and so does any value outside the three listed.
QString tallyModeText(TallyMode mode) {
    switch (mode) {
    case TallyMode::Unmarked:
        return QStringLiteral("「＊」　を除いた、合計を印刷します。");
    case TallyMode::All:
        return QStringLiteral("「＊」　を含めた、全ての合計を印刷します。");
    case TallyMode::Marked:
        break;
    }
    return QStringLiteral("「＊」　部分の合計を印刷します。");
}

} // namespace

// The form has no close box; it is left through printOptionsRequested or mainSheetRequested.
TallyScreen::TallyScreen(Project& project)
    : Form(QStringLiteral("frmGoukei"), QStringLiteral("ノルダ集計表"), 8040, 7845, false),
      m_project(project), m_data(project.data()) {
    m_heading = addLabel(QStringLiteral("lblGsiage"), QRect(3240, 120, 1455, 375), QString(),
                         {fonts::kMincho, 18, kRed, {}, Qt::AlignCenter});
    const Look head{fonts::kMincho, 12, kBlue, kGrey, Qt::AlignLeft | Qt::AlignVCenter};
    Look quantityHead = head;
    quantityHead.align = Qt::AlignCenter;
    addLabel(QStringLiteral("Label3"), QRect(240, 600, 2775, 255),
             QStringLiteral(" NO　  材　 料　 名"), head);
    addLabel(QStringLiteral("Label4"), QRect(3000, 600, 975, 255), QStringLiteral("数量"),
             quantityHead);
    addLabel(QStringLiteral("Label5"), QRect(4080, 600, 2775, 255),
             QStringLiteral(" NO  　材　 料　 名"), head);
    addLabel(QStringLiteral("Label6"), QRect(6840, 600, 975, 255), QStringLiteral("数量"),
             quantityHead);
    // k counts the rows 1..30. Rows 1–15 fill the left column and rows 16–30 the right; for
    // example, k = 16 gives y = 960 + 360 * 0 = 960, beside row 1. Row k owns grid boxes 2k − 2
    // (name) and 2k − 1 (quantity), so row 16 owns boxes 30 and 31. Row numbers below 10 are shown
    // in full width.
    for (int k = 1; k <= 30; ++k) {
        const bool right = k > 15;
        const int y = 960 + 360 * ((k - 1) % 15);
        addLabel(Form::indexed(QStringLiteral("lblRowNo"), k),
                 QRect(right ? 4080 : 240, y, 375, 255),
                 k < 10 ? fullWidthNumber(k) : QString::number(k),
                 {fonts::kMincho, 12, {}, {}, Qt::AlignCenter});
        m_grid[2 * k - 2] = addLineEdit(indexed(QStringLiteral("txtGsia"), 2 * k - 2),
                                        QRect(right ? 4440 : 600, y, 2415, 375), {{}, 0, kMagenta});
        m_grid[2 * k - 1] = addLineEdit(
            indexed(QStringLiteral("txtGsia"), 2 * k - 1), QRect(right ? 6840 : 3000, y, 975, 375),
            {fonts::kMincho, 9.75, kMagenta, {}, Qt::AlignRight | Qt::AlignVCenter});
    }
    // Beside the described controls: the unit above the right quantity column,
    // and red notes in the gaps above and below the explanation.
    m_tani = addLabel(QStringLiteral("lblTani"), QRect(5880, 300, 1935, 255), QString(),
                      {fonts::kMincho, 10.5, kBlue, {}, Qt::AlignRight | Qt::AlignVCenter});
    m_overflow = addLabel(QStringLiteral("lblKeikoku"), QRect(480, 6420, 7335, 255), QString(),
                          {fonts::kPGothic, 11.25, kRed});
    m_setum = addLabel(QStringLiteral("lblSetum"), QRect(480, 6720, 6135, 255), QString(),
                       {fonts::kPGothic, 11.25, kDarkRed});
    m_nonFinite = addLabel(QStringLiteral("lblKetaafure"), QRect(480, 7005, 7335, 255), QString(),
                           {fonts::kPGothic, 11.25, kRed});
    auto* print =
        addButton(QStringLiteral("cmdInsatu"), QRect(240, 7320, 1095, 375), QStringLiteral("印刷"));
    auto* up =
        addButton(QStringLiteral("cmdUp"), QRect(3000, 7320, 1095, 375), QStringLiteral("ＵＰ"));
    auto* down = addButton(QStringLiteral("cmdDown"), QRect(4080, 7320, 1095, 375),
                           QStringLiteral("ＤＯＷＮ"));
    auto* back = addButton(QStringLiteral("cmdCanse"), QRect(6720, 7320, 1095, 375),
                           QStringLiteral("中止（戻る）"));
    connect(print, &QPushButton::clicked, this, &TallyScreen::printOptionsRequested);
    connect(up, &QPushButton::clicked, this, [this] { step(+1); });
    connect(down, &QPushButton::clicked, this, [this] { step(-1); });
    connect(back, &QPushButton::clicked, this, &TallyScreen::mainSheetRequested);
}

void TallyScreen::activate() {
    // m_counts is filled only here, and both zaiprint() and requestBreakdown() rely on it, so a
    // tally that changes while this screen is shown is not picked up until the next activate().
    const TallyState& t = m_data.tally;
    m_setum->setText(tallyModeText(t.tallyMode));
    for (int cat = 0; cat < layout::kCategories; ++cat)
        m_counts[cat] = tallyCount(t.tallies[cat]);
    m_shownCategory = 0;
    m_nonFinite->setText(nonFiniteNote(m_data.job, t.tallyMode));
    zaiprint();
}

void TallyScreen::zaiprint() {
    // All 60 boxes are cleared first, so rows left over from a longer list of the previous
    // category do not stay on screen.
    for (QLineEdit* box : m_grid)
        box->clear();
    m_heading->setText(QString::fromUtf16(kHeadings[m_shownCategory]));
    m_tani->setText(QStringLiteral("単位：") + tally::unitName(m_shownCategory));
    // The overflow note depends on the category shown, so it is rebuilt on every redraw; the
    // non-finite note is set once in activate().
    m_overflow->setText(tallyOverflowNote(m_data.job, m_data.tally.tallyMode, m_shownCategory));
    const TallyList& list = m_data.tally.tallies[m_shownCategory];
    // Each count must not exceed kRowsShown, because the loop writes m_grid[2 * i + 1].
    for (int i = 0; i < m_counts[m_shownCategory]; ++i) {
        m_grid[2 * i]->setText(list[i].name);
        m_grid[2 * i + 1]->setText(numbers::format(list[i].quantity));
    }
}

void TallyScreen::step(int by) {
    // Adding kCategories before the modulo keeps the result non-negative: ＤＯＷＮ from 床 gives (0 − 1
    // + 6) % 6 = 5 (回縁), and ＵＰ from 回縁 gives (5 + 1 + 6) % 6 = 0.
    m_shownCategory = (m_shownCategory + by + layout::kCategories) % layout::kCategories;
    zaiprint();
}

bool TallyScreen::requestBreakdown(QWidget* control) {
    const auto it = std::find(m_grid.begin(), m_grid.end(), control);
    if (it == m_grid.end())
        return false;
    const int line = int(it - m_grid.begin()) / 2;
    // Rows beyond the list of the shown category are empty, so a press on them asks for nothing.
    if (line >= m_counts[m_shownCategory])
        return false;
    emit breakdownRequested({m_shownCategory, m_data.tally.tallies[m_shownCategory][line].name});
    return true;
}

bool TallyScreen::keyDown(QWidget* control, int key) {
    // Only Enter is handled; for any other key requestBreakdown is not reached and false is
    // returned.
    return key == keys::kEnter && requestBreakdown(control);
}

bool TallyScreen::doubleClicked(QWidget* control) { return requestBreakdown(control); }
