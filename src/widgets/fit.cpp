#include "fit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace fit {

bool isFigure(const QString& text) {
    static const QRegularExpression figure(QStringLiteral("^-?\\d{1,3}(,\\d{3})*\\.\\d\\d$"));
    return figure.match(text).hasMatch();
}

namespace {
double advance(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}
} // namespace

// A text longer than this many characters per pixel of the box cannot fit
// at any size a screen draws: it is cut without measuring it whole.
constexpr double kCharactersPerPixel = 2.0;

QString cut(const QString& text, const QFont& font, double width) {
    const QFontMetricsF metrics(font);
    auto fits = [&](qsizetype n) {
        return metrics.horizontalAdvance(text.left(n) + kEllipsis) <= width;
    };
    // No more characters than could possibly fit are looked at: the beginnings
    // of 16, 32, 64 ... characters until one does not fit, then halving between
    // the last two, so the work goes with what fits, not with the whole text.
    const qsizetype most =
        std::min<qsizetype>(text.size(), qsizetype(width * kCharactersPerPixel) + 2);
    qsizetype lo = 0, hi = std::min<qsizetype>(16, most);
    while (hi < most && fits(hi)) {
        lo = hi;
        hi = std::min(most, hi * 2);
    }
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo > 0 && lo < text.size() && text[lo - 1].isHighSurrogate())
        --lo; // never half a character
    return text.left(lo) + kEllipsis;
}

Shown shown(const QString& text, const QFont& base, double width) {
    Shown s{base, text, true};
    if (text.isEmpty())
        return s;
    const bool figure = isFigure(text);
    const double from = base.pointSizeF() > 0 ? base.pointSizeF() : 9;
    const double smallest = figure ? kSmallestFigure : from * kSmallestText;
    const bool hopeless = text.size() > width * kCharactersPerPixel;
    const double full = hopeless ? width * 1e6 : advance(base, text);
    if (full <= width)
        return s;
    if (!hopeless) {
        // Narrower glyphs first: the width goes about in step with the stretch.
        const int wanted = int(std::floor(100.0 * width / full));
        for (int stretch = std::clamp(wanted, kNarrowest, 99); stretch >= kNarrowest;
             stretch -= 2) {
            s.font.setStretch(stretch);
            if (advance(s.font, text) <= width)
                return s;
        }
        s.font.setStretch(kNarrowest);
        // Then smaller: start from the size that should just fit, on the
        // quarter point below, and step down from there.
        const double narrow = advance(s.font, text);
        double points = std::floor(from * width / narrow * 4) / 4;
        for (points = std::min(points, from - 0.25); points >= smallest - 1e-9; points -= 0.25) {
            s.font.setPointSizeF(points);
            if (advance(s.font, text) <= width)
                return s;
        }
    }
    s.font.setStretch(kNarrowest);
    s.font.setPointSizeF(smallest);
    if (figure)
        return s; // whole in any case; at this size it no longer fits a box this narrow
    s.whole = false;
    s.text = cut(text, s.font, width);
    return s;
}

void fitCaption(QWidget* control, const QString& caption, double width) {
    // A caption is never cut: it may be drawn down to half its size.
    QFont font = control->font();
    const double from = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    for (double points = from; points >= from * kSmallestCaption && advance(font, caption) > width;
         points -= 0.25)
        font.setPointSizeF(points - 0.25);
    if (font != control->font())
        control->setFont(font);
}

} // namespace fit

double FitLabel::textWidth() const {
    const int inset = indent() > 0 ? indent() : 0;
    return contentsRect().width() - 2 * margin() - inset;
}

void FitLabel::paintEvent(QPaintEvent* event) {
    if (wordWrap() || text().isEmpty() || textFormat() == Qt::RichText) {
        m_shown = {font(), text(), true};
        m_fittedWidth = -1;
        QLabel::paintEvent(event);
        return;
    }
    // Measured again only when the text, the font or the room changed: a screen
    // repaints its labels far more often than it changes them.
    const double width = textWidth();
    if (width != m_fittedWidth || m_fittedText != text() || m_fittedFont != font()) {
        m_shown = fit::shown(text(), font(), width);
        m_fittedWidth = width;
        m_fittedText = text();
        m_fittedFont = font();
        setToolTip(m_shown.whole ? QString() : text());
    }
    if (m_shown.whole && m_shown.font == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(m_shown.font);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.drawText(r, int(alignment()) | Qt::TextSingleLine, m_shown.text);
}

FitLineEdit::FitLineEdit(QWidget* parent) : QLineEdit(parent), m_base(font()) {
    connect(this, &QLineEdit::textChanged, this, &FitLineEdit::refit);
}

void FitLineEdit::setBaseFont(const QFont& font) {
    m_base = font;
    setFont(font);
    refit();
}

double FitLineEdit::textWidth() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins m = textMargins();
    constexpr int kHorizontalMargin = 2; // the line edit's own, either side of the text
    constexpr int kCursor = 1;
    return contents.width() - m.left() - m.right() - 2 * kHorizontalMargin - kCursor;
}

void FitLineEdit::refit() {
    const QString t = text();
    const QString note = property("entryNote").toString(); // the entry rules' word
    if (fit::isFigure(t)) {
        const fit::Shown s = fit::shown(t, m_base, textWidth());
        if (font() != s.font)
            setFont(s.font);
        setToolTip(note);
        return;
    }
    if (font() != m_base)
        setFont(m_base);
    // A text far longer than the box cannot fit: it is not measured whole.
    const bool whole =
        t.size() <= textWidth() * 2 && QFontMetricsF(m_base).horizontalAdvance(t) <= textWidth();
    // The beginning shows when painted without focus.
    setToolTip(!note.isEmpty() ? note : whole ? QString() : t);
}

void FitLineEdit::paintEvent(QPaintEvent* event) {
    // setText puts the cursor at the end even when the text stays the same.
    if (!hasFocus() && !isModified() && cursorPosition() != 0 && !fit::isFigure(text()))
        setCursorPosition(0);
    QLineEdit::paintEvent(event);
}

void FitLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!fit::isFigure(text()))
        setCursorPosition(0);
}

void FitLineEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    refit();
}
