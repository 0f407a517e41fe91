#pragma once

#include "catalogue/pick_request.h"
#include "project/project_data.h"
#include "takeoff/finish_selection.h"

#include <array>

// The ticked rows of a partial-finish sheet: a ticked row is added on top of the
// main finish instead of being deducted from it.
using PartialTicks = std::array<bool, layout::kPartialRows>;

// Compute of the partial-finish sheets: the amount of each row of category cat
// for all identical rooms (W x L x n for the areas, L x n for the lengths) and
// the category's main-finish quantity, with the rows the sheet has ticked.
void subkeisan(RoomBuffer& b, int cat, const PartialTicks& ticked);

// The ● beside a category on the room sheet: its partial amounts do not add
// up to 0, so the main quantity is changed by partial finishes.
bool hasPartialFinish(const RoomBuffer& b, int cat);

// What the 仕上 button of partial row r hands to the picker: the sheet's
// heading, the row's title, and the row's three names in the working copy.
PickRequest rowPickRequest(const RoomBuffer& b, const PartialRequest& sheet, int r);
