// Guards what every screen shows with the widest content real projects reach,
// at the described size and enlarged through the 表示 menu (150 %, 200 %): a
// figure must show whole with its sign, never cut on the left, and a name
// that does not fit must show its beginning with "…" and be the tooltip. Set
// NORDA_SCREENSHOTS to a folder to keep a picture of each screen checked.
#include "room_helpers.h"
#include "stress_project.h"

#include "estimate/price_list.h"
#include "sample_project.h"
#include "takeoff/finish_selection.h"
#include "widgets/fit.h"
#include "widgets/fonts.h"
#include "widgets/zoom.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOption>

using namespace layout;

namespace {

double advance(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

QString describe(const QWidget* w, const QString& text, const QString& why) {
    return QStringLiteral("%1 \"%2\": %3").arg(w->objectName(), text, why);
}

// Every visible control of a screen whose text is not shown by the rules, as
// drawn with the fonts actually used.
QStringList misfits(QWidget* screen) {
    screen->grab(); // paints every control, as the screen shows it
    QStringList out;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(screen))
            continue;
        if (auto* l = qobject_cast<FitLabel*>(w)) {
            const QString text = l->text();
            if (text.isEmpty() || l->wordWrap())
                continue;
            const fit::Shown& s = l->lastShown();
            if (advance(s.font, s.text) > l->textWidth() + 0.01)
                out << describe(l, text, QStringLiteral("wider than its box"));
            if (s.text != text) {
                if (fit::isFigure(text))
                    out << describe(l, text, QStringLiteral("a figure not shown whole: ") + s.text);
                else if (!s.text.endsWith(fit::kEllipsis) || !text.startsWith(s.text.chopped(1)))
                    out << describe(l, text, QStringLiteral("not its beginning and …: ") + s.text);
                else if (l->toolTip() != text)
                    out << describe(l, text, QStringLiteral("cut without its tooltip"));
            }
        } else if (auto* e = qobject_cast<FitLineEdit*>(w)) {
            const QString text = e->text();
            if (fit::isFigure(text)) {
                if (advance(e->font(), text) > e->textWidth() + 0.01)
                    out << describe(e, text, QStringLiteral("figure wider than its box"));
            } else if (advance(e->font(), text) > e->textWidth() + 0.01) {
                if (e->toolTip() != text)
                    out << describe(e, text, QStringLiteral("cut without its tooltip"));
                if (!e->hasFocus() && e->cursorPosition() != 0)
                    out << describe(e, text, QStringLiteral("does not show its beginning"));
            }
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            const QString text = b->text().remove(u'&');
            const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
            if (advance(b->font(), text) + margin > b->width())
                out << describe(b, text, QStringLiteral("caption wider than the button"));
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton option;
            option.initFrom(c);
            const int box = c->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, c) +
                            c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, c);
            if (!c->text().isEmpty() && advance(c->font(), c->text()) + box > c->width())
                out << describe(c, c->text(), QStringLiteral("caption wider than the box"));
        }
    }
    return out;
}

void click(ScreenFixture& f, const QString& screen, const QString& name) {
    QWidget* w = f.findIn<QWidget>(screen, name);
    QVERIFY2(w, qPrintable(name));
    QTest::mouseClick(w, Qt::LeftButton);
}

