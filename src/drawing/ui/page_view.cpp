/*
 * Shows one page of an open drawing at a zoom and origin, and turns clicks into measurements.
 * Painting runs through paintPage, which takes cached tiles from the TileRenderer, fills gaps from
 * the small preview and asks the renderer for the missing tiles; each tileReady repaints. The view
 * then draws the overlays set by its owner, the draft of the current tool and, for measuring
 * tools, a magnifier. Clicks add page-unit points to m_draft. Two-point tools emit measured on the
 * second point, while polyline and area wait for Enter, a double click or, for an area, a click
 * back on its first point.
 */
#include "page_view.h"

#include "tile_renderer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <cmath>

using drawing::Tool;

namespace {
// Zoom is kept between 1/100 and 64 widget pixels per drawing unit; the magnifier is a circle of
// 70 widget pixels showing the page three times larger.
constexpr double kMinZoom = 0.01, kMaxZoom = 64;
constexpr int kMagnifierRadius = 70;
constexpr double kMagnification = 3;

// Projects p onto the line through a and b and clamps the projection to the segment, so the result
// is the distance to the nearest end past either end. A zero-length segment gives the distance to
// a. Example: p (5,5) on a (0,0) to b (10,0) gives t 0.5, nearest point (5,0), distance 5.
double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0;
    return drawing::distance(p, a + t * d);
}
} // namespace

PageView::PageView(TileRenderer& renderer, QWidget* parent)
    : QWidget(parent), m_renderer(renderer) {
    setObjectName(QStringLiteral("drwView"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rectangle it is given before drawing, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 240);
    // Each tile or preview the worker finishes repaints the view; the next paint picks it up from
    // the cache.
    connect(&m_renderer, &TileRenderer::tileReady, this, qOverload<>(&QWidget::update));
}

// Points of a half-drawn measurement belong to one page and one tool, so changing either drops
// them.
void PageView::setPage(int page) {
    m_page = page;
    m_draft.clear();
    update();
}

void PageView::setTool(Tool tool) {
    m_tool = tool;
    m_draft.clear();
    setCursor(tool == Tool::Select ? Qt::ArrowCursor : Qt::CrossCursor);
    update();
}

void PageView::setOverlays(const QList<Overlay>& overlays) {
    m_overlays = overlays;
    update();
}

void PageView::cancelDraft() {
    m_draft.clear();
    update();
}

void PageView::setView(double zoom, QPointF origin) {
    // Every zoom and pan change goes through here, so the clamp and viewChanged cover the wheel,
    // the keys, panning and both fits.
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    m_origin = origin;
    update();
    emit viewChanged();
}

void PageView::zoomBy(double factor, QPointF around) {
    // The page point under `around` is held fixed. Example: origin 0, zoom 1, around (100,0) gives
    // fixed 100; at zoom 2 the origin becomes 100 − 50 = 50, and toPage(100) is still 50 + 100/2 =
    // 100.
    const QPointF fixed = toPage(around);
    const double zoom = std::clamp(m_zoom * factor, kMinZoom, kMaxZoom);
    setView(zoom, fixed - around / zoom);
}

void PageView::fitPage() {
    const QSizeF s = m_renderer.pageSize(m_page);
    if (s.isEmpty())
        return;
    // The whole page fits with a 2% margin and is centred. Example: an 800×600 view and a 595×842
    // page give min(1.344, 0.713) × 0.98 ≈ 0.698, with a negative x origin that leaves grey on
    // both sides.
    const double zoom = std::min(width() / s.width(), height() / s.height()) * 0.98;
    setView(zoom,
            QPointF(s.width() / 2 - width() / (2 * zoom), s.height() / 2 - height() / (2 * zoom)));
}

void PageView::fitWidth() {
    const QSizeF s = m_renderer.pageSize(m_page);
    if (s.isEmpty())
        return;
    // The page's width fills the view and its top-left sits at the view's top-left; the height may
    // run past the bottom.
    setView(width() / s.width(), QPointF(0, 0));
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
    if (!m_renderer.isOpen()) {
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter,
                   QStringLiteral("図面を開いてください（PDF・PNG・JPEG・TIFF）"));
        return;
    }
    paintPage(p, event->rect());
    paintOverlays(p);
    // The magnifier is hidden while selecting, while panning, and when the pointer is outside the
    // view (x negative).
    if (m_tool != Tool::Select && m_pointer.x() >= 0 && !m_panning)
        paintMagnifier(p);
}

