#pragma once

#include <QList>

// The user's zoom of every form (表示 menu): 100 % is the described size, in
// steps up to 200 %. One factor for all forms, their controls and fonts
// (twips::scale()), remembered between sessions.
namespace zoom {

inline const QList<int> kSteps{100, 125, 150, 175, 200};

int percent();                // the zoom in use
int larger(int percent);      // the next step up, or the largest
int smaller(int percent);     // the next step down, or 100
int nearestStep(int percent); // a remembered or asked value as one of the steps

// Sets the zoom: the default font and every shown form follow at once, the
// others when they are next shown. With `remember`, the next start uses it.
void set(int percent, bool remember = true);
// The zoom remembered from the last session (100 when none).
int remembered();

} // namespace zoom
