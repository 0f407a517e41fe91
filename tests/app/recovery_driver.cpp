// The real program, driven through its widgets for the recovery test: the
// Program object itself (its real message boxes, navigator and recovery copy)
// on an offscreen display.
//   recovery_driver idle JOB      opens JOB and waits, changing nothing
//   recovery_driver edit JOB      opens JOB, types into room 1 (entered and
//                                 not), waits for the copy to be written
//   recovery_driver save JOB      the same, then saves over JOB, waits for the
//                                 copy to be removed
//   recovery_driver restart yes|no OUT
//       starts again, answers the recovery question if it comes, writes the
//       project it then holds to OUT as a job file and ends normally.
// Each says on stdout what it did; the waiting ones are ended by the test.
#include "app/program.h"
#include "project/job_file.h"
#include "widgets/form.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

QStringList asked; // every message box's text

template <typename T> T* find(Program& p, const QString& name) {
    for (Form* f : p.navigator.screens())
        if (T* w = f->findChild<T*>(name))
            return w;
    return nullptr;
}

void say(const QByteArray& what) {
    std::printf("%s\n", what.constData());
    std::fflush(stdout);
}

void say(const QByteArray& what);

// Answers every message box as it comes: the recovery question as told, any
// other with OK.
void answerBoxes(bool restore) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [restore] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked << box->text();
        const bool question = box->text().contains(QStringLiteral("復元しますか"));
        // The question is asked with はい / いいえ, everything else with OK.
        QAbstractButton* button = box->button(
            question ? (restore ? QMessageBox::Yes : QMessageBox::No) : QMessageBox::Ok);
        if (!button) {
            say("no such button");
            button = box->buttons().value(0);
        }
        button->click();
    });
    timer->start(20);
}

void typeInto(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        return 2;
    const QByteArray mode = argv[1];
    const bool restart = mode == "restart";
    const QString out = restart && argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    // The program sees `norda JOB` for the first runs, plain `norda` when restarted.
    int programArgc = restart ? 1 : 2;
    char* programArgv[] = {argv[0], argv[2], nullptr};
    Program program(programArgc, programArgv);
    program.keeper.setDelay(100);
    answerBoxes(!restart || QByteArray(argv[2]) == "yes");

    QTimer::singleShot(50, [&] {
        if (restart) {
            // The title screen, then the main sheet (after the question, if any).
            QTest::keyClick(program.navigator.screens().first()->client(), Qt::Key_Return);
            QTimer::singleShot(100, [&] {
                const ProjectData& p = program.project.data();
                kakidasi(p.job, out);
                say(asked.filter(QStringLiteral("復元しますか")).isEmpty() ? "not asked" : "asked");
                say("bound " + (p.file.hasJobFile ? p.file.jobFilePath.toUtf8() : QByteArray("-")));
                for (QString text : asked) // each box, on one line
                    say("box " + text.replace(u'\n', u'|').toUtf8());
                QCoreApplication::exit(0);
            });
            return;
        }
        if (mode == "idle") {
            // Longer than the keeper waits after a change: it had its look.
            QTimer::singleShot(300, [] { say("idle"); });
            return;
        }
        QTest::mouseClick(find<QLabel>(program, QStringLiteral("lblSituno(0)")), Qt::LeftButton);
        typeInto(find<QLineEdit>(program, QStringLiteral("txtSun(0)")), QStringLiteral("3.6"));
        typeInto(find<QLineEdit>(program, QStringLiteral("txtSun(1)")), QStringLiteral("2.7"));
        typeInto(find<QLineEdit>(program, QStringLiteral("txtBikou(1)")),
                 QStringLiteral("baseboard kept"));
        // Typed without Enter: still only in the box.
        auto* height = find<QLineEdit>(program, QStringLiteral("txtSun(2)"));
        height->setFocus();
        height->selectAll();
        QTest::keyClicks(height, QStringLiteral("2.4"));
        if (mode == "save") {
            // The copy removed once the project is saved, not before.
            static bool saved = false;
            QObject::connect(&program.project, &Project::modifiedChanged,
                             [](bool modified) { saved = saved || !modified; });
            QObject::connect(&program.keeper, &RecoveryKeeper::removed, [] {
                if (saved)
                    say("saved");
            });
            QTest::mouseClick(find<QWidget>(program, QStringLiteral("cmdOwari")), Qt::LeftButton);
            find<QAction>(program, QStringLiteral("mnuUpdate"))->trigger();
            return;
        }
        QObject::connect(&program.keeper, &RecoveryKeeper::written, [] { say("typed"); });
    });
    return program.run();
}