// A project open (the stress project unless another is given), bound to its
// job file, with `screen` shown.
void reach(ScreenFixture& f, const QString& screen, const JobContents* project = nullptr) {
    if (screen == "frmMenu") {
        f.screen("frmMenu")->activateWindow();
        return;
    }
    MaterialCatalogue catalogue;
    QVERIFY(loadCatalogue(catalogue, f.dir.path()));
    room::open(f, project ? *project : stress::project(catalogue),
               0); // on the room sheet of room 1
    const QString main = QStringLiteral("frmSitumei"), input = QStringLiteral("frmInput");
    if (screen == "frmSitumei" || screen == "frmGoukei" || screen == "frmSyukei" ||
        screen == "frmInsatu" || screen == "frmHeyaCopy" || screen == "frmUchiwake" ||
        screen == "frmTanka") {
        click(f, input, "cmdOwari");
        if (screen == "frmTanka") // 見積 → 単価の設定…
            f.find<QAction>(QStringLiteral("mnuTanka"))->trigger();
        if (screen == "frmGoukei" || screen == "frmSyukei" || screen == "frmUchiwake")
            f.find<QAction>(QStringLiteral("mnuZentai"))->trigger();
        if (screen == "frmSyukei")
            click(f, "frmGoukei", "cmdInsatu");
        if (screen == "frmUchiwake")
            QTest::mouseDClick(f.findIn<QLineEdit>("frmGoukei", "txtGsia(5)"), Qt::LeftButton);
        if (screen == "frmHeyaCopy") {
            emit f.find<QLabel>(QStringLiteral("lblSituno(0)"))
                ->customContextMenuRequested(QPoint());
            f.find<QMenu>(QStringLiteral("mnuRoom"))->close();
            f.find<QAction>(QStringLiteral("mnuCopyRoom"))->trigger();
            f.find<QLineEdit>(QStringLiteral("txtSaki"))->setText(QStringLiteral("2"));
        }
        if (screen == "frmInsatu")
            f.find<QAction>(QStringLiteral("mnuDeta"))->trigger();
    } else if (screen == "frmSub") {
        click(f, input, "cmdSubkabe");
    } else if (screen == "frmSub2") {
        click(f, input, "cmdSubhab");
    } else if (screen == "frmSiage") {
        click(f, input, "cmdYuka");
        for (int k = 0; k < 3; ++k) { // the three longest choices
            QLineEdit* number = room::edit(f, "txtSiagin", k);
            number->setText(QString::number(k + 1));
            QTest::keyClick(number, Qt::Key_Return);
        }
        if (!project)
            room::edit(f, "txtSia", 59)
                ->setText(stress::kLongName); // a name typed into the last slot
    } else if (screen == "frmSagyou") {
        click(f, input, "Command3");
    }
    QVERIFY2(f.visibleScreens().contains(screen), qPrintable(f.visibleScreens().join(u',')));
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void everyScreenShowsItsTextsWhole_data();
    void everyScreenShowsItsTextsWhole();
    void pickerTitlesShowWhole();
    void guideScreenshots_data();
    void guideScreenshots();
    void figuresShrinkNamesElide_data();
    void figuresShrinkNamesElide();
    void labelRefitsWhenItChanges();
    void screenFontsAreTheFacesTheirNamesStandFor_data();
    void screenFontsAreTheFacesTheirNamesStandFor();
    void realisticFiguresReadable_data();
    void realisticFiguresReadable();
};

const char* const kScreens[] = {"frmMenu",   "frmSitumei", "frmInput",    "frmSub",
                                "frmSub2",   "frmSiage",   "frmGoukei",   "frmSyukei",
                                "frmInsatu", "frmSagyou",  "frmHeyaCopy", "frmUchiwake"};

void TestScreenFit::everyScreenShowsItsTextsWhole_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("percent"); // the zoom
    for (const int percent : {100, 150, 200})
        for (const char* s : kScreens)
            QTest::addRow("%s %d%%", s, percent) << QString::fromLatin1(s) << percent;
    // The price screen, beside the described screens.
    for (const int percent : {100, 150, 200})
        QTest::addRow("frmTanka %d%%", percent) << QStringLiteral("frmTanka") << percent;
}