void PageView::paintPage(QPainter& p, const QRect& area) {
    const double dpr = devicePixelRatioF();
    // Tiles are rendered in device pixels, so on a high-DPI screen they are drawn at the screen's
    // full resolution.
    const double zoom = m_zoom * dpr; // device pixels per unit
    const qint64 key = TileRenderer::zoomKey(zoom);
    // The zoom read back from its key, so that tile positions here match the zoom the renderer
    // draws at.
    const double exactZoom = key / 1e6;
    const QSizeF size = m_renderer.pageSize(m_page);
    const QRectF pageOnScreen(toWidget(QPointF(0, 0)), size * m_zoom);
    p.fillRect(pageOnScreen.intersected(QRectF(area)), Qt::white);
    // Tells the worker which page and zoom are current, so that jobs queued for an older view are
    // dropped.
    m_renderer.setWanted(m_page, key);

    // The device-pixel rectangle of the page in view, in tiles.
    const QPointF topLeft = m_origin * exactZoom;
    // The painted area is turned into device pixels of the page at exactZoom and cut to the page,
    // so only tiles that are on the page and in view are looked at.
    const QRectF wantedPx(topLeft + QPointF(area.topLeft()) * dpr, QSizeF(area.size()) * dpr);
    const QRectF pagePx(0, 0, size.width() * exactZoom, size.height() * exactZoom);
    const QRectF visible = wantedPx.intersected(pagePx);
    if (visible.isEmpty())
        return;
    const int t = TileRenderer::kTile;
    // Tile indices cover the visible span: the left edge rounds down and the right edge rounds up
    // before the division, so a partly seen tile at either end is included.
    const int tx0 = int(visible.left()) / t, tx1 = int(std::ceil(visible.right())) / t;
    const int ty0 = int(visible.top()) / t, ty1 = int(std::ceil(visible.bottom())) / t;
    const QImage preview = m_renderer.preview(m_page);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QList<TileKey> missing;
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            const QRectF tilePx = QRectF(tx * t, ty * t, t, t).intersected(pagePx);
            if (tilePx.isEmpty())
                continue;
            const QRectF target((tilePx.topLeft() - topLeft) / dpr, tilePx.size() / dpr);
            // Each tile missing from the cache is collected and asked for once, after the loop, so
            // the renderer can render them all as one block.
            const QImage image = m_renderer.tile({m_page, key, tx, ty});
            if (image.isNull())
                missing << TileKey{m_page, key, tx, ty};
            if (!image.isNull()) {
                // Tiles at the right or bottom edge of the page are smaller than kTile, so the
                // image's own size, not the target's, sets how much is drawn.
                p.drawImage(QRectF(target.topLeft(), QSizeF(image.size()) / dpr), image);
            } else if (!preview.isNull()) {
                // Until the tile is there: the same part of the small whole-page image.
                const double s = preview.width() / size.width();
                // Device pixels are turned back into page units and then into preview pixels.
                // Example: a 1024-px preview of an 842-unit page gives s ≈ 1.216; a tile spanning
                // 512 to 768 device pixels at zoom 2 is units 256 to 384, or preview pixels 311 to
                // 467.
                const QRectF src(tilePx.topLeft() / exactZoom * s, tilePx.size() / exactZoom * s);
                p.drawImage(target, preview, src);
            }
        }
    m_renderer.request(missing);
}

void PageView::paintOverlays(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPointSizeF(9);
    p.setFont(font);
    for (const Overlay& o : m_overlays) {
        if (o.points.isEmpty())
            continue;
        // A selected overlay is drawn thicker, and a stale one dashed with a fainter fill.
        QPen pen(o.colour, o.selected ? 3 : 2, o.stale ? Qt::DashLine : Qt::SolidLine);
        p.setPen(pen);
        QPolygonF poly;
        for (const QPointF& pt : o.points)
            poly << toWidget(pt);
        if (o.closed) {
            QColor fill = o.colour;
            fill.setAlpha(o.stale ? 20 : 45);
            p.setBrush(fill);
            p.drawPolygon(poly);
            p.setBrush(Qt::NoBrush);
        } else {
            p.drawPolyline(poly);
        }
        for (const QPointF& pt : poly)
            p.drawEllipse(pt, 2.5, 2.5);
        // The label at the middle of the first segment (or the polygon's middle).
        QPointF at = poly.size() > 1 ? (poly[0] + poly[1]) / 2 : poly[0];
        if (o.closed)
            at = poly.boundingRect().center();
        const QString text = o.stale ? o.label + QStringLiteral("（手で変更）") : o.label;
        const QRectF box = p.fontMetrics().boundingRect(text).adjusted(-3, -1, 3, 1);
        // The label box is centred 10 pixels above its anchor and sits on a nearly opaque white
        // patch, so it can be read over the drawing.
        const QRectF placed = box.translated(at - box.center() + QPointF(0, -10));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRect(placed);
        p.setBrush(Qt::NoBrush);
        p.setPen(o.stale ? QColor(0x80, 0x80, 0x80) : o.colour.darker(130));
        p.drawText(placed, Qt::AlignCenter, text);
    }
    // The points of the measurement under way, and the rubber band to the pointer.
    if (!m_draft.isEmpty()) {
        p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 1.5, Qt::DashLine));
        QPolygonF poly;
        for (const QPointF& pt : m_draft)
            poly << toWidget(pt);
        // The last point follows the pointer, with the same Shift snapping a click would get, so
        // it shows where the next click would land.
        if (m_pointer.x() >= 0)
            poly << toWidget(snapped(toPage(m_pointer), m_mods));
        // With one point placed, the rectangle tool shows the rectangle itself instead of a line
        // to the pointer.
        if (m_tool == Tool::Rect && poly.size() == 2)
            p.drawRect(QRectF(poly[0], poly[1]).normalized());
        else
            p.drawPolyline(poly);
        for (const QPointF& pt : poly)
            p.drawEllipse(pt, 3, 3);
    }
}

