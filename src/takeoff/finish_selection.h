#pragma once

#include "project/project_data.h"

#include <array>

// The twelve finish buttons of the room input sheet: a main finish button per
// category opens the material picker, a partial button the partial-finish sheet.
struct FinishButton {
    const char* name;     // control name
    const char16_t* caption;
    int category;
    bool partial;
    const char16_t* title; // pickTitle
};
extern const std::array<FinishButton, 12> kFinishButtons;

inline constexpr int kWainscot = 1;
inline const QString kNoWainscot = QStringLiteral("腰壁はありません");

// Hands a category over to the picker or a partial sheet: activeCategory,
// mainNameBase, pickTitle, pickNames (from the working copy) and pickMode.
// For the wainscot, a room without one (腰高 0 or empty) is refused: its
// wainscot names are emptied in the working copy and false is returned.
bool handOverFinish(ProjectData& p, const FinishButton& button);
