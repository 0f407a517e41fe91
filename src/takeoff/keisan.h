#pragma once

#include "project/project_data.h"

#include <array>
#include <functional>

// The texts of the room sheet's boxes: txtSun(0..55) and the remarks txtBikou(0..2).
using SheetFields = std::array<QString, layout::kSheetBoxes>;
using RemarkFields = std::array<QString, layout::kBikou>;

// The texts the room sheet's boxes show for a room: entered values in the
// display format, zeros empty, opening symbols and the room count as they
// stand; a sloped room's lower ceiling height in its own box (txtSun(55)).
SheetFields sheetFieldsOf(const RoomBuffer& b);

// Computes every quantity of the open room from the sheet's boxes: copies the
// boxes into sunpou(0..54), rewrites suuryou(0..89), the main-finish quantities
// suuryou(90..95) and the remarks. suuryou(96..125) and the flags are read as the
// partial sheets left them.
void Keisan(RoomBuffer& b, const SheetFields& txtSun, const RemarkFields& txtBikou);

// The rounded length of a sloped ceiling along the depth:
// Int(sqrt((H - h)^2 + D^2) * 100 + 0.5) / 100.
double slopeLength(double H, double h, double D);

// Main-finish quantity of category cat: single-room total x room count, less
// the partial amounts of the rows that subtract. When the category's partial
// amounts add up to 0 nothing is deducted.
void setMainQuantity(RoomBuffer& b, int cat, const std::function<bool(int r)>& rowSubtracts);
