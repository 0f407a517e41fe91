// Guards what the installed program offers beside the described screens: the
// shortcuts and mnemonics of the main sheet's menus, the guide and the version
// from ヘルプ, the zoom of 表示 remembered between sessions, the input-method
// advice, and `norda --version`/`--help` answered without a display.
#include "screen_fixture.h"

#include "app/about_box.h"
#include "app/help_window.h"
#include "app/program.h"
#include "norda_version.h"
#include "widgets/input_method.h"
#include "widgets/twips.h"
#include "widgets/zoom.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

// The notice's check box ticked (今後表示しない), as a user would.
struct TickingPrompts : ScriptedPrompts {
    // Stands in for the notice dialog: the notice is recorded through message() as a plain OK
    // message, so it shows up in shown and lastText(), and closed(true) then reports the check box
    // as ticked. The check box's own text, the fourth argument, is ignored.
    void notice(QWidget* parent, const QString& text, const QString& caption, const QString&,
                std::function<void(bool)> closed) override {
        message(parent, text, caption, Buttons::Ok);
        closed(true);
    }
};

// Looks only on the main sheet frmSitumei, because the same control names repeat across screens;
// returns null when the sheet has no action of that name.
QAction* action(ScreenFixture& f, const char* name) {
    return f.findIn<QAction>(QStringLiteral("frmSitumei"), QString::fromLatin1(name));
}

// Return on the title screen's client leaves it for the main sheet, the same key
// ScreenFixture::enterMainSheet sends, with a check here that frmSitumei became visible.
void toMainSheet(ScreenFixture& f) {
    QTest::keyClick(f.screen(QStringLiteral("frmMenu"))->client(), Qt::Key_Return);
    QVERIFY(f.screen(QStringLiteral("frmSitumei"))->isVisible());
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void shortcutsAndMnemonics_data();
    void shortcutsAndMnemonics();
    void menusInOrder();
    void shortcutsReachTheirCommands();
    void guideOpensWithItsPictures();
    void aboutSaysVersionQtAndLicence();
    void zoomStepsAndIsRemembered();
    void zoomStopsWhereFormsLeaveTheScreen_data();
    void zoomStopsWhereFormsLeaveTheScreen();
    void inputMethodAdviceOnceUntilSilenced();
    void realProgramAdvisesOnUim();
    void versionAndHelpWithoutDisplay_data();
    void versionAndHelpWithoutDisplay();
    void pictures_data();
    void pictures();

private:
    // Temporary folder that initTestCase makes the home of native user-scope settings, so the zoom
    // written and read by every test stays in it for the run.
    QTemporaryDir m_settings;
};

// Runs once before every other test, so each QSettings opened by the program or the tests, such as
// view/zoom below, lands in m_settings.
void TestDesktop::initTestCase() {
    // The user's settings stay the user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

// Each row gives an action's object name, its exact caption with the & mnemonic, and its shortcut;
// an empty QKeySequence means the action must have no shortcut at all.
void TestDesktop::shortcutsAndMnemonics_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("new") << "mnuNew"
                         << "新規作成(&N)" << QKeySequence(QStringLiteral("Ctrl+N"));
    QTest::newRow("open, one bracket") << "mnuOpen"
                                       << "開く(&O)" << QKeySequence("Ctrl+O");
    QTest::newRow("close") << "mnuClose"
                           << "閉じる(&C)" << QKeySequence();
    QTest::newRow("save") << "mnuUpdate"
                          << "上書き保存(&S)" << QKeySequence("Ctrl+S");
    QTest::newRow("save as") << "mnuSave"
                             << "名前を付けて保存(&A)" << QKeySequence("Ctrl+Shift+S");
    QTest::newRow("data sheet") << "mnuDeta"
                                << "データ表(&D)" << QKeySequence("Ctrl+P");
    QTest::newRow("tally all") << "mnuZentai"
                               << "集計表全体(&Z)" << QKeySequence();
    QTest::newRow("tally marked") << "mnuBubun1"
                                  << "集計表（＊）部分(&B)" << QKeySequence();
    QTest::newRow("tally others") << "mnuBubun2"
                                  << "集計表（＊）以外(&I)" << QKeySequence();
    QTest::newRow("export") << "mnuExcel"
                            << "Excelに書き出し…(&E)" << QKeySequence();
    QTest::newRow("end") << "mnuEnd"
                         << "終了(&X)" << QKeySequence("Ctrl+Q");
    QTest::newRow("zoom in") << "mnuZoomIn"
                             << "拡大(&I)" << QKeySequence("Ctrl++");
    QTest::newRow("zoom out") << "mnuZoomOut"
                              << "縮小(&O)" << QKeySequence("Ctrl+-");
    QTest::newRow("standard size") << "mnuZoomReset"
                                   << "標準の大きさ" << QKeySequence("Ctrl+0");
    QTest::newRow("guide") << "mnuGuide"
                           << "使い方(&H)" << QKeySequence("F1");
    QTest::newRow("about") << "mnuAbout"
                           << "バージョン情報(&A)" << QKeySequence();
}

