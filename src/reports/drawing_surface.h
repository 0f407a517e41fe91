#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

// How a text is drawn to fit the room it has: its glyphs narrowed to
// `stretch` of their width, then the whole drawn at `size` of the sheet's
// text height. {1, 1} is the text as the sheet sets it.
struct TextFit {
    double stretch = 1.0;
    double size = 1.0;
    bool isDefault() const { return stretch == 1.0 && size == 1.0; }
};

// What a printed sheet is drawn on: a current position, texts printed at it
// (the top left corner of the first character) and lines between two points,
// all in twips from the corner of the page (1440 to the inch).
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;
    virtual void setX(double twips) = 0;
    virtual void setY(double twips) = 0;
    virtual void printText(const QString& text) = 0;
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    // A text narrowed and made smaller as `fit` says (a surface that cannot
    // prints it as it is).
    virtual void printFitted(const QString& text, const TextFit& fit) {
        Q_UNUSED(fit);
        printText(text);
    }

    void textAt(double x, double y, const QString& text) {
        setX(x);
        setY(y);
        printText(text);
    }
    void fittedAt(double x, double y, const QString& text, const TextFit& fit) {
        setX(x);
        setY(y);
        if (fit.isDefault())
            printText(text);
        else
            printFitted(text, fit);
    }
};

// Keeps everything drawn, for checking positions and texts exactly.
class RecordingSurface : public DrawingSurface {
public:
    struct Text {
        double x, y;
        QString text;
        TextFit fit = {};
    };
    struct Line {
        double x1, y1, x2, y2;
    };
    QList<Text> texts;
    QList<Line> lines;

    void setX(double twips) override { m_x = twips; }
    void setY(double twips) override { m_y = twips; }
    void printText(const QString& text) override { texts.append({m_x, m_y, text}); }
    void printFitted(const QString& text, const TextFit& fit) override {
        texts.append({m_x, m_y, text, fit});
    }
    void line(double x1, double y1, double x2, double y2) override {
        lines.append({x1, y1, x2, y2});
    }

    // The text printed at (x, y), or a null string when none was.
    QString textAt(double x, double y) const;
    // Where a text's ink stands on the page, in twips, in the sheets' fixed-pitch
    // face (blanks at either end take room but are not drawn); empty for blanks.
    static QRectF box(const Text& t);

private:
    double m_x = 0, m_y = 0;
};

// Draws on a QPainter (printer, PDF, preview, image): twips are scaled to the
// painter's device, text is in a fixed-pitch face ("ＭＳ ゴシック").
class PainterSurface : public DrawingSurface {
public:
    // scale: device units per twip in each direction; the text is fontPixels
    // device units high.
    PainterSurface(QPainter& painter, double scaleX, double scaleY, int fontPixels);
    void setX(double twips) override { m_x = twips; }
    void setY(double twips) override { m_y = twips; }
    void printText(const QString& text) override;
    void printFitted(const QString& text, const TextFit& fit) override;
    void line(double x1, double y1, double x2, double y2) override;

private:
    QPainter& m_painter;
    double m_sx, m_sy;
    double m_x = 0, m_y = 0;
    QFont m_font;
    double m_ascent = 0; // of the font, on the painter's device
    double m_blank = 0;  // advance of a blank, on the painter's device
};
