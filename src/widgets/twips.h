#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Screen geometry is given in twips, 1440 to the inch: 15 twips to a logical
// pixel at 96 dpi. Qt's high-DPI scaling does the rest.
namespace twips {
inline constexpr int kPerPixel = 15;
inline constexpr int px(int t) { return (t + kPerPixel / 2) / kPerPixel; }
inline QRect rect(int x, int y, int w, int h) { return QRect(px(x), px(y), px(w), px(h)); }
inline QSize size(int w, int h) { return QSize(px(w), px(h)); }
} // namespace twips
