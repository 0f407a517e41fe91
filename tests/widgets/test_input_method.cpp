// Guards the start-up advice on Japanese input: an environment asking for an
// input method Qt cannot load (uim, fcitx5 without its Qt 6 module) must be
// told, with the methods that work; one that works must not be nagged.
#include "widgets/input_method.h"

#include <QTest>

class TestInputMethod : public QObject {
    Q_OBJECT
private slots:
    void advice_data();
    void advice();
    void modulesOfThisMachineAreFound();
};

void TestInputMethod::advice_data() {
    QTest::addColumn<QString>("qtImModule");
    QTest::addColumn<QString>("xmodifiers");
    QTest::addColumn<QStringList>("loadable");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("works");
    QTest::addColumn<QString>("usableNow"); // named in the message as usable here
    const QStringList ibusOnly{"compose", "xim", "ibus"};
    const QStringList both{"compose", "xim", "ibus", "fcitx", "fcitx5"};
    const QStringList none{"compose", "xim"};
    QTest::newRow("uim, Debian's Japanese desktop")
        << "uim"
        << "@im=uim" << ibusOnly << "uim" << false << "ibus";
    QTest::newRow("uim, nothing usable installed")
        << "uim"
        << "@im=uim" << none << "uim" << false << QString();
    QTest::newRow("ibus with its module") << "ibus"
                                          << "@im=ibus" << ibusOnly << "ibus" << true << QString();
    QTest::newRow("fcitx5 without fcitx5-frontend-qt6")
        << "fcitx"
        << "@im=fcitx" << ibusOnly << "fcitx" << false << "ibus";
    QTest::newRow("fcitx5 with fcitx5-frontend-qt6")
        << "fcitx"
        << "@im=fcitx" << both << "fcitx" << true << QString();
    QTest::newRow("upper case name") << "IBus"
                                     << "" << ibusOnly << "ibus" << true << QString();
    QTest::newRow("XMODIFIERS only: Qt is not told")
        << ""
        << "@im=ibus" << ibusOnly << "ibus" << false << "ibus";
    QTest::newRow("xim in Qt 6 converts nothing")
        << "xim"
        << "@im=kinput2" << both << "kinput2" << false << "ibus、fcitx5";
    QTest::newRow("nothing asked for") << ""
                                       << "" << none << "" << true << QString();
    QTest::newRow("explicitly none") << "none"
                                     << "@im=none" << none << "" << true << QString();
    QTest::newRow("compose only, no input method") << "compose"
                                                   << "" << both << "" << true << QString();
}

void TestInputMethod::advice() {
    QFETCH(QString, qtImModule);
    QFETCH(QString, xmodifiers);
    QFETCH(QStringList, loadable);
    QFETCH(QString, requested);
    QFETCH(bool, works);
    QFETCH(QString, usableNow);
    const inputmethod::Advice a = inputmethod::advise({qtImModule, xmodifiers, loadable});
    QCOMPARE(a.requested, requested);
    QCOMPARE(a.works, works);
    if (works) {
        QVERIFY(a.message.isEmpty());
        return;
    }
    // Says what was asked for, what works and how to switch.
    QVERIFY2(a.message.contains(QStringLiteral("「") + requested + QStringLiteral("」")),
             qPrintable(a.message));
    QVERIFY(a.message.contains(QStringLiteral("ibus-mozc")));
    QVERIFY(a.message.contains(QStringLiteral("fcitx5-frontend-qt6")));
    QVERIFY(a.message.contains(QStringLiteral("im-config")));
    if (usableNow.isEmpty())
        QVERIFY(a.message.contains(QStringLiteral("まだ入っていません")));
    else
        QVERIFY2(a.message.contains(QStringLiteral("今使えるもの：") + usableNow),
                 qPrintable(a.message));
}

// The modules are read from Qt's plugin folder: this machine's Qt has its
// compose module (qt6-base) and names its key.
void TestInputMethod::modulesOfThisMachineAreFound() {
    const QStringList keys = inputmethod::loadableModules();
    QVERIFY2(keys.contains(QStringLiteral("compose")), qPrintable(keys.join(u',')));
    const inputmethod::Environment e = inputmethod::current();
    QCOMPARE(e.loadable, keys);
}

QTEST_GUILESS_MAIN(TestInputMethod)
#include "test_input_method.moc"
