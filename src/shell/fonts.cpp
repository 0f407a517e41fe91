#include "fonts.h"

void fonts::registerSubstitutions() {
    QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(kPMincho, QStringLiteral("IPAPMincho"));
    QFont::insertSubstitution(kMincho, QStringLiteral("IPAMincho"));
}

QFont fonts::font(const QString& family, double pointSize) {
    QFont f(family);
    f.setPointSizeF(pointSize);
    if (family == kGothic || family == kMincho)
        f.setFixedPitch(true);
    return f;
}
