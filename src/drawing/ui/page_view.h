#pragma once

#include "drawing/companion.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

class TileRenderer;

// A measurement as the view draws it.
struct Overlay {
    QList<QPointF> points; // drawing units
    bool closed = false;
    QColor colour;
    QString label;
    bool stale = false;
    bool selected = false;
};

// One page of a drawing, zoomed and panned, with the measurements over it and
// the clicks of the tool in use. Wheel: zoom around the pointer; Ctrl++ / Ctrl+-:
// zoom around the middle; middle button or Space+drag: pan. A measuring tool
// shows a magnifier beside the pointer.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(TileRenderer& renderer, QWidget* parent = nullptr);

    void setPage(int page);
    int page() const { return m_page; }
    void setTool(drawing::Tool tool);
    drawing::Tool tool() const { return m_tool; }
    void setOverlays(const QList<Overlay>& overlays);
    void cancelDraft();
    const QList<QPointF>& draft() const { return m_draft; }
    const QList<Overlay>& overlays() const { return m_overlays; }

    // Screen pixels per drawing unit, and the drawing point at the view's top-left.
    double zoom() const { return m_zoom; }
    QPointF origin() const { return m_origin; }
    void setView(double zoom, QPointF origin);
    void zoomBy(double factor, QPointF around);
    void fitPage();
    void fitWidth();
    QPointF toPage(QPointF widgetPos) const { return m_origin + widgetPos / m_zoom; }
    QPointF toWidget(QPointF pagePos) const { return (pagePos - m_origin) * m_zoom; }
    // Ends a polyline or area (as Enter or a double click).
    void finishDraft();

signals:
    // A measuring tool's points are complete.
    void measured(drawing::Tool tool, const QList<QPointF>& points);
    void overlayClicked(int index);
    void viewChanged();
    void pointerAt(QPointF pagePos);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void paintPage(QPainter& p, const QRect& area);
    void paintOverlays(QPainter& p);
    void paintMagnifier(QPainter& p);
    QPointF snapped(QPointF pagePos, Qt::KeyboardModifiers mods) const;
    int hitOverlay(QPointF widgetPos) const;
    void addPoint(QPointF pagePos);

    TileRenderer& m_renderer;
    int m_page = 0;
    drawing::Tool m_tool = drawing::Tool::Select;
    QList<Overlay> m_overlays;
    QList<QPointF> m_draft;
    double m_zoom = 1;
    QPointF m_origin;
    QPointF m_pointer{-1, -1}; // widget position, or negative when outside
    bool m_spaceHeld = false;
    bool m_panning = false;
    QPoint m_panFrom;
    Qt::KeyboardModifiers m_mods;
};