// The mnemonic is the one character after the first '&', so "開く(&O)" gives "O" and "標準の大きさ" gives
// none and skips the check. Only actions of the same parent QMenu are compared, which is why
// 縮小(&O) may share O with 開く(&O) when the two sit in different menus.
void TestDesktop::shortcutsAndMnemonics() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, keys);
    ScreenFixture f;
    toMainSheet(f);
    QAction* a = action(f, qPrintable(name));
    QVERIFY2(a, qPrintable(name));
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut(), keys);
    // No two items of one menu share a mnemonic.
    auto mnemonic = [](const QString& text) {
        const qsizetype at = text.indexOf(u'&');
        return at < 0 ? QString() : text.mid(at + 1, 1);
    };
    if (auto* menu = qobject_cast<QMenu*>(a->parent()); menu && !mnemonic(caption).isEmpty())
        for (QAction* other : menu->actions())
            if (other != a)
                QVERIFY2(mnemonic(other->text()) != mnemonic(caption), qPrintable(other->text()));
}

// ファイル first, 表示 and ヘルプ last (the edit menu goes between).
void TestDesktop::menusInOrder() {
    // A fresh fixture per test, so no state from an earlier test reaches the menu bar.
    ScreenFixture f;
    toMainSheet(f);
    QStringList titles;
    for (QAction* a : f.screen(QStringLiteral("frmSitumei"))->menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles.first(), QStringLiteral("ファイル(&F)"));
    // mid(size - 2) takes the last two titles, so any number of menus may sit between ファイル and 表示.
    QCOMPARE(titles.mid(titles.size() - 2),
             (QStringList{QStringLiteral("表示(&V)"), QStringLiteral("ヘルプ(&H)")}));
}

