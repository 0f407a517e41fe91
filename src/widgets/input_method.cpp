/*
 * Works out whether the input method the environment asks for can reach the program, and builds a
 * notice in Japanese for the user when it cannot. current() collects the two environment variables
 * and the module keys found in Qt's plugin folders into an Environment. advise() checks
 * QT_IM_MODULE first and looks at XMODIFIERS only when that names no converting module. It then
 * fills an Advice, whose message also lists the modules that can be used right now.
 */
#include "input_method.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QRegularExpression>

namespace inputmethod {

namespace {

// Modules that carry no Japanese conversion: Qt's own compose-key handling
// (also under the old name "xim", which Qt 6 no longer speaks) and none.
bool convertsNothing(const QString& key) {
    // The caller trims and lowercases the key before this check, so " Compose" and "NONE" match as
    // well.
    return key == u"compose" || key == u"xim" || key == u"none";
}

QString methodFromXModifiers(const QString& xmodifiers) {
    // Takes the name after "@im=" up to whitespace or the next "@": "@im=Foo @x" yields "foo",
    // lowercased so it compares like the module keys.
    static const QRegularExpression im(QStringLiteral("@im=([^\\s@]+)"));
    const QRegularExpressionMatch m = im.match(xmodifiers);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

// Either fcitx key is reported under the newer name, listed once. When neither known key is
// loadable, the sentence instead says that nothing usable is installed.
QString usableNow(const QStringList& loadable) {
    QStringList usable;
    if (loadable.contains(u"ibus"))
        usable << QStringLiteral("ibus");
    if (loadable.contains(u"fcitx5") || loadable.contains(u"fcitx"))
        usable << QStringLiteral("fcitx5");
    if (usable.isEmpty())
        return QStringLiteral(
            "このコンピューターには、Qt 6 で使える入力メソッドがまだ入っていません"
            "（パッケージ ibus-mozc、または fcitx5-mozc と "
            "fcitx5-frontend-qt6 を入れて下さい）。");
    return QStringLiteral("このコンピューターで今使えるもの：") +
           usable.join(QStringLiteral("、")) + QStringLiteral("。");
}

} // namespace

Advice advise(const Environment& e) {
    Advice a;
    const QString module = e.qtImModule.trimmed().toLower();
    const QString x = methodFromXModifiers(e.xmodifiers);
    QString why;
    // A named converting module takes precedence over XMODIFIERS. If it is loadable, the function
    // returns at once with requested set and works still true, so no message is built.
    if (!module.isEmpty() && !convertsNothing(module)) {
        a.requested = module;
        if (e.loadable.contains(module))
            return a;
        why = QStringLiteral("この環境は入力メソッド「%1」を指定していますが（QT_IM_MODULE）、"
                             "ノルダ（Qt 6）はこれを使えません。")
                  .arg(module);
        if (module.startsWith(u"fcitx"))
            why += QStringLiteral("fcitx5 を Qt 6 のプログラムで使うには fcitx5-frontend-qt6 "
                                  "が要ります。");
    } else if (!x.isEmpty() && x != u"none") {
        // This branch runs when QT_IM_MODULE is empty or names a non-converting module. An input
        // method named only through XMODIFIERS is always reported as not working, whatever modules
        // are loadable.
        a.requested = x;
        why =
            QStringLiteral("この環境は入力メソッド「%1」を指定していますが（XMODIFIERS）、"
                           "Qt のプログラムに伝える QT_IM_MODULE が%2ため、ノルダには届きません。")
                .arg(x, module.isEmpty()
                            ? QStringLiteral("設定されていない")
                            : QStringLiteral("「") + module + QStringLiteral("」である"));
    } else {
        return a; // nothing named: the platform's own way (Wayland's) or no Japanese input
    }
    // Both failing branches meet here. why holds the branch's own reason, and the text after it is
    // the same in both cases.
    a.works = false;
    a.message =
        QStringLiteral("日本語入力についてのお知らせ\n\n") + why +
        QStringLiteral(
            "このままでは、工事名や室名に日本語を入力しても、ローマ字のまま入ります。\n\n"
            "ノルダで使える入力メソッド：\n"
            "・ibus（日本語は ibus-mozc）\n"
            "・fcitx5（日本語は fcitx5-mozc、Qt 6 用の fcitx5-frontend-qt6 も必要）\n") +
        usableNow(e.loadable) +
        QStringLiteral("\n\n切り替え方：端末で「im-config -n ibus」（fcitx5 なら「im-config -n "
                       "fcitx5」）を実行するか、デスクトップの設定の「入力メソッド」で選び、"
                       "ログインし直して下さい。入力の切り替えは 半角/全角 キー（または "
                       "Ctrl+Space）です。");
    return a;
}

// Without an application object, only Qt's built-in plugin folder is searched; once one exists,
// its library paths replace that folder.
QStringList loadableModules() {
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath)};
    if (QCoreApplication::instance())
        folders = QCoreApplication::libraryPaths();
    QStringList keys;
    for (const QString& folder : folders) {
        const QDir dir(folder + QStringLiteral("/platforminputcontexts"));
        for (const QString& file : dir.entryList(QDir::Files)) {
            // Read from the module's metadata; the module itself is not loaded.
            const QJsonObject meta =
                QPluginLoader(dir.filePath(file)).metaData().value(u"MetaData").toObject();
            // Keys are lowercased and kept once each, in the order first found, so two files that
            // declare the same key give one entry.
            for (const QJsonValue& key : meta.value(u"Keys").toArray())
                if (!keys.contains(key.toString().toLower()))
                    keys << key.toString().toLower();
        }
    }
    return keys;
}

Environment current() {
    return {qEnvironmentVariable("QT_IM_MODULE"), qEnvironmentVariable("XMODIFIERS"),
            loadableModules()};
}

} // namespace inputmethod
