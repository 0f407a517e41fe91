// Guards every write path under real I/O faults (libfiu's POSIX wrappers,
// preloaded): disk full or an I/O error on open, write, sync or rename must
// give the command's failure message, never a success, and leave the previous
// file byte for byte as it was; also where the folder takes no new file and
// the job file is written in place, with the previous file copied aside first.
#include "app/room_helpers.h"
#include "project/file_io.h"
#include "project/job_lock.h"

#include <cstddef>

#include <fiu-control.h>
#include <fiu.h>

#include <QFile>

#include <cerrno>
#include <cstdint>

namespace {

struct Fault {
    const char* name;
    QList<const char*> points;
};
const Fault kFaults[] = {
    {"open", {"norda/io/openat", "posix/io/oc/open"}},
    {"write", {"posix/io/rw/write", "posix/io/rw/writev", "posix/io/rw/pwrite"}},
    {"sync", {"posix/io/sync/fsync", "posix/io/sync/fdatasync"}},
    {"rename", {"posix/io/dir/rename"}},
    // Of the job file's folder only (the recovery folder works), in place.
    {"folder write", {"norda/io/folder/write"}},
    {"folder sync", {"norda/io/folder/sync"}},
};
const QString kRestored = QStringLiteral("保存できませんでした。元のファイルは元に戻しました。");

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// A command run with the fault on, from the screen it is given on.
struct Command {
    QString target;  // the file it writes, relative to the working folder
    QString message; // the failure message (its first line)
    QString caption;
};

} // namespace

class TestSaveFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyWritePathUnderFaults_data();
    void everyWritePathUnderFaults();
    void changedFileInAFolderWithoutLocks();
};

void TestSaveFaults::initTestCase() {
    if (qEnvironmentVariableIsEmpty("LD_PRELOAD"))
        QSKIP("run through CTest, which preloads libfiu's POSIX wrappers");
    QCOMPARE(fiu_init(0), 0);
}

void TestSaveFaults::everyWritePathUnderFaults_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fault"); // "none": the command works as it should
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("inPlace"); // the folder takes no new file: written in place
    const char* const commands[] = {"overwrite save",       "save as",  "close",     "end",
                                    "save before printing", "register", "pdf output"};
    for (const char* c : commands) {
        QTest::addRow("%s, no fault", c) << QString::fromLatin1(c) << "none" << 0 << false;
        for (const Fault& fault : kFaults)
            for (int error : {ENOSPC, EIO})
                if (!QByteArray(fault.name).startsWith("folder"))
                    QTest::addRow("%s, %s %s", c, fault.name, error == ENOSPC ? "ENOSPC" : "EIO")
                        << QString::fromLatin1(c) << QString::fromLatin1(fault.name) << error
                        << false;
    }
    // The job file's commands where only the file may be written.
    for (const char* c : {"overwrite save", "save as", "close", "end", "save before printing"}) {
        QTest::addRow("%s in place, no fault", c) << QString::fromLatin1(c) << "none" << 0 << true;
        QTest::addRow("%s in place, no way back", c)
            << QString::fromLatin1(c) << "no way back" << 0 << true;
        for (const char* fault : {"open", "folder write", "folder sync"})
            for (int error : {ENOSPC, EIO})
                QTest::addRow("%s in place, %s %s", c, fault, error == ENOSPC ? "ENOSPC" : "EIO")
                    << QString::fromLatin1(c) << QString::fromLatin1(fault) << error << true;
    }
}