// The keys themselves, typed into the sheet's boxes, run the commands.
void TestDesktop::shortcutsReachTheirCommands() {
    // The guard puts the zoom back at 100 when the test leaves, failed or not, so later tests
    // start from the described size.
    const auto restore = qScopeGuard([] { zoom::set(100, false); });
    ScreenFixture f;
    toMainSheet(f);
    Form* sheet = f.screen(QStringLiteral("frmSitumei"));
    // Shortcuts act in the active window, so the sheet is made active and its first room-name box
    // focused before the keys are sent to that box.
    QApplication::setActiveWindow(sheet);
    QLineEdit* name =
        f.findIn<QLineEdit>(QStringLiteral("frmSitumei"), QStringLiteral("txtSitu(0)"));
    name->setFocus();
    zoom::set(150, false);
    // The view menu's aboutToShow refreshes which zoom actions are enabled (the zoom test shows 縮小
    // enabled only after it). Without it, 縮小 could stay disabled from 100 % and Ctrl+- would do
    // nothing.
    emit f.findIn<QMenu>(QStringLiteral("frmSitumei"), QStringLiteral("mnuView"))->aboutToShow();
    // Zoom moves in steps of 25, so Ctrl+- from 150 lands on 125.
    QTest::keyClick(name, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(zoom::percent(), 125);
    QTest::keyClick(name, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(zoom::percent(), 100);
    // The save dialog's answer is queued before the key, so 名前を付けて保存 writes keys.nrd without
    // asking, and the file's existence proves the shortcut ran the command.
    f.prompts.saveNames << f.path(QStringLiteral("keys.nrd"));
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); // 名前を付けて保存
    QVERIFY(QFileInfo::exists(f.path(QStringLiteral("keys.nrd"))));
    QTest::keyClick(name, Qt::Key_P, Qt::ControlModifier); // データ表
    // データ表 shows the print screen frmInsatu.
    QVERIFY(f.visibleScreens().contains(QStringLiteral("frmInsatu")));
}

// 使い方 shows the guide in a window of the program, its first heading and its
// pictures loaded.
void TestDesktop::guideOpensWithItsPictures() {
    ScreenFixture f;
    toMainSheet(f);
    // An empty guide path would mean no guide to show, and the rest of the test would have nothing
    // to check.
    QVERIFY(!HelpWindow::guidePath().isEmpty());
    action(f, "mnuGuide")->trigger();
    // The first top-level widget is only a start value, possibly null. The loop then keeps the
    // last HelpWindow among all top-level widgets.
    auto* window = qobject_cast<HelpWindow*>(QApplication::topLevelWidgets().value(0));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<HelpWindow*>(w))
            window = h;
    QVERIFY(window && window->isVisible());
    QTextDocument* doc = window->browser()->document();
    QCOMPARE(doc->firstBlock().text(), QStringLiteral("ノルダ 内装積算 使い方"));
    QCOMPARE(doc->firstBlock().blockFormat().headingLevel(), 1);
    (void)window->grab(); // laid out and drawn, pictures included
    // Every image fragment of every block is collected by name; at least ten must be found, and
    // each name must resolve to a non-null QImage.
    QStringList pictures;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures << it.fragment().charFormat().toImageFormat().name();
    QVERIFY2(pictures.size() >= 10, qPrintable(pictures.join(u',')));
    for (const QString& name : pictures) {
        const QVariant image = doc->resource(QTextDocument::ImageResource, QUrl(name));
        QVERIFY2(image.isValid() && !image.value<QImage>().isNull(), qPrintable(name));
    }
}

