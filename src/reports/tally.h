#pragma once

#include "project/project_data.h"

#include <QList>

// Material tally over the rooms of a project. A room is marked when its name
// begins with "＊" or "*".
namespace tally {
bool isMarked(const QString& roomName); // the very first character only, nothing trimmed
// A finish category by name: 床, 腰壁, 壁, 天井, 巾木, 回縁.
QString categoryName(int category);
bool includes(TallyMode tallyMode, const QString& roomName);
// What a tally of the mode takes, as its sheets head it: 「（全体の集計）」,
// 「（＊部分の集計）」, 「（＊部分以外の集計）」.
QString modeHeading(TallyMode tallyMode);
// The unit a category's quantities are in: 「㎡」 for the four areas (床 腰壁 壁
// 天井), 「ｍ」 for the two lengths (巾木 回縁). Both are code page 932 characters.
QString unitName(int category);
} // namespace tally

// Rewrites the six lists: every distinct name of a category once, in the order
// of first occurrence (rooms 1..60, main names before the partial rows), with
// the sum of the quantities of all places that use it. A 31st distinct name of
// a category is left out. Reads the rooms directly; the working copy of the open
// room is not touched.
void zaisyukei(const JobContents& p, TallyMode tallyMode,
               std::array<TallyList, layout::kCategories>& lists);

// Every distinct name of one category, with no limit on their number, in the
// order and with the sums zaisyukei gives its first 30: what the workbook, the
// CSV and norda-cli list. Entries from the 31st on are those the 30-row list
// and its screen and sheet leave out.
QList<TallyEntry> fullTally(const JobContents& p, TallyMode tallyMode, int category);

// Number of filled entries: the index of the first free row, 30 when full.
int tallyCount(const TallyList& list);

// One place that adds to a line of the tally: the main finish of a room or one
// of its partial rows.
struct TallyPlace {
    int room; // 0..59
    QString roomName;
    int partialRow; // -1 for the main finish, else the category's row 0..4
    CellValue amount;
    bool operator==(const TallyPlace&) const = default;
};

// Which rooms make up the line of `name` in a category's tally: every place
// that adds to it, in the order the tally adds them. Names past the 30th of
// their category have their places too (the workbook and norda-cli list them).
QList<TallyPlace> tallyBreakdown(const JobContents& p, TallyMode tallyMode, int category,
                                 const QString& name);
// The places' amounts added up as the tally adds them: the line's quantity.
double tallyTotal(const QList<TallyPlace>& places);

// What the 30-row list of a category leaves out, said in one line for the
// tally screen and the printed sheet: 「床：31種類目以降の 3 種類（30.00）は
// 表示されていません。」; the empty text when the category has 30 names or fewer.
QString tallyOverflowNote(const JobContents& p, TallyMode tallyMode, int category);

// The rooms of a tally (indices 0..59) holding a quantity that is not a finite
// number: their totals cannot be trusted.
QList<int> nonFiniteRooms(const JobContents& p, TallyMode tallyMode);
// Names them in one line (「桁あふれの数量がある部屋：部屋3 会議室、…」); the
// empty text when there is none.
QString nonFiniteNote(const JobContents& p, TallyMode tallyMode);
