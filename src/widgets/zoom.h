#pragma once

#include <QList>
#include <QSize>

// The user's zoom of every form (表示 menu): 100 % is the described size, in
// steps up to 200 %. One factor for all forms, their controls and fonts
// (twips::scale()), remembered between sessions.
namespace zoom {

inline const QList<int> kSteps{100, 125, 150, 175, 200};

int percent();                // the zoom in use
int larger(int percent);      // the next step up, or the largest
int smaller(int percent);     // the next step down, or 100
int nearestStep(int percent); // a remembered or asked value as one of the steps

// The largest forms, in twips: the widest (the tally print options) and the
// tallest (the data sheet preview).
inline constexpr QSize kLargestForm{9120, 9495};
// The largest step at which every form, with its window frame, fits a screen
// of `available` logical pixels (100 at least): past it a form's buttons
// would be off the screen.
int largestFitting(const QSize& available);
// The primary screen's room for windows; a very large size when there is no screen.
QSize availableScreen();

// Sets the zoom: the default font and every shown form follow at once, the
// others when they are next shown. With `remember`, the next start uses it.
void set(int percent, bool remember = true);
// The zoom remembered from the last session (100 when none).
int remembered();

} // namespace zoom
