/*
 * Keeps the single zoom factor of twips in fixed steps and stores the chosen step in the settings
 * under view/zoom. It applies a new step to the default font and the visible forms. Helpers pick
 * the nearest, next, previous or largest fitting step; set() is the only place the factor changes.
 */
#include "zoom.h"

#include "form.h"
#include "twips.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>

#include <cmath>
#include <cstdlib>

namespace {
const QString kKey = QStringLiteral("view/zoom");

QSettings settings() { return QSettings(QStringLiteral("norda"), QStringLiteral("norda")); }
} // namespace

int zoom::percent() { return int(std::lround(twips::scale() * 100)); }

// Steps are 25 apart, so no integer lies halfway between two of them: 113 gives 125 (12 away),
// while 112 gives 100.
int zoom::nearestStep(int percent) {
    int best = kSteps.first();
    for (int s : kSteps)
        if (std::abs(s - percent) < std::abs(best - percent))
            best = s;
    return best;
}

// The loop keeps the largest step that fits rather than stopping at the first failure. On 1366×728
// pixels, 125 % needs 776×831 and fails, while 100 % needs 624×673 and fits, so 100 is returned;
// if no step fits, the first step is returned.
int zoom::largestFitting(const QSize& available) {
    constexpr int kFrameWidth = 16, kFrameHeight = 40; // borders and title bar, not zoomed
    int best = kSteps.first();
    for (int s : kSteps) {
        const double f = s / 100.0;
        const double width = kLargestForm.width() * f / twips::kPerPixel + kFrameWidth;
        const double height = kLargestForm.height() * f / twips::kPerPixel + kFrameHeight;
        if (width <= available.width() && height <= available.height())
            best = s;
    }
    return best;
}

QSize zoom::availableScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1 << 20, 1 << 20);
}

int zoom::larger(int percent) {
    for (int s : kSteps)
        if (s > percent)
            return s;
    return kSteps.last();
}

int zoom::smaller(int percent) {
    for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it)
        if (*it < percent)
            return *it;
    return kSteps.first();
}

void zoom::set(int percent, bool remember) {
    // The setting is written even when the zoom is unchanged, and always as a snapped step.
    percent = nearestStep(percent);
    if (remember)
        settings().setValue(kKey, percent);
    if (percent == zoom::percent())
        return;
    // The default font (menus, message boxes, controls without a look of
    // their own) grows by the same factor.
    QFont font = QApplication::font();
    // Dividing by the old factor before setScale recovers the described size: 9 pt at 150 % is 6
    // pt, which becomes 7.5 pt at 125 %.
    font.setPointSizeF(font.pointSizeF() / twips::scale() * (percent / 100.0));
    twips::setScale(percent / 100.0);
    QApplication::setFont(font);
    // Before the event loop runs, Qt does not tell the windows itself.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QEvent changed(QEvent::ApplicationFontChange);
        QApplication::sendEvent(w, &changed);
    }
    // Visible forms are resized only after the new factor is in place, so applyScale sizes them
    // for the new zoom.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Form*>(w);
        if (form && form->isVisible()) {
            form->applyScale();
            form->adjustSize();
        }
    }
}

// A stored value that is not a step is snapped, so 130 comes back as 125.
int zoom::remembered() { return nearestStep(settings().value(kKey, 100).toInt()); }