// Reached at the described size, then enlarged while shown (the 表示 menu's
// way); the screens beneath follow when they are next shown.
void TestScreenFit::everyScreenShowsItsTextsWhole() {
    QFETCH(QString, screen);
    QFETCH(int, percent);
    ScreenFixture f;
    reach(f, screen);
    if (QTest::currentTestFailed())
        return;
    Form* form = f.screen(screen);
    const QSize described = form->client()->size();
    const auto restore = qScopeGuard([] { zoom::set(100, false); });
    zoom::set(percent, false);
    QCOMPARE(zoom::percent(), percent);
    // The form and its controls grew by the factor.
    QVERIFY2(
        std::abs(form->client()->width() - described.width() * percent / 100) <= 1 &&
            std::abs(form->client()->height() - described.height() * percent / 100) <= 1,
        qPrintable(
            QStringLiteral("%1x%2").arg(form->client()->width()).arg(form->client()->height())));
    const QStringList bad = misfits(form);
    const QByteArray folder = qgetenv("NORDA_SCREENSHOTS");
    if (!folder.isEmpty())
        form->grab().save(QString::fromLocal8Bit(folder) + u'/' + screen + u'_' +
                          QString::number(percent) + QStringLiteral(".png"));
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(u'\n')));
}

void TestScreenFit::guideScreenshots_data() {
    QTest::addColumn<QString>("screen");
    for (const char* s : kScreens)
        QTest::newRow(s) << QString::fromLatin1(s);
    QTest::newRow("frmTanka") << QStringLiteral("frmTanka");
}

// The pictures of the user guide: each screen with the sample project, made
// when NORDA_GUIDE_SHOTS names the folder to write them into
// (scripts/screenshots.sh); checked by the same rules. The job file and the
// folder the screens show are in NORDA_GUIDE_FOLDER, a folder a user could
// have, not the test's temporary one.
void TestScreenFit::guideScreenshots() {
    QFETCH(QString, screen);
    const QByteArray folder = qgetenv("NORDA_GUIDE_SHOTS");
    const QString neutral = qEnvironmentVariable("NORDA_GUIDE_FOLDER");
    if (folder.isEmpty() || neutral.isEmpty())
        QSKIP("pictures for the guide only when NORDA_GUIDE_SHOTS and NORDA_GUIDE_FOLDER name "
              "folders");
    ScreenFixture f;
    const JobContents sample = makeSampleProject();
    // The sample's prices as the common list of a program kept in the user's
    // folder (its catalogue beside it), both taken away after the picture.
    const QStringList copies{commonPriceListPath(neutral), catalogue::filePath(neutral)};
    const auto removeCopies = qScopeGuard([&] {
        if (screen == u"frmTanka")
            for (const QString& copy : copies)
                QFile::remove(copy);
    });
    if (screen == u"frmTanka") {
        for (const QString& copy : copies)
            QVERIFY2(!QFileInfo::exists(copy), qPrintable(copy));
        QVERIFY(QFile::copy(
            QStringLiteral(NORDA_SOURCE_DIR "/tests/data/estimate/sample_prices.csv"), copies[0]));
        QVERIFY(QFile::copy(catalogue::filePath(f.project.programDir), copies[1]));
        f.doc.setProgramDir(neutral);
    }
    reach(f, screen, &sample);
    if (QTest::currentTestFailed())
        return;
    Form* form = f.screen(screen);
    if (screen == u"frmSitumei") { // saved as 見本.nrd in the user's folder
        f.prompts.saveNames << QDir(neutral).filePath(QStringLiteral("見本.nrd"));
        f.find<QAction>(QStringLiteral("mnuSave"))->trigger();
        form->activate();
    } else if (screen == u"frmMenu") { // started in the user's folder
        QDir::setCurrent(neutral);
        form->activate();
    }
    QVERIFY(misfits(form).isEmpty());
    QVERIFY(
        form->grab().save(QString::fromLocal8Bit(folder) + u'/' + screen + QStringLiteral(".png")));
}

