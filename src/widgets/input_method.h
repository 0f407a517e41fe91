#pragma once

#include <QString>
#include <QStringList>

// Whether Japanese can be typed: the input method the desktop asks for must be
// one Qt can load. Qt 6 has no module for uim (the input method Debian's
// Japanese desktop installs) and reaches fcitx5 only through
// fcitx5-frontend-qt6; either way keys arrive as plain letters without a word.
namespace inputmethod {

struct Environment {
    QString qtImModule;   // QT_IM_MODULE
    QString xmodifiers;   // XMODIFIERS, "@im=NAME"
    QStringList loadable; // the keys of the input-method modules Qt finds ("ibus", "fcitx5" ...)
};

struct Advice {
    QString requested; // the input method the environment names; empty when none
    bool works = true; // Qt loads it (or none is named)
    QString message;   // what to tell the user when it does not work, in Japanese
};

Advice advise(const Environment& environment);

// The process's environment and the modules in Qt's plugin folders.
Environment current();
// The keys of the platform input-context modules in Qt's plugin folders.
QStringList loadableModules();

inline const QString kDontShowAgain = QStringLiteral("今後表示しない");

} // namespace inputmethod
