#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QString>

// Every text a screen shows, whole where it can be: the boxes keep their sizes,
// and a text wider than its box is first drawn with narrower glyphs (down to
// 55 % of their width), then smaller. A figure ("#,##0.00") always shows
// whole, sign included, however small it has to be drawn; any other text is
// drawn at most a little smaller, and past that is shown from its beginning,
// cut with "…", the whole text being the control's tooltip. The fit is worked
// out when the text, the font or the width changes, in a number of
// measurements that grows with the logarithm of the text's length.
namespace fit {

inline constexpr double kSmallestFigure = 4.0;  // points
inline constexpr int kNarrowest = 55;           // QFont::setStretch: glyphs at 55 % width
inline constexpr double kSmallestText = 0.8;    // of the box's own size
inline constexpr double kSmallestCaption = 0.5; // a fixed caption: of its own size
inline const QString kEllipsis = QStringLiteral("…");

// A figure: the text as the display format writes numbers.
bool isFigure(const QString& text);

struct Shown {
    QFont font;
    QString text; // the text drawn: the whole text, or its beginning and "…"
    bool whole = true;
};
// How `text` is drawn in `width` pixels, starting from the box's own font.
Shown shown(const QString& text, const QFont& base, double width);

// The beginning of `text` and "…", as much as fits `width` in `font`; "…"
// alone when nothing else fits.
QString cut(const QString& text, const QFont& font, double width);

// A fixed caption (a button's, a check box's, a label's own text) in `width`
// pixels: the control's font is made smaller where the caption would not fit.
void fitCaption(QWidget* control, const QString& caption, double width);

} // namespace fit

// A label that draws its text by the rules above. text() stays the whole text.
class FitLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // What the last paint drew, for checks.
    const fit::Shown& lastShown() const { return m_shown; }
    double textWidth() const; // the pixels a line of text may take

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    fit::Shown m_shown;
    // What m_shown was worked out for.
    QString m_fittedText;
    QFont m_fittedFont;
    double m_fittedWidth = -1;
};

// An entry box: a figure is drawn smaller until it fits; any other text that
// does not fit shows its beginning while the box has no focus, and is the
// box's tooltip.
class FitLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FitLineEdit(QWidget* parent = nullptr);
    // The font the box has when its text fits (its look's font).
    void setBaseFont(const QFont& font);
    const QFont& baseFont() const { return m_base; }
    double textWidth() const; // the pixels the text may take
    // Fits the text again (the entry rules call it when the box's note, its
    // property "entryNote", changes: the note is the tooltip).
    void refit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont m_base;
};
