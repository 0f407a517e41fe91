#include "drawing_surface.h"

#include "sheet_text.h"

#include <QFontMetricsF>
#include <QPainter>

QString RecordingSurface::textAt(double x, double y) const {
    for (const Text& t : texts)
        if (t.x == x && t.y == y)
            return t.text;
    return QString();
}

QRectF RecordingSurface::box(const Text& t) {
    qsizetype first = 0, end = t.text.size();
    while (first < end && t.text[first] == u' ')
        ++first;
    while (end > first && t.text[end - 1] == u' ')
        --end;
    if (first == end)
        return QRectF();
    const double column = sheettext::kColumnTwips * t.fit.stretch * t.fit.size;
    const double before = sheettext::columns(QStringView(t.text).left(first)) * column;
    const double width = sheettext::columns(QStringView(t.text).mid(first, end - first)) * column;
    return QRectF(t.x + before, t.y, width, sheettext::kTextTwips * t.fit.size);
}

PainterSurface::PainterSurface(QPainter& painter, double scaleX, double scaleY, int fontPixels)
    : m_painter(painter), m_sx(scaleX), m_sy(scaleY) {
    // Where the Japanese system font is not installed, its metric twin stands in.
    if (QFont::substitutes(QStringLiteral("ＭＳ ゴシック")).isEmpty())
        QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    m_font = QFont(QStringLiteral("ＭＳ ゴシック"));
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setFixedPitch(true);
    m_font.setPixelSize(qMax(1, fontPixels));
    m_painter.setPen(QPen(Qt::black, 0));
    // One font for the whole document: set once, its ascent measured once.
    m_painter.setFont(m_font);
    const QFontMetricsF metrics(m_font, m_painter.device());
    m_ascent = metrics.ascent();
    m_blank = metrics.horizontalAdvance(u' ');
}

namespace {
// The part of a text between its blanks at either end: [first, end).
std::pair<qsizetype, qsizetype> withoutOuterBlanks(const QString& text) {
    qsizetype first = 0, end = text.size();
    while (first < end && text[first] == u' ')
        ++first;
    while (end > first && text[end - 1] == u' ')
        --end;
    return {first, end};
}
} // namespace

// Figures stand right-aligned in columns, padded with blanks: a fifth of the
// characters of a data sheet. The face is fixed-pitch, so the blanks at either
// end are not drawn; the text after them starts where they would have taken it.
void PainterSurface::printText(const QString& text) {
    const auto [first, end] = withoutOuterBlanks(text);
    if (first == end)
        return;
    m_painter.drawText(QPointF(m_x * m_sx + first * m_blank, m_y * m_sy + m_ascent),
                       first == 0 && end == text.size() ? text : text.mid(first, end - first));
}

void PainterSurface::line(double x1, double y1, double x2, double y2) {
    m_painter.drawLine(QPointF(x1 * m_sx, y1 * m_sy), QPointF(x2 * m_sx, y2 * m_sy));
}

// Narrowed and smaller: the text is drawn through a scaling of the painter,
// which every device (printer, PDF, screen) honours alike.
void PainterSurface::printFitted(const QString& text, const TextFit& fit) {
    const auto [first, end] = withoutOuterBlanks(text);
    if (first == end)
        return;
    const double sx = fit.stretch * fit.size, sy = fit.size;
    m_painter.save();
    m_painter.translate(m_x * m_sx + first * m_blank * sx, m_y * m_sy);
    m_painter.scale(sx, sy);
    m_painter.drawText(QPointF(0, m_ascent), text.mid(first, end - first));
    m_painter.restore();
}
