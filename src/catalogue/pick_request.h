#pragma once

#include "project/project_data.h"

#include <QString>

#include <array>

// What the material picker is for: the main finish of a category, or a partial
// row of an area or a length category.
enum class PickMode {
    Main = 0,      // the three main-finish names, written into the stored room
    AreaRow = 1,   // a row of an area partial sheet
    LengthRow = 2, // a row of a length partial sheet
};

using PickNames = std::array<QString, layout::kNameSlots>;

// The hand-over to the material picker: what it shows and where its answer goes.
struct PickRequest {
    QString pickTitle;    // 【床】 の仕上材 ..., the picker's heading
    QString pickRowTitle; // 部分仕上げ（１）..., shown for a partial row
    PickMode pickMode = PickMode::Main;
    int activeCategory = 0; // the catalogue category shown
    int nameBase = 0;       // siagemei index of the first of the three names
    PickNames pickNames;    // the names chosen so far

    bool operator==(const PickRequest&) const = default;
};

// The picker's number box: the catalogue slot (0..59) that number n picks, n - 1
// rounded to the nearest whole number with a half to even; -1 when none does.
int catalogueSlotFor(double n);

// The picker's OK: the chosen names go into the open room. A main finish is
// written into the stored room only (the room sheet reloads it); a partial
// row into the working copy and the stored room.
void applyPick(ProjectData& p, const PickRequest& request, const PickNames& names);
