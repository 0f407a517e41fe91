#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

// Lengths and areas taken off a drawing. A drawing's own unit is the PDF point
// (1/72 inch on the paper) or, for a scanned image, the pixel; a scale says how
// many millimetres of the building one such unit stands for.
namespace drawing {

inline constexpr double kMmPerPoint = 25.4 / 72.0;

// The scale of one page of a drawing.
struct Scale {
    double mmPerUnit = 0; // 0: not set
    double ratio = 0;     // the chosen 縮尺 1/ratio; 0 when calibrated
    bool calibrated = false;
    bool isSet() const { return mmPerUnit > 0; }
};

// The 縮尺 1/ratio on a PDF page: a point on the paper is ratio points of the building.
Scale scaleFromRatio(double ratio);
// Two points of a drawing that stand a known length apart; unset when the
// points coincide or the length is not positive.
Scale scaleFromCalibration(QPointF a, QPointF b, double lengthMm);
// What the status line shows: "縮尺 1/100" or "校正 1/98.7".
QString scaleCaption(const Scale& scale);
// The paper a PDF page is printed on: "A3 横 420×297 mm" (the nearest ISO size
// within 2 mm), else its size in millimetres.
QString paperCaption(QSizeF pointSize);

// The second click of a line held horizontal or vertical (Shift), whichever is
// nearer to the pointer.
QPointF constrained(QPointF from, QPointF to);
double distance(QPointF a, QPointF b);
double polylineLength(const QList<QPointF>& points);
// A closed polygon (the last point joins the first): its area by the shoelace
// formula (always positive) and its perimeter.
double polygonArea(const QList<QPointF>& points);
double polygonPerimeter(const QList<QPointF>& points);

// The unit lengths go into the room sheet in.
enum class Unit { Metre, Millimetre };
// A length in millimetres as typed into a box: metres to the millimetre
// ("3.600") or whole millimetres ("3600"). Areas in square metres ("12.96").
QString lengthText(double mm, Unit unit);
QString areaText(double mm2, Unit unit);

} // namespace drawing
