#pragma once

#include "project/project_data.h"

// Material tally over the rooms of a project.
//   tallyMode 1: every named room; 2: rooms whose name begins with "＊" or "*";
//   0: named rooms that do not begin with the mark.
namespace tally {
inline constexpr int kUnmarked = 0;
inline constexpr int kAll = 1;
inline constexpr int kMarked = 2;
bool isMarked(const QString& roomName); // the very first character only, nothing trimmed
bool includes(int tallyMode, const QString& roomName);
} // namespace tally

// Rewrites the six lists: every distinct name of a category once, in the order
// of first occurrence (rooms 1..60, main names before the partial rows), with
// the sum of the quantities of all places that use it. A 31st distinct name of
// a category is left out. Reads the rooms directly; the working copy of the open
// room is not touched.
void zaisyukei(const JobContents& p, int tallyMode, std::array<TallyList, layout::kCategories>& lists);

// Number of filled entries: the index of the first free row, 30 when full.
int tallyCount(const TallyList& list);