void TestSaveFaults::everyWritePathUnderFaults() {
    QFETCH(QString, command);
    QFETCH(QString, fault);
    QFETCH(int, error);
    QFETCH(bool, inPlace);
    const bool faulty = fault != "none";
    ScreenFixture f;
    room::open(f, room::named({0, 1}), 0); // bound to job.nrd, on the room sheet
    const QString job = f.path(QStringLiteral("job.nrd"));
    f.project.job.situmei[1] = QStringLiteral("変更した室名"); // a change to save
    // Longer than the file it replaces: a full disk cannot take it in place.
    f.project.job.rooms[1].bikou[0] = QString(400, u'長');

    // Bring the command's screen up and say what it writes.
    Command c{QStringLiteral("job.nrd"), QStringLiteral("準備が出来ておりません"),
              QStringLiteral("ノルダ")};
    if (command == "register") {
        room::click(f, QStringLiteral("cmdYuka"));
        room::edit(f, "txtSia", 50)->setText(QStringLiteral("新しい材料"));
        c = {QStringLiteral("kenzai.zai"),
             QStringLiteral("仕上げ材ファイルに書き込めませんでした。"), QStringLiteral("ノルダ")};
    } else if (command == "save before printing") {
        room::edit(f, "txtSun", 0)->setText(QStringLiteral("4.5"));
    } else {
        room::click(f, QStringLiteral("cmdOwari"));
        if (command == "overwrite save")
            c.caption = QStringLiteral("上書保存");
        if (command == "save as") {
            c.target = QStringLiteral("other.nrd");
            QFile other(f.path(c.target));
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("an earlier file");
        }
        if (command == "pdf output") {
            c = {QStringLiteral("job_データ表.pdf"), QStringLiteral("印刷できませんでした。"),
                 QStringLiteral("ノルダ")};
            QFile old(f.path(c.target));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("%PDF an earlier command's file");
            f.prompts.pdf = true;
            f.find<QAction>(QStringLiteral("mnuDeta"))->trigger();
            f.findIn<QLineEdit>("frmInsatu", "txtHajime")->setText(QStringLiteral("1"));
            f.findIn<QLineEdit>("frmInsatu", "txtOwari")->setText(QStringLiteral("2"));
        }
    }
    const QByteArray before = bytesOf(f.path(c.target));
    f.prompts.shown.clear();

    const Fault* injected = nullptr;
    for (const Fault& k : kFaults)
        if (fault == k.name)
            injected = &k;
    if (inPlace) {
        // The folder takes no new file (neither a temporary one nor a lock).
        qputenv("NORDA_FAULT_FOLDER", QFile::encodeName(f.dir.path()));
        QCOMPARE(
            fiu_enable("norda/io/create", 1, reinterpret_cast<void*>(std::intptr_t(EACCES)), 0), 0);
        if (injected && QByteArray(injected->name).startsWith("folder"))
            c.message = kRestored; // written, failed, the previous bytes put back
        if (fault == "no way back") {
            // Nowhere to keep the previous file: the recovery folder cannot be made.
            QVERIFY(QDir().mkpath(QFileInfo(recoveryFolder()).path()));
            QFile blocker(recoveryFolder());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
    }
    if (injected)
        for (const char* point : injected->points)
            QCOMPARE(fiu_enable(point, 1, reinterpret_cast<void*>(std::intptr_t(error)), 0), 0);
    if (command == "overwrite save")
        f.find<QAction>(QStringLiteral("mnuUpdate"))->trigger();
    else if (command == "save as") {
        f.prompts.saveNames << f.path(c.target);
        f.find<QAction>(QStringLiteral("mnuSave"))->trigger();
    } else if (command == "close")
        f.find<QAction>(QStringLiteral("mnuClose"))->trigger();
    else if (command == "end")
        f.find<QAction>(QStringLiteral("mnuEnd"))->trigger();
    else if (command == "save before printing")
        room::click(f, QStringLiteral("Command3"));
    else if (command == "register")
        room::click(f, QStringLiteral("cmdTouroku"));
    else if (command == "pdf output")
        QTest::mouseClick(f.findIn<QPushButton>("frmInsatu", "cmdInsatu"), Qt::LeftButton);
    if (injected)
        for (const char* point : injected->points)
            fiu_disable(point);
    if (inPlace)
        fiu_disable("norda/io/create");

    QStringList shown;
    for (const auto& m : f.prompts.shown)
        shown << m.text.section(u'\n', 0, 0) + u'|' + m.caption;
    const QStringList successes{
        QStringLiteral("上書しました|上書保存"), QStringLiteral("登録をしました|仕上げ材登録"),
        QStringLiteral("プリンターがないため、PDFファイルに出力しました。|ノルダ")};
    const QString failure = c.message + u'|' + c.caption;
    if (faulty) {
        QVERIFY2(shown.contains(failure), qPrintable(shown.join(u',')));
        for (const QString& s : successes)
            QVERIFY2(!shown.contains(s), qPrintable(s));
        QCOMPARE(bytesOf(f.path(c.target)), before);
        if (command == "save as")
            QCOMPARE(f.project.file.jobFilePath, job); // still bound where it was
        if (command == "close" || command == "end")
            QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});
        if (command == "end")
            QCOMPARE(f.finished.count(), 0);
        if (command == "pdf output")
            QCOMPARE(f.findIn<QLabel>("frmInsatu", "labkanr")->text(), QString());
    } else {
        QVERIFY2(!shown.contains(failure), qPrintable(shown.join(u',')));
        QVERIFY(bytesOf(f.path(c.target)) != before);
    }
    if (inPlace) {
        // The copy of the previous file is gone once the write went through or
        // the previous bytes were put back (the recovery keeper's own copies,
        // work-<pid>-<time>, aside).
        const QDir recovery(recoveryFolder());
        QCOMPARE(recovery.entryList({QStringLiteral("work-*-*-*")}, QDir::Files), QStringList());
        if (fault == "no way back")
            QVERIFY(f.prompts.shown.last().text.contains(QStringLiteral("控え")));
        if (faulty && fault != "no way back" && fault != "open")
            QVERIFY(
                f.prompts.shown.last().text.contains(QDir::toNativeSeparators(f.path(c.target))));
    }
    // Nothing left behind in the working folder but what was there.
    for (const QString& name : QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(!name.contains(QStringLiteral(".nrd.")) &&
                     !name.contains(QStringLiteral(".zai.")) &&
                     !name.contains(QStringLiteral(".pdf.")),
                 qPrintable(name));
}

