#pragma once

// Drawings Norda makes itself for its tests and benchmark: floor plans drawn
// with QPdfWriter at a known scale, with rooms of known size, and a scan of one.
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPointF>
#include <QTransform>

#include <cmath>

namespace fixtures {

// The rooms, in millimetres of the building (x right, y down).
// 室A: 3,600 x 4,500. 室B: an L, 6,000 x 5,400 less a 3,000 x 3,000 corner.
inline QList<QPointF> roomA() { return {{0, 0}, {3600, 0}, {3600, 4500}, {0, 4500}}; }
inline QList<QPointF> roomL() {
    return {{5000, 0}, {11000, 0}, {11000, 2400}, {8000, 2400}, {8000, 5400}, {5000, 5400}};
}
inline constexpr double kLArea = 23.4e6;     // mm2
inline constexpr double kLPerimeter = 22800; // mm

struct Plan {
    QString path;
    double ratio = 100;
    QPointF originPt; // where the building's (0, 0) lies on the paper, in points
    // A building point on the page, in points.
    QPointF toPage(QPointF mm) const { return originPt + mm / ratio * (72.0 / 25.4); }
};

// A plan at 1/ratio on paper of the given size (landscape): the two rooms
// with walls, a door and a window in each, dimension lines, a title block and,
// with `busy`, the furniture and grid a real sheet carries (for the benchmark).
inline Plan writePlan(const QString& path, QPageSize::PageSizeId paper, double ratio, bool busy) {
    Plan plan{path, ratio, QPointF(40, 40) * (72.0 / 25.4)};
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(paper));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    constexpr int kRes = 7200; // 100 device units per point
    writer.setResolution(kRes);
    writer.setTitle(QStringLiteral("平面図 1/%1").arg(ratio));
    QPainter p(&writer);
    const double unit = kRes / 72.0; // device units per point
    auto at = [&](QPointF mm) { return plan.toPage(mm) * unit; };
    auto mmLen = [&](double mm) { return mm / ratio * 72.0 / 25.4 * unit; };
    QPen thin(Qt::black, 0.25 * unit), wall(Qt::black, 0.6 * unit);
    auto outline = [&](const QList<QPointF>& pts, const QPen& pen) {
        p.setPen(pen);
        QPolygonF poly;
        for (const QPointF& pt : pts)
            poly << at(pt);
        p.drawPolygon(poly);
    };
    // Walls: the room outlines are the inner faces, a parallel line 120 mm outside.
    outline(roomA(), wall);
    outline(roomL(), wall);
    outline({{-120, -120}, {3720, -120}, {3720, 4620}, {-120, 4620}}, thin);
    outline({{4880, -120}, {11120, -120}, {11120, 2520}, {8120, 2520}, {8120, 5520}, {4880, 5520}},
            thin);
    // Openings: a door of 800 in each room's bottom wall (swing), windows of 1,800.
    p.setPen(thin);
    for (double x : {600.0, 5600.0}) {
        const double y = x < 5000 ? 4500 : 5400;
        p.drawLine(at({x, y}), at({x, y - 800}));
        p.drawArc(QRectF(at({x - 800, y - 800}), QSizeF(mmLen(1600), mmLen(1600))), 0, 90 * 16);
    }
    for (double x : {900.0, 7000.0}) {
        p.drawRect(QRectF(at({x, -120}), QSizeF(mmLen(1800), mmLen(120))));
        p.drawLine(at({x, -60}), at({x + 1800, -60}));
    }
    // Dimension lines with their figures.
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(int(mmLen(250)));
    p.setFont(font);
    auto dimension = [&](QPointF a, QPointF b, const QString& text) {
        p.drawLine(at(a), at(b));
        p.drawText(QRectF(at((a + b) / 2) - QPointF(mmLen(1000), mmLen(400)),
                          QSizeF(mmLen(2000), mmLen(350))),
                   Qt::AlignCenter, text);
    };
    dimension({0, -800}, {3600, -800}, QStringLiteral("3,600"));
    dimension({5000, -800}, {11000, -800}, QStringLiteral("6,000"));
    dimension({-800, 0}, {-800, 4500}, QStringLiteral("4,500"));
    p.drawText(QRectF(at({800, 2000}), QSizeF(mmLen(2000), mmLen(400))), Qt::AlignCenter,
               QStringLiteral("事務室"));
    p.drawText(QRectF(at({5500, 1000}), QSizeF(mmLen(2000), mmLen(400))), Qt::AlignCenter,
               QStringLiteral("会議室"));
    if (busy) {
        // A grid of 600 mm ceiling tiles and desks over the rest of the sheet.
        QPen grid(QColor(0x60, 0x60, 0x60), 0.1 * unit);
        p.setPen(grid);
        const QSizeF paperMm = QPageSize(paper).size(QPageSize::Millimeter).transposed();
        const double wMm = (paperMm.width() - 60) * ratio, hMm = (paperMm.height() - 60) * ratio;
        for (double x = 12000; x < wMm; x += 300)
            p.drawLine(at({x, -500}), at({x, hMm}));
        for (double y = -500; y < hMm; y += 300)
            p.drawLine(at({12000, y}), at({wMm, y}));
        // Floor tiles hatched, as a finish plan shows them: many short strokes.
        for (double y = 0; y < hMm; y += 150)
            for (double x = 12000; x < wMm; x += 600)
                p.drawLine(at({x, y}), at({x + 150, y + 150}));
        p.setPen(thin);
        int n = 0;
        for (double y = 6500; y < hMm - 1000; y += 1800)
            for (double x = 0; x < wMm - 1400; x += 1400, ++n) {
                p.drawRect(QRectF(at({x, y}), QSizeF(mmLen(1200), mmLen(700))));
                p.drawEllipse(QRectF(at({x + 400, y + 800}), QSizeF(mmLen(450), mmLen(450))));
                p.drawText(at({x + 100, y + 400}), QStringLiteral("机%1").arg(n));
            }
    }
    p.drawText(QRectF(at({0, 6000}), QSizeF(mmLen(8000), mmLen(500))), Qt::AlignLeft,
               QStringLiteral("1階平面図　S=1/%1").arg(ratio));
    return plan;
}

// A scan of a plan's page at `dpi`, turned by `degrees` as paper lies on a
// scanner; `toImage` maps a point of the page (points) to the scan's pixels.
struct Scan {
    QString path;
    QTransform toImage;
};
inline Scan writeScan(const Plan& plan, const QString& path, double dpi, double degrees) {
    QPdfDocument doc;
    doc.load(plan.path);
    const QSizeF pt = doc.pagePointSize(0);
    const double k = dpi / 72.0;
    QImage page = doc.render(0, QSize(qRound(pt.width() * k), qRound(pt.height() * k)));
    QImage flat(page.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, page);
    QTransform turn;
    turn.rotate(degrees);
    const QImage turned = flat.transformed(turn, Qt::SmoothTransformation);
    // transformed() moves the result into view; trueMatrix says where to.
    const QTransform placed = QImage::trueMatrix(turn, flat.width(), flat.height());
    QImage out(turned.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter(&out).drawImage(0, 0, turned);
    out.setDotsPerMeterX(qRound(dpi / 0.0254));
    out.setDotsPerMeterY(qRound(dpi / 0.0254));
    out.save(path);
    return {path, QTransform::fromScale(k, k) * placed};
}

} // namespace fixtures
