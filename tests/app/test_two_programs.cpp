// Guards a job file's work against a second program and the wrong file: the
// second program opening the file is told who holds it and, read-only, can
// never overwrite the first one's saved work (Save As elsewhere still works);
// a failed Open says what failed and where, refusing a FIFO or a device at
// once, while a cancelled dialog still says only 「キャンセル」.
#include "project/job_file.h"
#include "project/job_lock.h"
#include "room_helpers.h"
#include "sample_project.h"

#include <QElapsedTimer>

#include <sys/stat.h>

namespace {
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void trigger(ScreenFixture& f, const char* action) {
    f.find<QAction>(QString::fromLatin1(action))->trigger();
}

// Opens the file through the main sheet's File menu; the buttons chosen for
// questions with buttons of their own are given.
void openThroughMenu(ScreenFixture& f, const QString& path, QList<int> choices = {}) {
    f.prompts.choices = std::move(choices);
    f.prompts.openNames << path;
    f.prompts.shown.clear();
    trigger(f, "mnuOpen");
}
} // namespace

class TestTwoPrograms : public QObject {
    Q_OBJECT
private slots:
    void secondProgramIsToldAndCannotOverwrite();
    void failedOpenSaysWhatFailed_data();
    void failedOpenSaysWhatFailed();
};

void TestTwoPrograms::secondProgramIsToldAndCannotOverwrite() {
    ScreenFixture x;
    x.enterMainSheet();
    const QString job = x.path(QStringLiteral("shared.nrd"));
    QCOMPARE(kakidasi(room::named({0}), job), FileStatus::Ok);
    openThroughMenu(x, job);
    QVERIFY(x.project.file.lock);
    QCOMPARE(x.project.file.lock->state(), JobLock::State::Held);

    ScreenFixture y; // the second program, on the same file
    y.enterMainSheet();
    openThroughMenu(y, job); // no choice given: the cancelling button
    QCOMPARE(y.prompts.shown.size(), 2);
    const QString told = y.prompts.shown[0].text;
    QVERIFY2(told.contains(QStringLiteral("別のプログラムで使用中")), qPrintable(told));
    const JobLock::Holder holder = JobLock(job).holder();
    QVERIFY2(told.contains(holder.user) && told.contains(holder.host), qPrintable(told));
    QVERIFY2(told.contains(holder.since.toString(QStringLiteral("yyyy/MM/dd HH:mm"))),
             qPrintable(told));
    QVERIFY(told.contains(QDir::toNativeSeparators(job)));
    QCOMPARE(y.prompts.lastText(), QStringLiteral("キャンセル"));
    QVERIFY(!y.project.file.hasJobFile);

    openThroughMenu(y, job, {0}); // 読み取り専用で開く
    QVERIFY(y.project.file.hasJobFile);
    QVERIFY(y.project.file.lock && y.project.file.lock->readOnly());

    // X names room 13 and saves; Y names room 14 and tries to.
    x.project.job.situmei[12] = QStringLiteral("Xの部屋");
    x.prompts.answers << true;
    trigger(x, "mnuUpdate");
    QCOMPARE(x.prompts.lastText(), QStringLiteral("上書しました"));
    const QByteArray xs = bytesOf(job);
    y.project.job.situmei[13] = QStringLiteral("Yの部屋");
    y.prompts.answers << true;
    y.prompts.shown.clear();
    trigger(y, "mnuUpdate");
    QVERIFY2(y.prompts.lastText().startsWith(QStringLiteral("読み取り専用で開いているため")),
             qPrintable(y.prompts.lastText()));
    QCOMPARE(bytesOf(job), xs);
    // Close asks before leaving without saving; cancelled, Y stays.
    y.prompts.answers << false;
    trigger(y, "mnuClose");
    QVERIFY(y.prompts.lastText().contains(QStringLiteral("保存せずに閉じていいですか")));
    QCOMPARE(y.visibleScreens(), QStringList{"frmSitumei"});
    QCOMPARE(bytesOf(job), xs);
    // Nor Save As over the file X holds.
    y.prompts.saveNames << job;
    trigger(y, "mnuSave");
    QVERIFY(y.prompts.lastText().contains(QStringLiteral("別のプログラムで使用中")));
    QCOMPARE(bytesOf(job), xs);

    // Save As elsewhere keeps Y's work, bound there and writable.
    const QString mine = y.path(QStringLiteral("mine.nrd"));
    y.prompts.saveNames << mine;
    trigger(y, "mnuSave");
    QCOMPARE(y.project.file.jobFilePath, mine);
    QVERIFY(!y.project.file.lock->readOnly());
    JobContents saved;
    QVERIFY(yomikomi(saved, mine));
    QCOMPARE(saved.situmei[13], QStringLiteral("Yの部屋"));
    y.prompts.answers << true;
    trigger(y, "mnuUpdate");
    QCOMPARE(y.prompts.lastText(), QStringLiteral("上書しました"));

    // X closes: its lock goes with the file, and the file has X's work only.
    trigger(x, "mnuClose");
    QVERIFY(!QFile::exists(JobLock::lockFilePath(job)));
    QVERIFY(yomikomi(saved, job));
    QCOMPARE(saved.situmei[12], QStringLiteral("Xの部屋"));
    QCOMPARE(saved.situmei[13], QString());
}

void TestTwoPrograms::failedOpenSaysWhatFailed_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // empty: the cancelled dialog
    QTest::newRow("cancelled dialog") << "cancelled"
                                      << "";
    QTest::newRow("missing") << "missing"
                             << "見つかりません";
    QTest::newRow("a folder") << "folder"
                              << "フォルダーです";
    QTest::newRow("a FIFO") << "fifo"
                            << "通常のファイルではありません";
    QTest::newRow("/dev/zero") << "/dev/zero"
                               << "通常のファイルではありません";
    QTest::newRow("30,000 lines of notes") << "text"
                                           << "ジョブファイルではありません";
}

void TestTwoPrograms::failedOpenSaysWhatFailed() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    ScreenFixture f;
    f.openShippedSample();
    const JobContents before = f.project.job;
    const QString bound = f.project.file.jobFilePath;
    QString path = f.path(QStringLiteral("target.nrd"));
    if (kind == "cancelled")
        path.clear();
    else if (kind == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else if (kind == "/dev/zero")
        path = kind;
    else if (kind == "text") {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        for (int i = 0; i < 30000; ++i)
            text.write("memo line, with a comma\r\n");
    }
    QElapsedTimer clock;
    clock.start();
    openThroughMenu(f, path);
    qInfo("answered in %lld ms", qint64(clock.elapsed())); // a stall would hang here
    QCOMPARE(f.prompts.shown.size(), 1);
    if (reason.isEmpty()) {
        QCOMPARE(f.prompts.lastText(), QStringLiteral("キャンセル"));
    } else {
        QVERIFY2(f.prompts.lastText().contains(reason), qPrintable(f.prompts.lastText()));
        QVERIFY2(f.prompts.lastText().contains(QDir::toNativeSeparators(path)),
                 qPrintable(f.prompts.lastText()));
    }
    // Nothing changed: the same project, still bound to its file.
    QCOMPARE(jobFileBytes(f.project.job), jobFileBytes(before));
    QCOMPARE(f.project.file.jobFilePath, bound);
}

QTEST_MAIN(TestTwoPrograms)
#include "test_two_programs.moc"