// Every heading the picker shows, main finish or partial row, is shown whole.
void TestScreenFit::pickerTitlesShowWhole() {
    ScreenFixture f;
    JobContents p = room::named({0});
    p.rooms[0].sunpou[kWainscotHeight] = CellValue(QStringLiteral("0.9"));
    room::open(f, p, 0);
    auto heading = [&] {
        auto* l = f.findIn<FitLabel>("frmSiage", "lblBusyo");
        f.screen("frmSiage")->grab();
        return l;
    };
    for (const FinishButton& b : kFinishButtons) {
        click(f, "frmInput", QString::fromLatin1(b.name));
        if (b.partial) {
            const QString sheet = isAreaCategory(b.category) ? "frmSub" : "frmSub2";
            room::enter(f.findIn<QLineEdit>(sheet, "txtSub(0)"), QStringLiteral("1"));
            if (isAreaCategory(b.category))
                room::enter(f.findIn<QLineEdit>(sheet, "txtSub(1)"), QStringLiteral("1"));
            click(f, sheet, "comSub1");
        }
        FitLabel* l = heading();
        QCOMPARE(l->text(), QString::fromUtf16(b.title));
        QVERIFY2(l->lastShown().whole, qPrintable(l->lastShown().text));
        click(f, "frmSiage", "cmdSentaku");
        if (b.partial)
            click(f, isAreaCategory(b.category) ? "frmSub" : "frmSub2", "comOk");
        QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
    }
}

// The helper itself, at the sizes where it decides: a figure is drawn smaller
// but whole, a text a little smaller, then cut with "…".
void TestScreenFit::figuresShrinkNamesElide_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("smaller");
    QTest::newRow("figure that fits") << "12.34" << 200.0 << true << false;
    QTest::newRow("wide figure") << "-9,999,999.99" << 49.0 << true << true;
    QTest::newRow("name that fits") << "床" << 200.0 << true << false;
    QTest::newRow("long name") << stress::kLongName << 84.0 << false << true;
    QTest::newRow("offset text is no figure") << "10.7142857142857" << 37.0 << false << true;
}

void TestScreenFit::figuresShrinkNamesElide() {
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(bool, whole);
    QFETCH(bool, smaller);
    QFont base(QStringLiteral("ＭＳ Ｐゴシック"));
    base.setPointSizeF(11.25);
    const fit::Shown s = fit::shown(text, base, width);
    QCOMPARE(s.whole, whole);
    QCOMPARE(s.font.pointSizeF() < base.pointSizeF(), smaller);
    QVERIFY(advance(s.font, s.text) <= width);
    if (whole)
        QCOMPARE(s.text, text);
    else
        QVERIFY(s.text.endsWith(fit::kEllipsis) && text.startsWith(s.text.chopped(1)));
}

// A label keeps what it worked out between paints, and works it out again
// when its text, its font or its width changes.
void TestScreenFit::labelRefitsWhenItChanges() {
    FitLabel label;
    label.setFont(fonts::font(fonts::kPGothic, 9));
    label.resize(80, 20);
    label.setText(stress::kLongName);
    (void)label.grab();
    QVERIFY(!label.lastShown().whole);
    QVERIFY(!label.toolTip().isEmpty());
    label.setText(QStringLiteral("床"));
    (void)label.grab();
    QVERIFY(label.lastShown().whole);
    QCOMPARE(label.lastShown().text, QStringLiteral("床"));
    QVERIFY(label.toolTip().isEmpty());
    label.setText(stress::kLongName);
    label.resize(2000, 20);
    (void)label.grab();
    QVERIFY(label.lastShown().whole);
    label.setFont(fonts::font(fonts::kPGothic, 72));
    (void)label.grab();
    QVERIFY(label.lastShown().font.pointSizeF() < 72);
}

// The screens ask for the installed face by its own name where the Japanese
// system font is missing: the face drawn is the one the name stands for.
void TestScreenFit::screenFontsAreTheFacesTheirNamesStandFor_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("proportional gothic") << fonts::kPGothic;
    QTest::newRow("gothic") << fonts::kGothic;
    QTest::newRow("proportional mincho") << fonts::kPMincho;
    QTest::newRow("mincho") << fonts::kMincho;
}

