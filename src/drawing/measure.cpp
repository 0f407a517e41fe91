/*
 * Turns points measured on a drawing into millimetres and then into the text typed into the room
 * sheet. A Scale comes from a chosen 縮尺 or from a two-point calibration; invalid input gives an
 * unset Scale (mmPerUnit 0) rather than an error. The geometry helpers work only in the drawing's
 * own units, so callers multiply lengths by mmPerUnit, and areas by its square, before passing
 * them to lengthText or areaText.
 */
#include "measure.h"

#include <cmath>

namespace drawing {

Scale scaleFromRatio(double ratio) {
    // The negated comparison also refuses NaN. Example: ratio 100 gives mmPerUnit = 0.3528 × 100 ≈
    // 35.28 mm per point.
    if (!(ratio > 0) || !std::isfinite(ratio))
        return {};
    return {kMmPerPoint * ratio, ratio, false};
}

Scale scaleFromCalibration(QPointF a, QPointF b, double lengthMm) {
    const double units = distance(a, b);
    // Points closer than 1e-9 units are treated as coinciding. Example: points 100 units apart and
    // 3600 mm give 36 mm per unit, with ratio 0 and calibrated set.
    if (!(units > 1e-9) || !(lengthMm > 0) || !std::isfinite(lengthMm))
        return {};
    return {lengthMm / units, 0, true};
}

QString scaleCaption(const Scale& scale) {
    if (!scale.isSet())
        return QStringLiteral("縮尺 未設定");
    if (!scale.calibrated)
        return QStringLiteral("縮尺 1/%1").arg(scale.ratio, 0, 'g', 6);
    // A calibrated scale is also shown as the 縮尺 it amounts to on paper.
    return QStringLiteral("校正 1/%1").arg(scale.mmPerUnit / kMmPerPoint, 0, 'f', 1);
}

QString paperCaption(QSizeF pointSize) {
    const double w = pointSize.width() * kMmPerPoint, h = pointSize.height() * kMmPerPoint;
    struct Paper {
        const char* name;
        double shortSide, longSide;
    };
    static const Paper papers[] = {{"A0", 841, 1189}, {"A1", 594, 841}, {"A2", 420, 594},
                                   {"A3", 297, 420},  {"A4", 210, 297}, {"B4", 257, 364},
                                   {"B3", 364, 515}};
    // Sides are sorted so either orientation matches, and the first paper within 2 mm on both
    // sides wins. Example: 841.9×595.3 pt is 297×210 mm, giving "A4 横 297×210 mm".
    const double s = std::min(w, h), l = std::max(w, h);
    for (const Paper& p : papers)
        if (std::abs(s - p.shortSide) <= 2 && std::abs(l - p.longSide) <= 2)
            return QStringLiteral("%1 %2 %3×%4 mm")
                .arg(QLatin1String(p.name), w >= h ? QStringLiteral("横") : QStringLiteral("縦"))
                .arg(std::lround(w))
                .arg(std::lround(h));
    return QStringLiteral("%1×%2 mm").arg(std::lround(w)).arg(std::lround(h));
}

QPointF constrained(QPointF from, QPointF to) {
    // On a tie (equal x and y movement) the line is held horizontal.
    return std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y()) ? QPointF(to.x(), from.y())
                                                                      : QPointF(from.x(), to.y());
}

double distance(QPointF a, QPointF b) { return std::hypot(b.x() - a.x(), b.y() - a.y()); }

double polylineLength(const QList<QPointF>& points) {
    double sum = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        sum += distance(points[i - 1], points[i]);
    return sum;
}

double polygonArea(const QList<QPointF>& points) {
    if (points.size() < 3)
        return 0;
    double twice = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF& a = points[i];
        // The modulo joins the last point back to the first, closing the polygon.
        const QPointF& b = points[(i + 1) % points.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    // The sign depends on the winding direction, so the absolute value makes both directions give
    // the same area.
    return std::abs(twice) / 2;
}

double polygonPerimeter(const QList<QPointF>& points) {
    if (points.size() < 2)
        return 0;
    // The closing edge is added to the open length; with exactly two points this counts the
    // segment twice.
    return polylineLength(points) + distance(points.last(), points.first());
}

QString lengthText(double mm, Unit unit) {
    if (unit == Unit::Millimetre)
        return QString::number(std::round(mm), 'f', 0);
    // Rounded to whole millimetres before conversion, so 3600.4 mm gives "3.600".
    return QString::number(std::round(mm) / 1000.0, 'f', 3);
}

QString areaText(double mm2, Unit unit) {
    if (unit == Unit::Millimetre)
        return QString::number(std::round(mm2), 'f', 0);
    // mm² ÷ 1e4 counts hundredths of a square metre and is rounded there: 12 445 200 mm² → 1244.52
    // → 1245 → "12.45".
    return QString::number(std::round(mm2 / 1e4) / 100.0, 'f', 2);
}

} // namespace drawing
