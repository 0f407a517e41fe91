/*
 * Maps the four font family names onto IPA fonts and makes 9-point kPGothic the application
 * default. font() builds a font at a fractional point size and marks kGothic and kMincho as fixed
 * pitch.
 */
#include "fonts.h"

#include <QApplication>

void fonts::setUp() {
    QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(kPMincho, QStringLiteral("IPAPMincho"));
    QFont::insertSubstitution(kMincho, QStringLiteral("IPAMincho"));
    QApplication::setFont(font(kPGothic, 9));
}

QFont fonts::font(const QString& family, double pointSize) {
    QFont f(family);
    f.setPointSizeF(pointSize);
    if (family == kGothic || family == kMincho)
        f.setFixedPitch(true);
    return f;
}