void TestScreenFit::screenFontsAreTheFacesTheirNamesStandFor() {
    QFETCH(QString, family);
    const QFont screen = fonts::font(family, 10.5);
    QFont byName(family);
    byName.setPointSizeF(10.5);
    byName.setFixedPitch(screen.fixedPitch());
    QCOMPARE(QFontInfo(screen).family(), QFontInfo(byName).family());
    QCOMPARE(QFontInfo(screen).pointSizeF(), 10.5);
    const QString sample = QStringLiteral("ノルダ 床 12.34");
    QCOMPARE(QFontMetricsF(screen).horizontalAdvance(sample),
             QFontMetricsF(byName).horizontalAdvance(sample));
}

void TestScreenFit::realisticFiguresReadable_data() {
    QTest::addColumn<QString>("screen");
    for (const char* s : {"frmInput", "frmSub", "frmSub2", "frmGoukei", "frmUchiwake"})
        QTest::newRow(s) << QString::fromLatin1(s);
}

// Figures an estimator meets (up to 999,999.99) drawn at least 8 points tall in
// every box that shows figures: narrower glyphs first, a smaller size only
// after that, never the 6-7 pixels of a size shrunk alone.
void TestScreenFit::realisticFiguresReadable() {
    QFETCH(QString, screen);
    ScreenFixture f;
    reach(f, screen);
    if (QTest::currentTestFailed())
        return;
    Form* form = f.screen(screen);
    form->grab();
    // The boxes of figures: those showing one with the extreme project, and
    // the dimension and partial entry boxes (the room count holds a count).
    QList<QWidget*> boxes;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form))
            continue;
        const QString name = w->objectName();
        auto* l = qobject_cast<FitLabel*>(w);
        auto* e = qobject_cast<FitLineEdit*>(w);
        const bool entry = e && e->property("numberField").toBool() &&
                           (name.startsWith(QStringLiteral("txtSun(")) ||
                            name.startsWith(QStringLiteral("txtSub("))) &&
                           name != QStringLiteral("txtSun(54)");
        if (entry || (l && fit::isFigure(l->text())) || (e && fit::isFigure(e->text())))
            boxes << w;
    }
    QVERIFY(boxes.size() >= (screen == QStringLiteral("frmInput") ? 100 : 1));
    const QString values[] = {QStringLiteral("14,400.00"),   QStringLiteral("-19,974.08"),
                              QStringLiteral("-20,000.00"),  QStringLiteral("999,999.99"),
                              QStringLiteral("-999,999.99"), QStringLiteral("0.01")};
    QStringList small;
    for (QWidget* w : boxes) {
        for (const QString& v : values) {
            QFont drawn;
            double room = 0;
            if (auto* l = qobject_cast<FitLabel*>(w)) {
                l->setText(v);
                (void)l->grab();
                drawn = l->lastShown().font;
                room = l->textWidth();
                QCOMPARE(l->lastShown().text, v);
            } else if (auto* e = qobject_cast<FitLineEdit*>(w)) {
                e->setText(v);
                drawn = e->font();
                room = e->textWidth();
            }
            QVERIFY2(advance(drawn, v) <= room + 0.01, qPrintable(w->objectName() + u' ' + v));
            if (drawn.pointSizeF() < 8)
                small << QStringLiteral("%1 %2: %3 pt at %4 %")
                             .arg(w->objectName(), v)
                             .arg(drawn.pointSizeF())
                             .arg(drawn.stretch());
        }
    }
    QVERIFY2(small.isEmpty(), qPrintable(small.join(u'\n')));
    const QByteArray folder = qgetenv("NORDA_SCREENSHOTS");
    if (!folder.isEmpty()) { // a picture with the figures of the issue, mixed
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            if (auto* l = qobject_cast<QLabel*>(boxes[i]))
                l->setText(values[i % 3]);
            else if (auto* e = qobject_cast<QLineEdit*>(boxes[i]))
                e->setText(values[i % 3]);
        }
        form->grab().save(QString::fromLocal8Bit(folder) + u'/' + screen +
                          QStringLiteral("_figures.png"));
    }
}

QTEST_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
