/*
 * Shows which places make up one line of the tally, for the category and name given to `open()`
 * before `activate()`. `activate` rebuilds the labels, table and total from `tallyBreakdown` on
 * the current job data each time. `copyToClipboard` recomputes the same places and writes them as
 * tab-separated text: a title line, column headings, one line per place, then a total line. Esc,
 * the close button and the close box all emit `closed`.
 */
#include "breakdown_screen.h"

#include "project/numbers.h"
#include "reports/export.h"
#include "reports/tally.h"
#include "widgets/fonts.h"
#include "widgets/keys.h"
#include "widgets/palette.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace {

QString modeText(TallyMode mode) {
    switch (mode) {
    case TallyMode::Marked:
        return QStringLiteral("「＊」部分の部屋");
    case TallyMode::Unmarked:
        return QStringLiteral("「＊」を除いた部屋");
    case TallyMode::All:
        break;
    }
    return QStringLiteral("全ての部屋");
}

// The room's number of identical rooms as typed: the amount already holds it.
QString roomCount(const JobContents& p, int room) {
    const CellValue& c = p.rooms[room].sunpou[layout::kRoomCount];
    // A number is written as `toFileText` gives it; a text stays as typed.
    return c.isNumber() ? numbers::toFileText(c.numberValue()) : c.textValue();
}

// A figure of the clipboard table: a plain decimal a spreadsheet takes as a
// number, or the overflow text.
QString plainNumber(double v) {
    // Infinity and NaN become the overflow text, never a spelled-out number.
    return std::isfinite(v) ? numbers::toFileText(v) : exporting::kOverflowText;
}

QString placeText(const TallyPlace& place) {
    // `partialRow` counts from 0; it is shown counting from 1.
    return place.partialRow < 0
               ? QStringLiteral("主体仕上")
               : QStringLiteral("部分仕上 ") + QString::number(place.partialRow + 1);
}

} // namespace

