#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

// Screen geometry is given in twips, 1440 to the inch: 15 twips to a logical
// pixel at 96 dpi. Qt's high-DPI scaling does the rest. On top of that the
// user's zoom (表示 menu) multiplies every form, its controls and their fonts
// by one factor, 1.0 being the described size.
namespace twips {
inline constexpr int kPerPixel = 15;
namespace detail {
inline double factor = 1.0;
}
inline double scale() { return detail::factor; }
inline void setScale(double factor) { detail::factor = factor; }
inline int px(int t) { return int(std::lround(t * detail::factor / kPerPixel)); }
inline QRect rect(int x, int y, int w, int h) { return QRect(px(x), px(y), px(w), px(h)); }
inline QSize size(int w, int h) { return QSize(px(w), px(h)); }
// A font size of a look at the current zoom.
inline double points(double atDescribedSize) { return atDescribedSize * detail::factor; }
} // namespace twips
