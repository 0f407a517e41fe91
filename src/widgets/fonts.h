#pragma once

#include <QFont>
#include <QString>

// The screens name the Japanese system fonts; where they are not installed they
// are replaced by the metric-compatible IPA fonts.
namespace fonts {
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック"); // fixed pitch
inline const QString kPMincho = QStringLiteral("ＭＳ Ｐ明朝");
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");

// Registers the substitutions and makes "ＭＳ Ｐゴシック" 9 pt the default
// font of every screen; call once after the application object exists.
void setUp();
QFont font(const QString& family, double pointSize);
} // namespace fonts
