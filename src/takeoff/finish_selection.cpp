/*
 * Holds the twelve finish buttons of the room sheet and turns a button press into a hand-over.
 * refusesFinish() stops the wainscot button for a room whose wainscot height is zero.
 * mainPickRequest() gives the picker the category, its title and the category's current names.
 * partialRequest() carries the category and the title to a partial sheet.
 */
#include "finish_selection.h"

#include "project/numbers.h"

// The first six entries are the main buttons and the last six the partial ones, each covering
// categories 0..5 in the same order.
const std::array<FinishButton, 12> kFinishButtons{{
    {"cmdYuka", u"床", 0, false, u"【床】 の仕上材"},
    {"cmdKosi", u"腰壁", 1, false, u"【腰壁】 の仕上材"},
    {"cmdKabe", u"壁", 2, false, u"【壁】 の仕上材"},
    {"cmdTenjyo", u"天井", 3, false, u"【天井】 の仕上材"},
    {"cmdHabaki", u"巾木", 4, false, u"【巾木】 の仕上材"},
    {"cmdMawari", u"回縁", 5, false, u"【回縁】 の仕上材"},
    {"cmdSubyuka", u"(床)", 0, true, u"【 床 】 の 部分仕上材入力"},
    {"cmdSubkosi", u"(腰)", 1, true, u"【 腰壁 】 の 部分仕上材入力"},
    {"cmdSubkabe", u"(壁)", 2, true, u"【 壁 】 の 部分仕上材入力"},
    {"cmdSubten", u"(天)", 3, true, u"【 天井 】 の 部分仕上材入力"},
    {"cmdSubhab", u"(巾)", 4, true, u"【 巾木 】 の 部分仕上材入力"},
    {"cmdSubmaw", u"(回)", 5, true, u"【 回縁 】 の 部分仕上材入力"},
}};

bool refusesFinish(RoomBuffer& b, const FinishButton& button) {
    // Any button outside the wainscot category, or a wainscot height with a nonzero value, passes
    // without touching the buffer.
    if (button.category != kWainscot || numbers::value(b.sunpou[layout::kWainscotHeight]) != 0)
        return false;
    // Every name slot of the wainscot is emptied, so no wainscot finish stays in the room.
    for (int s = 0; s < layout::kNameSlots; ++s)
        b.siagemei[layout::mainName(kWainscot, s)].clear();
    return true;
}

PickRequest mainPickRequest(const RoomBuffer& b, const FinishButton& button) {
    PickRequest r;
    r.pickTitle = QString::fromUtf16(button.title);
    r.pickMode = PickMode::Main;
    r.activeCategory = button.category;
    r.nameBase = layout::mainName(button.category, 0);
    // The name slots of a category are consecutive from nameBase, so slot s is read at nameBase +
    // s.
    for (int s = 0; s < layout::kNameSlots; ++s)
        r.pickNames[s] = b.siagemei[r.nameBase + s];
    return r;
}

PartialRequest partialRequest(const FinishButton& button) {
    return {button.category, QString::fromUtf16(button.title)};
}
