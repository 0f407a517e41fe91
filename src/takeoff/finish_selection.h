#pragma once

#include "catalogue/pick_request.h"
#include "project/project_data.h"

#include <array>
#include <optional>

// The twelve finish buttons of the room input sheet: a main finish button per
// category opens the material picker, a partial button the partial-finish sheet.
struct FinishButton {
    const char* name; // control name
    const char16_t* caption;
    int category;
    bool partial;
    const char16_t* title; // pickTitle
};
extern const std::array<FinishButton, 12> kFinishButtons;

inline constexpr int kWainscot = 1;
inline const QString kNoWainscot = QStringLiteral("腰壁はありません");

// The hand-over to a partial-finish sheet: its category and heading.
struct PartialRequest {
    int activeCategory = 0;
    QString pickTitle; // 【 床 】 の 部分仕上材入力 ...
    bool operator==(const PartialRequest&) const = default;
};

// A room without a wainscot (腰高 0 or empty) has no wainscot finish: the
// wainscot button empties the wainscot names of the working copy and returns
// true, and nothing is handed over.
bool refusesFinish(RoomBuffer& b, const FinishButton& button);

// What a main finish button hands to the picker: the category, its title and
// the three names of the working copy.
PickRequest mainPickRequest(const RoomBuffer& b, const FinishButton& button);
// What a partial button hands to its partial-finish sheet.
PartialRequest partialRequest(const FinishButton& button);