void TestDesktop::aboutSaysVersionQtAndLicence() {
    ScreenFixture f;
    toMainSheet(f);
    action(f, "mnuAbout")->trigger();
    // The about box is a child of the main sheet, found by type rather than by name.
    auto* box = f.screen(QStringLiteral("frmSitumei"))->findChild<AboutBox*>();
    QVERIFY(box && box->isVisible());
    const QString text = box->findChild<QLabel*>(QStringLiteral("lblAbout"))->text();
    QVERIFY2(text.contains(QStringLiteral("バージョン " NORDA_VERSION)), qPrintable(text));
    // qVersion() is the Qt version the program runs against, not the one it was built with.
    QVERIFY(text.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
    QVERIFY(text.contains(QString::fromLatin1(norda::kLicence)));
    box->close();
}

// 拡大 and 縮小 step between 100 % and 200 %, the shown sheet grows at once,
// and the next session starts at the last zoom.
void TestDesktop::zoomStepsAndIsRemembered() {
    const auto restore = qScopeGuard([] { zoom::set(100, false); });
    ScreenFixture f;
    toMainSheet(f);
    QWidget* sheet = f.screen(QStringLiteral("frmSitumei"))->client();
    // Width of the sheet at 100 %, the base for the 200 % check and for the reset.
    const int described = sheet->width();
    QAction* larger = action(f, "mnuZoomIn");
    QAction* smaller = action(f, "mnuZoomOut");
    // At 100 % 縮小 is disabled, and triggering it anyway leaves the zoom at 100.
    QVERIFY(!smaller->isEnabled());
    smaller->trigger();
    QCOMPARE(zoom::percent(), 100); // not below the described size
    // The test's screen (offscreen, 800 x 800) holds the forms at 100 % only.
    QCOMPARE(zoom::largestFitting(zoom::availableScreen()), 100);
    // 拡大 is capped by largestFitting, which is 100 on this screen, so it changes nothing here.
    larger->trigger();
    QCOMPARE(zoom::percent(), 100);
    auto* view = f.findIn<QMenu>(QStringLiteral("frmSitumei"), QStringLiteral("mnuView"));
    emit view->aboutToShow();
    QVERIFY(!larger->isEnabled());
    // Set directly, as if on a large screen, past the cap of the offscreen screen; the sheet's
    // width must follow at once, 2.0 times the described width rounded, and remembered() must read
    // the new value.
    zoom::set(200); // as on a large screen
    emit view->aboutToShow();
    QVERIFY(smaller->isEnabled());
    QCOMPARE(sheet->width(), int(std::lround(described * 2.0)));
    QCOMPARE(zoom::remembered(), 200);
    // One step down from 200 is 175.
    smaller->trigger();
    QCOMPARE(zoom::percent(), 175);
    action(f, "mnuZoomReset")->trigger();
    QCOMPARE(zoom::percent(), 100);
    QCOMPARE(sheet->width(), described);
    QCOMPARE(zoom::remembered(), 100);
    // A value from an older or edited settings file is taken as the nearest step.
    QSettings(QStringLiteral("norda"), QStringLiteral("norda")).setValue("view/zoom", 160);
    QCOMPARE(zoom::remembered(), 150);
    QSettings(QStringLiteral("norda"), QStringLiteral("norda")).setValue("view/zoom", 900);
    QCOMPARE(zoom::remembered(), 200);
}

// 拡大 goes as far as every form (the preview is the tallest), window frame
// included, stays on the screen: past that its buttons could not be reached.
void TestDesktop::zoomStopsWhereFormsLeaveTheScreen_data() {
    // available is the part of the screen left for windows, such as 1080 rows less a 40-pixel
    // panel, and largest is the zoom step expected to fit in it.
    QTest::addColumn<QSize>("available");
    QTest::addColumn<int>("largest");
    QTest::newRow("1920 x 1080 with a panel") << QSize(1920, 1040) << 150;
    QTest::newRow("1920 x 1200") << QSize(1920, 1160) << 175;
    QTest::newRow("2560 x 1440") << QSize(2560, 1400) << 200;
    QTest::newRow("1366 x 768") << QSize(1366, 728) << 100;
    // 100 % is the floor, returned even when the forms do not fit.
    QTest::newRow("too small even at 100 %") << QSize(640, 480) << 100;
    QTest::newRow("portrait 1080 x 1920") << QSize(1080, 1880) << 175;
}

void TestDesktop::zoomStopsWhereFormsLeaveTheScreen() {
    QFETCH(QSize, available);
    QFETCH(int, largest);
    QCOMPARE(zoom::largestFitting(available), largest);
    // The tallest form at that step, with its frame, is within the screen.
    const auto restore = qScopeGuard([] { zoom::set(100, false); });
    // The step is set before twips::px measures kLargestForm, and put back to 100 by the guard.
    zoom::set(largest, false);
    // Only steps above 100 are checked: 100 is kept even on a screen too small for it. The 40 and
    // 16 pixels are the frame allowed for, in height and width.
    if (largest > 100) {
        QVERIFY(twips::px(zoom::kLargestForm.height()) + 40 <= available.height());
        QVERIFY(twips::px(zoom::kLargestForm.width()) + 16 <= available.width());
    }
}

// With QT_IM_MODULE=uim the program says which input methods work, each start,
// until 今後表示しない; a working one is never mentioned.
void TestDesktop::inputMethodAdviceOnceUntilSilenced() {
    // An INI file in the temporary folder holds whether the notice was silenced, so the calls
    // below share that state.
    QSettings settings(m_settings.filePath(QStringLiteral("advice.ini")), QSettings::IniFormat);
    // Fields in order: the module asked for (QT_IM_MODULE), XMODIFIERS, and the input-method
    // modules that can be loaded; here uim is asked for but only compose and ibus load.
    const inputmethod::Environment uim{QStringLiteral("uim"),
                                       QStringLiteral("@im=uim"),
                                       {QStringLiteral("compose"), QStringLiteral("ibus")}};
    ScriptedPrompts plain;
    // true means the advice was shown. It names the module asked for and lists the loadable one,
    // ibus.
    QVERIFY(adviseOnInputMethod(plain, uim, settings));
    QCOMPARE(plain.shown.size(), 1);
    QVERIFY(plain.lastText().contains(QStringLiteral("「uim」")));
    QVERIFY(plain.lastText().contains(QStringLiteral("今使えるもの：ibus")));
    QVERIFY(adviseOnInputMethod(plain, uim, settings)); // not ticked: said again next start
    // TickingPrompts ticks 今後表示しない. It is told once more, then silenced, so its second call
    // returns false and leaves a single recorded message.
    TickingPrompts ticking;
    QVERIFY(adviseOnInputMethod(ticking, uim, settings));
    QVERIFY(!adviseOnInputMethod(ticking, uim, settings));
    QCOMPARE(ticking.shown.size(), 1);
    // Silenced for uim only: fcitx5 without its module is told again.
    const inputmethod::Environment fcitx{QStringLiteral("fcitx"), QString(), uim.loadable};
    // fcitx is told despite the silenced uim, and ibus, which can be loaded, is never mentioned.
    QVERIFY(adviseOnInputMethod(ticking, fcitx, settings));
    const inputmethod::Environment ibus{QStringLiteral("ibus"), QString(), uim.loadable};
    QVERIFY(!adviseOnInputMethod(plain, ibus, settings));
}

// The program itself, started with uim asked for, says which input methods
// work (in its window, and on the terminal it was started from).
void TestDesktop::realProgramAdvisesOnUim() {
    // HOME and the XDG folders point into an empty temporary folder, so no earlier 今後表示しない of the
    // user's can silence the advice. The offscreen platform lets the program start without a
    // display.
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("uim"));
    env.insert(QStringLiteral("XMODIFIERS"), QStringLiteral("@im=uim"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(NORDA_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    QByteArray said;
    QDeadlineTimer deadline(10000);
    // Standard error is read in 200 ms waits until the "norda: " prefix shows or 10 s pass; the
    // further 200 ms below catches the rest of that line before the program is killed.
    while (!said.contains("norda: ") && !deadline.hasExpired()) {
        program.waitForReadyRead(200);
        said += program.readAllStandardError();
    }
    QTest::qWait(200); // the rest of the line
    said += program.readAllStandardError();
    program.kill();
    program.waitForFinished();
    const QString text = QString::fromUtf8(said);
    QVERIFY2(text.contains(QStringLiteral("「uim」")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("ibus-mozc")) &&
                 text.contains(QStringLiteral("fcitx5-frontend-qt6")),
             qPrintable(text));
}

// The --version and -v rows are compared whole, newline included; the help rows only need to
// contain their text.
void TestDesktop::versionAndHelpWithoutDisplay_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("--version") << "--version" << QStringLiteral("norda " NORDA_VERSION "\n");
    QTest::newRow("-v") << "-v" << QStringLiteral("norda " NORDA_VERSION "\n");
    QTest::newRow("--help") << "--help" << QStringLiteral("--version");
    QTest::newRow("-h") << "-h" << QStringLiteral("使い方: norda");
}

// Answered without a display: under the X11 platform with no X server, any
// window-system start would fail.
void TestDesktop::versionAndHelpWithoutDisplay() {
    QFETCH(QString, option);
    QFETCH(QString, expected);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With both display variables removed and xcb forced, any attempt to open the window system
    // fails, so a zero exit code within 10 s shows the options are answered before the GUI starts.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(NORDA_PROGRAM), {option});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    // Only -v and --version expect an exact match; --help and -h are checked by substring.
    if (option.startsWith(u"-v") || option == u"--version")
        QCOMPARE(out, expected);
    else
        QVERIFY2(out.contains(expected), qPrintable(out));
}

void TestDesktop::pictures_data() {
    QTest::addColumn<int>("percent");
    QTest::newRow("100") << 100;
    QTest::newRow("200") << 200;
}

// Pictures to look at, when NORDA_SCREENSHOTS names a folder: the main sheet
// with each of its menus open, the guide and the version, at 100 % and 200 %.
void TestDesktop::pictures() {
    // Skipped unless NORDA_SCREENSHOTS is set; each row takes all pictures at one zoom, the suffix
    // giving names such as mnuView_200.png.
    QFETCH(int, percent);
    const QString folder = qEnvironmentVariable("NORDA_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("pictures only when NORDA_SCREENSHOTS names a folder");
    const auto restore = qScopeGuard([] { zoom::set(100, false); });
    ScreenFixture f;
    toMainSheet(f);
    zoom::set(percent, false);
    Form* sheet = f.screen(QStringLiteral("frmSitumei"));
    const QString suffix = u'_' + QString::number(percent) + QStringLiteral(".png");
    for (QAction* title : sheet->menuBar()->actions()) {
        QMenu* menu = title->menu();
        const QRect at = sheet->menuBar()->actionGeometry(title);
        // Each menu pops up below its title. The sheet and the menu are grabbed apart and joined
        // on a dark grey canvas large enough for both, the menu drawn one pixel below the title's
        // bottom edge.
        menu->popup(sheet->menuBar()->mapToGlobal(at.bottomLeft()));
        QImage picture = sheet->grab().toImage();
        const QPixmap shown = menu->grab();
        QImage canvas(std::max(picture.width(), at.left() + shown.width()),
                      std::max(picture.height(), at.bottom() + shown.height()),
                      QImage::Format_RGB32);
        canvas.fill(Qt::darkGray);
        QPainter painter(&canvas);
        painter.drawImage(0, 0, picture);
        painter.drawPixmap(at.left(), at.bottom() + 1, shown);
        painter.end();
        canvas.save(folder + u'/' + menu->objectName() + suffix);
        menu->close();
    }
    action(f, "mnuGuide")->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<HelpWindow*>(w))
            h->grab().save(folder + QStringLiteral("/frmHelp") + suffix);
    action(f, "mnuAbout")->trigger();
    auto* box = sheet->findChild<AboutBox*>();
    box->grab().save(folder + QStringLiteral("/frmAbout") + suffix);
    box->close();
    // The input-method notice as the program shows it.
    QtPrompts real({});
    const inputmethod::Advice advice =
        inputmethod::advise({QStringLiteral("uim"),
                             QStringLiteral("@im=uim"),
                             {QStringLiteral("compose"), QStringLiteral("ibus")}});
    real.notice(nullptr, advice.message, Prompts::kAppTitle, inputmethod::kDontShowAgain, {});
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"noticeBox" && w->isVisible()) {
            w->grab().save(folder + QStringLiteral("/noticeBox") + suffix);
            w->close();
        }
}

// QTEST_MAIN makes the main function that creates the QApplication and runs every slot of
// TestDesktop. The .moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
