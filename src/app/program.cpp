#include "program.h"

#include "norda_version.h"
#include "translation.h"
#include "widgets/fonts.h"
#include "widgets/input_method.h"
#include "widgets/zoom.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// The program's icon (a plan of two rooms over a measuring rule), drawn so the
// window has it without an SVG module.
QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 64.0, size / 64.0);
        const QColor blue(0x1d, 0x4e, 0x89);
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10, 10, 44, 32));
        p.setBrush(QColor(0xf2, 0xc1, 0x4e));
        p.drawRect(QRectF(10, 48, 44, 8));
        p.setPen(QPen(blue, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(10, 10, 44, 32));
        p.drawLine(QLineF(34, 10, 34, 30));
        p.drawLine(QLineF(34, 36, 34, 42));
        p.drawLine(QLineF(10, 26, 24, 26));
        p.setPen(QPen(blue, 1.5));
        for (int x = 14; x <= 50; x += 6)
            p.drawLine(QLineF(x, 48, x, (x - 14) % 12 == 0 ? 52 : 54));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

const QString kInputMethodSilenced = QStringLiteral("inputMethod/silencedFor");

} // namespace

QString Program::helpText() {
    return QStringLiteral(
        "使い方: norda [オプション] [ファイル]\n"
        "ノルダ: 内装仕上げ工事の数量積算（建物の部屋ごとに数量を拾い、材料ごとに集計します）\n"
        "\n"
        "  ファイル       開く積算ファイル（.nrd）。タイトル画面から進むと開きます。\n"
        "\n"
        "オプション:\n"
        "  -h, --help     この説明を表示して終わります\n"
        "  -v, --version  バージョンを表示して終わります\n"
        "\n"
        "使い方の説明は、プログラムのメニュー「ヘルプ」→「使い方」(F1) と\n"
        "/usr/share/doc/norda/使い方.md にあります。積算ファイルをまとめて扱うには\n"
        "norda-cli を使います（norda-cli --help）。\n");
}

std::optional<int> Program::answerWithoutWindow(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOptions({help, version});
    // Qt's own options (-platform, -style …) are the application object's:
    // anything the parser does not know is left to it.
    parser.parse(args);
    if (parser.isSet(help)) {
        std::fputs(helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("norda %s\n", norda::kVersion);
        return 0;
    }
    return std::nullopt;
}

// Without a session bus (no address given and none at its usual place), the
// D-Bus library would try to start one for the program (dbus-launch) each
// time it starts; the desktop services Qt looks for there would not be on
// such a bus anyway. The program then goes without one.
Program::Environment::Environment() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

Program::Program(int& argc, char** argv) : app(argc, argv) {
    QCoreApplication::setApplicationName(QStringLiteral("norda"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(norda::kVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("norda"));
    QApplication::setWindowIcon(programIcon());
    app.setQuitOnLastWindowClosed(false); // screens are hidden, not closed
    fonts::setUp();
    // As last time, unless this screen is too small for the forms at that size.
    zoom::set(std::min(zoom::remembered(), zoom::largestFitting(zoom::availableScreen())), false);
    installQtTranslation();
    // exit(), not quit(): quit() first asks every window to close, and screens
    // without a close box refuse.
    QObject::connect(&navigator, &Navigator::finished, &app, [] { QCoreApplication::exit(0); });
    navigator.setRecoveryStore(&recovery);
    QObject::connect(&navigator, &Navigator::recovered, &keeper, &RecoveryKeeper::update);
    QObject::connect(&keeper, &RecoveryKeeper::failed, &navigator, &Navigator::showRecoveryTrouble);
    QObject::connect(&keeper, &RecoveryKeeper::resumed, &navigator,
                     [this] { navigator.showRecoveryTrouble(QString()); });
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1)
        navigator.setStartupFile(QFileInfo(args.at(1)).absoluteFilePath());
}

int Program::run() {
    navigator.start();
    QSettings settings(QStringLiteral("norda"), QStringLiteral("norda"));
    QTimer::singleShot(0, &app, [this, &settings] {
        const inputmethod::Environment environment = inputmethod::current();
        if (adviseOnInputMethod(prompts, environment, settings)) // also for a terminal
            std::fprintf(stderr, "norda: %s\n",
                         qPrintable(inputmethod::advise(environment).message.simplified()));
    });
    const int code = app.exec();
    keeper.stop(); // ended normally: nothing to recover
    return code;
}

bool adviseOnInputMethod(Prompts& prompts, const inputmethod::Environment& environment,
                         QSettings& settings) {
    const inputmethod::Advice advice = inputmethod::advise(environment);
    if (advice.works || settings.value(kInputMethodSilenced).toString() == advice.requested)
        return false;
    const QString requested = advice.requested;
    QSettings* keep = &settings;
    prompts.notice(nullptr, advice.message, Prompts::kAppTitle, inputmethod::kDontShowAgain,
                   [keep, requested](bool ticked) {
                       if (ticked)
                           keep->setValue(kInputMethodSilenced, requested);
                   });
    return true;
}
