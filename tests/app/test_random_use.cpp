// Guards against crashes and lost screens under any sequence of clicks and
// keys: thousands of seeded random events over whatever screen is shown, with
// the dialogs answered at random (元に戻す and やり直し among them); at the end
// every step is undone and redone against the job as it stood. The seed is fixed; set NORDA_SEED to
// run with another one (soak runs) or to replay one.
#include "screen_fixture.h"

#include "project/job_file.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QUndoStack>

namespace {

// Screens that may stand open together: a dialog over the screen it belongs to.
bool allowedScreens(const QStringList& visible) {
    static const QList<QStringList> pairs{
        {"frmSitumei", "frmInsatu"}, {"frmInput", "frmSagyou"},     {"frmInput", "frmInsatu"},
        {"frmGoukei", "frmSyukei"},  {"frmSitumei", "frmHeyaCopy"}, {"frmGoukei", "frmUchiwake"},
        {"frmSitumei", "frmTanka"}};
    return visible.size() == 1 || pairs.contains(visible);
}

const QStringList kTexts{"1",      "2.5", "3.6", "0",  "-1",  "12",  "1,500",  "60",   "abc",
                         "＊洋室", " ",   "",    "\"", "0.9", "2.4", "100000", "１２", "室,1"};
const Qt::Key kKeys[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Up,  Qt::Key_Down,
                         Qt::Key_F1,     Qt::Key_F2,     Qt::Key_F3,  Qt::Key_F4,
                         Qt::Key_F5,     Qt::Key_F6,     Qt::Key_Tab, Qt::Key_Menu};

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT
private slots:
    void randomUse_data();
    void randomUse();
};

// Fixed seeds unless NORDA_SEED asks for another; between them the runs reach
// every screen, the room-copy dialog and the tally breakdown among them.
void TestRandomUse::randomUse_data() {
    QTest::addColumn<quint32>("seed");
    const QByteArray asked = qgetenv("NORDA_SEED");
    if (!asked.isEmpty()) {
        QTest::newRow("asked") << quint32(asked.toUInt());
        return;
    }
    QTest::newRow("20261213") << 20261213u;
    QTest::newRow("1") << 1u;
    QTest::newRow("5") << 5u; // ends with some 50 steps to undo and redo
}