void PageView::paintMagnifier(QPainter& p) {
    // A circle up and right of the pointer (down when there is no room above)
    // showing the page around the pointer three times larger, with a cross at it.
    QPointF centre = m_pointer + QPointF(kMagnifierRadius + 20, -kMagnifierRadius - 20);
    // The circle moves below the pointer when it would cross the top edge, and to its left when it
    // would cross the right edge.
    if (centre.y() - kMagnifierRadius < 0)
        centre.setY(m_pointer.y() + kMagnifierRadius + 20);
    if (centre.x() + kMagnifierRadius > width())
        centre.setX(m_pointer.x() - kMagnifierRadius - 20);
    QPainterPath circle;
    circle.addEllipse(centre, kMagnifierRadius, kMagnifierRadius);
    p.save();
    p.setClipPath(circle);
    p.fillRect(circle.boundingRect(), QColor(0x80, 0x80, 0x80));
    // The three transforms map the pointer to the circle's centre at three times the size, so the
    // cross drawn afterwards marks exactly the pointer's spot.
    p.translate(centre);
    p.scale(kMagnification, kMagnification);
    p.translate(-m_pointer);
    // The widget area that fills the circle, with a radius of 70/3 pixels around the pointer, so
    // paintPage fetches only the tiles under the lens.
    const QRect area =
        QRectF(m_pointer - QPointF(kMagnifierRadius, kMagnifierRadius) / kMagnification,
               QSizeF(2, 2) * kMagnifierRadius / kMagnification)
            .toAlignedRect()
            .intersected(rect());
    paintPage(p, area);
    paintOverlays(p);
    p.restore();
    p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 1));
    p.drawLine(centre - QPointF(8, 0), centre + QPointF(8, 0));
    p.drawLine(centre - QPointF(0, 8), centre + QPointF(0, 8));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, kMagnifierRadius, kMagnifierRadius);
}

// The view's size changed, so what it shows changed as well.
void PageView::resizeEvent(QResizeEvent*) { emit viewChanged(); }

void PageView::wheelEvent(QWheelEvent* e) {
    // One wheel notch (120 units) zooms by 1.25 around the pointer, and a notch back by 0.8.
    // Smaller deltas from touchpads give fractional powers.
    const double steps = e->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomBy(std::pow(1.25, steps), e->position());
    e->accept();
}

QPointF PageView::snapped(QPointF pagePos, Qt::KeyboardModifiers mods) const {
    // Shift keeps a length or a polyline's next segment horizontal or vertical.
    if ((mods & Qt::ShiftModifier) && !m_draft.isEmpty() &&
        (m_tool == Tool::Length || m_tool == Tool::Polyline || m_tool == Tool::Calibrate ||
         m_tool == Tool::Area))
        return drawing::constrained(m_draft.last(), pagePos);
    return pagePos;
}

int PageView::hitOverlay(QPointF widgetPos) const {
    // The search runs from the last overlay, the one painted on top, so overlapping measurements
    // resolve to the visible one. A hit is within 5 widget pixels of a segment.
    for (qsizetype i = m_overlays.size() - 1; i >= 0; --i) {
        const Overlay& o = m_overlays[i];
        // A closed overlay adds the segment from its last point back to its first through the
        // modulo.
        for (qsizetype k = 0; k + 1 < o.points.size() + (o.closed ? 1 : 0); ++k)
            if (distanceToSegment(widgetPos, toWidget(o.points[k]),
                                  toWidget(o.points[(k + 1) % o.points.size()])) <= 5)
                return int(i);
    }
    return -1;
}