// Where no lock file can be made beside the job file, a file changed by
// someone else since it was opened is overwritten only when the user agrees.
void TestSaveFaults::changedFileInAFolderWithoutLocks() {
    ScreenFixture f;
    f.enterMainSheet();
    const QString job = f.path(QStringLiteral("job.nrd"));
    QCOMPARE(kakidasi(room::named({0, 1}), job), FileStatus::Ok);
    qputenv("NORDA_FAULT_FOLDER", QFile::encodeName(f.dir.path()));
    QCOMPARE(fiu_enable("norda/io/create", 1, reinterpret_cast<void*>(std::intptr_t(EACCES)), 0),
             0);
    f.prompts.openNames << job;
    f.find<QAction>(QStringLiteral("mnuOpen"))->trigger();
    QVERIFY(f.project.file.hasJobFile);
    QVERIFY(!QFile::exists(JobLock::lockFilePath(job))); // the folder takes none

    // Unchanged: saved without a question beyond the usual one.
    f.prompts.shown.clear();
    f.find<QAction>(QStringLiteral("mnuUpdate"))->trigger();
    QCOMPARE(f.prompts.shown.size(), 2);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("上書しました"));

    // Someone else's save (written in place, as the folder allows).
    JobContents theirs = room::named({0, 1, 2});
    {
        QFile other(job);
        QVERIFY(other.open(QIODevice::ReadWrite));
        other.write(jobFileBytes(theirs));
    }
    const QByteArray changed = bytesOf(job);
    f.prompts.shown.clear();
    f.prompts.answers << true << false; // save: yes; overwrite the changed file: no
    f.find<QAction>(QStringLiteral("mnuUpdate"))->trigger();
    QVERIFY2(f.prompts.lastText().startsWith(
                 QStringLiteral("開いた後にこのファイルが他で変更されています")),
             qPrintable(f.prompts.lastText()));
    QCOMPARE(bytesOf(job), changed);
    f.prompts.answers << true << true; // this time: overwrite
    f.find<QAction>(QStringLiteral("mnuUpdate"))->trigger();
    QCOMPARE(f.prompts.lastText(), QStringLiteral("上書しました"));
    QCOMPARE(bytesOf(job), jobFileBytes(f.project.job));
    fiu_disable("norda/io/create");
}

QTEST_MAIN(TestSaveFaults)
#include "test_save_faults.moc"
