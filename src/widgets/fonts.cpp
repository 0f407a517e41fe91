#include "fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>

namespace {

// The family a screen asks for: the named one where it is installed, else the
// IPA font standing in for it, by that font's own name. Asked for by a name
// that is not installed, the font database first searches fontconfig's
// fallbacks for every size and script before it tries the substitute.
QString installedFamily(const QString& family) {
    static QHash<QString, QString> resolved; // screens live in the main thread
    const auto it = resolved.constFind(family);
    if (it != resolved.constEnd())
        return *it;
    // Where the stand-in is missing too, the database searches as it would
    // have for the name itself.
    QString use = family;
    if (!QFontDatabase::hasFamily(family)) {
        const QStringList substitutes = QFont::substitutes(family);
        if (!substitutes.isEmpty())
            use = substitutes.first();
    }
    resolved.insert(family, use);
    return use;
}

} // namespace

void fonts::setUp() {
    QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(kPMincho, QStringLiteral("IPAPMincho"));
    QFont::insertSubstitution(kMincho, QStringLiteral("IPAMincho"));
    QApplication::setFont(font(kPGothic, 9));
}

QFont fonts::font(const QString& family, double pointSize) {
    QFont f(installedFamily(family));
    f.setPointSizeF(pointSize);
    if (family == kGothic || family == kMincho)
        f.setFixedPitch(true);
    return f;
}
