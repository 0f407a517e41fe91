#pragma once

#include "project/project_data.h"

// Material tally over the rooms of a project. A room is marked when its name
// begins with "＊" or "*".
namespace tally {
bool isMarked(const QString& roomName); // the very first character only, nothing trimmed
bool includes(TallyMode tallyMode, const QString& roomName);
} // namespace tally

// Rewrites the six lists: every distinct name of a category once, in the order
// of first occurrence (rooms 1..60, main names before the partial rows), with
// the sum of the quantities of all places that use it. A 31st distinct name of
// a category is left out. Reads the rooms directly; the working copy of the open
// room is not touched.
void zaisyukei(const JobContents& p, TallyMode tallyMode,
               std::array<TallyList, layout::kCategories>& lists);

// Number of filled entries: the index of the first free row, 30 when full.
int tallyCount(const TallyList& list);