void PageView::addPoint(QPointF pagePos) {
    // The second press of a double click lands on the point just set.
    if (!m_draft.isEmpty() && drawing::distance(toWidget(m_draft.last()), toWidget(pagePos)) < 1)
        return;
    m_draft << pagePos;
    const bool twoPoints =
        m_tool == Tool::Length || m_tool == Tool::Rect || m_tool == Tool::Calibrate;
    // The draft is emptied before the signal is sent, so a slot sees no leftover points and the
    // next click starts a new measurement.
    if (twoPoints && m_draft.size() == 2) {
        const QList<QPointF> points = std::exchange(m_draft, {});
        emit measured(m_tool, points);
    }
    update();
}

void PageView::finishDraft() {
    // Only polylines and areas end this way, and only once they have enough points (two for a
    // polyline, three for an area); otherwise the draft is left as it is.
    const qsizetype needed = m_tool == Tool::Area ? 3 : 2;
    if ((m_tool != Tool::Polyline && m_tool != Tool::Area) || m_draft.size() < needed)
        return;
    const QList<QPointF> points = std::exchange(m_draft, {});
    emit measured(m_tool, points);
    update();
}

void PageView::mousePressEvent(QMouseEvent* e) {
    setFocus();
    m_mods = e->modifiers();
    // Panning takes precedence over every tool, so Space-drag never adds a point.
    if (e->button() == Qt::MiddleButton || (e->button() == Qt::LeftButton && m_spaceHeld)) {
        m_panning = true;
        m_panFrom = e->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (e->button() != Qt::LeftButton || !m_renderer.isOpen())
        return;
    if (m_tool == Tool::Select) {
        const int hit = hitOverlay(e->position());
        if (hit >= 0)
            emit overlayClicked(hit);
        return;
    }
    // The close test uses the raw click position against the first point within 6 pixels, so Shift
    // snapping cannot stop an area from closing.
    QPointF at = snapped(toPage(e->position()), e->modifiers());
    // An area closes with a click on its first point.
    if (m_tool == Tool::Area && m_draft.size() >= 3 &&
        drawing::distance(toWidget(m_draft.first()), e->position()) <= 6) {
        finishDraft();
        return;
    }
    addPoint(at);
}

void PageView::mouseMoveEvent(QMouseEvent* e) {
    m_mods = e->modifiers();
    if (m_panning) {
        const QPoint now = e->position().toPoint();
        // The page moves with the pointer: dragging 50 pixels right at zoom 2 moves the origin 25
        // units left.
        setView(m_zoom, m_origin - QPointF(now - m_panFrom) / m_zoom);
        m_panFrom = now;
        return;
    }
    // The pointer is not tracked while panning, so the magnifier stays hidden until the next plain
    // move.
    m_pointer = e->position();
    emit pointerAt(toPage(m_pointer));
    if (m_tool != Tool::Select)
        update();
}

void PageView::mouseReleaseEvent(QMouseEvent* e) {
    // Either button that can start a pan ends it, and the cursor goes back to the one for the
    // current tool.
    if (m_panning && (e->button() == Qt::MiddleButton || e->button() == Qt::LeftButton)) {
        m_panning = false;
        setCursor(m_tool == Tool::Select ? Qt::ArrowCursor : Qt::CrossCursor);
    }
}

void PageView::mouseDoubleClickEvent(QMouseEvent* e) {
    // The press of a double click has added its point already.
    if (e->button() == Qt::LeftButton && (m_tool == Tool::Polyline || m_tool == Tool::Area))
        finishDraft();
}

void PageView::keyPressEvent(QKeyEvent* e) {
    const QPointF middle(width() / 2.0, height() / 2.0);
    // Auto-repeat is ignored, so holding Space does not keep resetting the cursor.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        m_spaceHeld = true;
        setCursor(Qt::OpenHandCursor);
    } else if ((e->modifiers() & Qt::ControlModifier) &&
               (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Equal)) {
        zoomBy(1.25, middle);
    } else if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_Minus) {
        zoomBy(1 / 1.25, middle);
    } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        finishDraft();
    } else if (e->key() == Qt::Key_Escape) {
        cancelDraft();
    } else if (e->key() == Qt::Key_Backspace && !m_draft.isEmpty()) {
        // Backspace takes back the last point placed, one at a time.
        m_draft.removeLast();
        update();
    } else if (e->key() == Qt::Key_Shift) {
        // The modifiers are read when Shift is pressed, so the rubber band snaps without waiting
        // for the pointer to move.
        m_mods = e->modifiers();
        update();
    } else {
        QWidget::keyPressEvent(e);
    }
}

void PageView::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        m_spaceHeld = false;
        if (!m_panning)
            setCursor(m_tool == Tool::Select ? Qt::ArrowCursor : Qt::CrossCursor);
    }
    m_mods = e->modifiers();
    QWidget::keyReleaseEvent(e);
}

void PageView::leaveEvent(QEvent*) {
    // A negative pointer hides the magnifier and the rubber-band end until the mouse comes back.
    m_pointer = QPointF(-1, -1);
    update();
}
