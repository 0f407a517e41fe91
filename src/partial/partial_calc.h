#pragma once

#include "project/project_data.h"

#include <array>

// The ticked rows of a partial-finish sheet: a ticked row is added on top of the
// main finish instead of being deducted from it.
using PartialTicks = std::array<bool, layout::kPartialRows>;

// Compute of the partial-finish sheets: the amount of each row of category cat
// for all identical rooms (W x L x n for the areas, L x n for the lengths) and
// the category's main-finish quantity, with the rows the sheet has ticked.
void subkeisan(RoomBuffer& b, int cat, const PartialTicks& ticked);