// Positions and sizes are in twips.
BreakdownScreen::BreakdownScreen(Project& project)
    : Form(QStringLiteral("frmUchiwake"), QStringLiteral("集計の内訳"), 7200, 6480, true,
           colour::kLightGrey),
      m_project(project), m_data(project.data()) {
    m_lblZaimei = addLabel(QStringLiteral("lblZaimei"), QRect(240, 120, 6720, 375), QString(),
                           {fonts::kPGothic, 12, colour::kBlue});
    m_lblSyubetu = addLabel(QStringLiteral("lblSyubetu"), QRect(240, 540, 6720, 255), QString(),
                            {{}, 0, colour::kDarkRed});
    m_table = new QTableWidget(0, 5, client());
    m_table->setObjectName(QStringLiteral("tblUchiwake"));
    place(m_table, QRect(240, 900, 6720, 4380));
    m_table->setHorizontalHeaderLabels({QStringLiteral("番号"), QStringLiteral("室名"),
                                        QStringLiteral("仕上"), QStringLiteral("同形室数"),
                                        QStringLiteral("数量")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    // The room-name column takes the width left over; the other columns get fixed widths converted
    // from twips.
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->setColumnWidth(0, twips::px(600));
    m_table->setColumnWidth(2, twips::px(1200));
    m_table->setColumnWidth(3, twips::px(900));
    m_table->setColumnWidth(4, twips::px(1500));
    addLabel(QStringLiteral("Label1"), QRect(3600, 5400, 1100, 300), QStringLiteral("合　計"),
             {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
    m_lblGoukei = addLabel(
        QStringLiteral("lblGoukei"), QRect(4800, 5400, 1800, 300), QString(),
        {fonts::kGothic, 11.25, {}, colour::kLightYellow, Qt::AlignRight | Qt::AlignVCenter});
    m_lblTani = addLabel(QStringLiteral("lblTani"), QRect(6660, 5400, 300, 300), QString(),
                         {fonts::kGothic, 11.25, {}, {}, Qt::AlignLeft | Qt::AlignVCenter});
    auto* copy = addButton(QStringLiteral("cmdCopy"), QRect(240, 5940, 1800, 375),
                           QStringLiteral("クリップボードへコピー"));
    auto* close = addButton(QStringLiteral("cmdTojiru"), QRect(5640, 5940, 1320, 375),
                            QStringLiteral("閉じる"));
    connect(copy, &QPushButton::clicked, this, &BreakdownScreen::copyToClipboard);
    connect(close, &QPushButton::clicked, this, &BreakdownScreen::closed);
    connect(this, &Form::closeBoxUsed, this, &BreakdownScreen::closed);
    // Watching the table lets `keyDown` see Esc while the table has focus.
    watch(m_table);
}

void BreakdownScreen::activate() {
    const TallyMode mode = m_data.tally.tallyMode;
    m_lblZaimei->setText(QStringLiteral("【") + tally::categoryName(m_request.category) +
                         QStringLiteral("】　") + m_request.name);
    m_lblSyubetu->setText(modeText(mode) + QStringLiteral("の集計に入る部屋"));
    const QList<TallyPlace> places =
        tallyBreakdown(m_data.job, mode, m_request.category, m_request.name);
    // Setting the row count first drops rows left over from an earlier request before the items
    // are set.
    m_table->setRowCount(int(places.size()));
    for (int row = 0; row < places.size(); ++row) {
        const TallyPlace& place = places[row];
        const QString cells[] = {QString::number(place.room + 1), place.roomName, placeText(place),
                                 roomCount(m_data.job, place.room), numbers::format(place.amount)};
        for (int col = 0; col < 5; ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            // The number, room count and amount columns are right-aligned.
            if (col == 0 || col >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, col, item);
        }
    }
    // `tallyTotal` sums the places as the tally does, so this total shows the line's quantity.
    m_lblGoukei->setText(numbers::format(tallyTotal(places)));
    m_lblTani->setText(tally::unitName(m_request.category));
    m_table->setFocus();
}

void BreakdownScreen::copyToClipboard() {
    // Numbers as plain decimals, so that a spreadsheet takes them as numbers;
    // texts made safe for a spreadsheet (no formula, no tab or line break).
    using exporting::clipboardText;
    const QList<TallyPlace> places =
        tallyBreakdown(m_data.job, m_data.tally.tallyMode, m_request.category, m_request.name);
    const QString unit = tally::unitName(m_request.category);
    // Title line, for example "床", tab, the name, tab, "単位", tab, "㎡".
    QString text = tally::categoryName(m_request.category) + u'\t' + clipboardText(m_request.name) +
                   QStringLiteral("\t単位\t") + unit + u'\n';
    text += QStringLiteral("番号\t室名\t仕上\t同形室数\t数量\t単位\n");
    for (const TallyPlace& place : places) {
        const CellValue& count = m_data.job.rooms[place.room].sunpou[layout::kRoomCount];
        // A room count typed as numeric text is also written as a plain number; any other text
        // goes through `clipboardText`.
        const QString countText = count.isNumber() || numbers::isNumeric(count.textValue())
                                      ? plainNumber(numbers::value(count))
                                      : clipboardText(count.textValue());
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                    .arg(place.room + 1)
                    .arg(clipboardText(place.roomName), placeText(place), countText,
                         plainNumber(numbers::value(place.amount)), unit);
    }
    // The total line leaves the number and room-name columns empty and puts "合計" under 仕上.
    text += QStringLiteral("\t\t合計\t\t") + plainNumber(tallyTotal(places)) + u'\t' + unit + u'\n';
    QApplication::clipboard()->setText(text);
}

bool BreakdownScreen::keyDown(QWidget*, int key) {
    // Any key other than Esc returns false, so the default handling sees it.
    if (key != keys::kEscape)
        return false;
    emit closed();
    return true;
}