void TestRandomUse::randomUse() {
    QFETCH(quint32, seed);
    const int events = qEnvironmentVariableIsSet("NORDA_EVENTS")
                           ? qEnvironmentVariableIntValue("NORDA_EVENTS")
                           : 5000;
    qInfo("seed %u (replay with NORDA_SEED=%u), %d events", seed, seed, events);
    QRandomGenerator random(seed);

    ScreenFixture f;
    QVERIFY(QFile::copy(QStringLiteral(NORDA_SOURCE_DIR "/data/sample.nrd"), f.path("sample.nrd")));
    const QStringList openChoices{f.path("sample.nrd"), f.path("job.nrd"), f.path("missing.nrd"),
                                  QString(), f.path("kenzai.zai")};
    const QStringList saveChoices{f.path("job.nrd"), QString(), f.path("missing/x.nrd")};
    for (int i = 0; i < events; ++i) {
        f.prompts.answers << (random.bounded(3) != 0);
        f.prompts.openNames << openChoices[random.bounded(int(openChoices.size()))];
        f.prompts.saveNames << saveChoices[random.bounded(int(saveChoices.size()))];
    }

    // The run starts where an estimator starts: the sample project opened.
    f.enterMainSheet();
    f.prompts.openNames.prepend(f.path("sample.nrd"));
    f.screen(QStringLiteral("frmSitumei"))
        ->findChild<QAction*>(QStringLiteral("mnuOpen"))
        ->trigger();

    // The job as it stood at each step of the undo stack, so that undoing and
    // redoing everything at the end can be checked against it.
    QList<QByteArray> states{jobFileBytes(f.project.job)};
    QUndoStack& stack = f.doc.undoStack();
    const auto record = QObject::connect(&stack, &QUndoStack::indexChanged, &stack, [&](int index) {
        states.resize(index + 1);
        states[index] = jobFileBytes(f.project.job);
    });

    QMap<QString, int> visits; // events per screen, to see how far the run got
    for (int event = 0; event < events; ++event) {
        QStringList visible = f.visibleScreens();
        if (visible.isEmpty()) { // the program was ended: start it again
            f.nav.start();
            visible = f.visibleScreens();
        }
        QVERIFY2(allowedScreens(visible), qPrintable(QStringLiteral("seed %1, event %2: %3")
                                                         .arg(seed)
                                                         .arg(event)
                                                         .arg(visible.join(u','))));
        // A popup menu open: one of its items, or closed again.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            const QList<QAction*> items = menu->actions();
            QAction* item = items.isEmpty() ? nullptr : items[random.bounded(int(items.size()))];
            menu->close();
            if (item && random.bounded(3) != 0)
                item->trigger();
            continue;
        }
        Form* screen = f.screen(visible[random.bounded(int(visible.size()))]);
        ++visits[screen->objectName()];
        if (random.bounded(100) == 0) {
            screen->close(); // the close box, where there is one
            continue;
        }
        QList<QWidget*> controls;
        for (QWidget* w : screen->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() &&
                (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                 qobject_cast<QCheckBox*>(w) || qobject_cast<QLabel*>(w)))
                controls << w;
        QList<QAction*> actions;
        for (QAction* a : screen->findChildren<QAction*>())
            if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty())
                actions << a;
        if (!actions.isEmpty() && random.bounded(12) == 0) {
            actions[random.bounded(int(actions.size()))]->trigger();
            continue;
        }
        if (controls.isEmpty() || random.bounded(6) == 0) { // the screen's own surface
            QWidget* surface = screen->client();
            if (random.bounded(2) == 0)
                QTest::mouseClick(
                    surface, Qt::LeftButton, {},
                    QPoint(random.bounded(surface->width()), random.bounded(surface->height())));
            else
                QTest::keyClick(surface, kKeys[random.bounded(int(std::size(kKeys)))]);
            continue;
        }
        QWidget* w = controls[random.bounded(int(controls.size()))];
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setFocus();
            if (random.bounded(2) == 0) {
                edit->selectAll();
                typeText(edit, kTexts[random.bounded(int(kTexts.size()))]);
            }
            QTest::keyClick(edit, kKeys[random.bounded(int(std::size(kKeys)))]);
        } else if (random.bounded(8) == 0) { // a double click, or the context menu
            if (random.bounded(2) == 0)
                QTest::mouseDClick(w, Qt::LeftButton);
            else if (w->contextMenuPolicy() == Qt::CustomContextMenu)
                emit w->customContextMenuRequested(QPoint(1, 1));
        } else {
            QTest::mouseClick(w, Qt::LeftButton);
        }
        if (f.prompts.printed.size() > 50)
            f.prompts.printed.clear();
    }

    const QStringList visible = f.visibleScreens();
    QVERIFY2(visible.isEmpty() || allowedScreens(visible),
             qPrintable(QStringLiteral("seed %1").arg(seed)));
    // The project in memory still saves and reads back the same.
    const QByteArray bytes = jobFileBytes(f.project.job);
    JobContents again;
    QVERIFY2(parseJobFile(bytes, again), qPrintable(QStringLiteral("seed %1").arg(seed)));
    QVERIFY2(jobFileBytes(again) == bytes, qPrintable(QStringLiteral("seed %1").arg(seed)));
    // Every step undone, then done again: the job passes through the states it
    // had, byte for byte.
    QObject::disconnect(record);
    const int top = stack.index();
    for (int i = top; i > 0; --i) {
        QVERIFY2(jobFileBytes(f.project.job) == states[i],
                 qPrintable(QStringLiteral("seed %1, undo to step %2").arg(seed).arg(i)));
        stack.undo();
    }
    QVERIFY(jobFileBytes(f.project.job) == states[0]);
    for (int i = 1; i <= top; ++i) {
        stack.redo();
        QVERIFY2(jobFileBytes(f.project.job) == states[i],
                 qPrintable(QStringLiteral("seed %1, redo to step %2").arg(seed).arg(i)));
    }
    QStringList spread;
    for (auto it = visits.cbegin(); it != visits.cend(); ++it)
        spread << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    qInfo("%d events (%s), %lld messages shown, %d print commands, %d steps checked by undo and "
          "redo",
          events, qPrintable(spread.join(u", ")), static_cast<long long>(f.prompts.shown.size()),
          f.prompts.printCommands, top);
}

QTEST_MAIN(TestRandomUse)
#include "test_random_use.moc"
