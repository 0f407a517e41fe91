// Guards the promise that a job file is never half-written: a saving process
// killed at any moment leaves the old file or the new one, byte for byte (and,
// where the folder takes no new file and the file is written in place, a
// whole copy of the previous file that the next start offers); and that a
// save goes through wherever the user's rights allow it, and nowhere else.
#include "project/job_file.h"
#include "sample_project.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <unistd.h>

class TestCrashSafety : public QObject {
    Q_OBJECT
private slots:
    void killedSaveLeavesAWholeFile();
    void killedInPlaceSaveLeavesAWayBack();
    void savesWhereRightsAllow_data();
    void savesWhereRightsAllow();
};

namespace {
// The saving helper as a user without special rights: as "nobody" when the
// tests run as root, who may write anything; its own data folder (where the
// recovery folder is) is userData.
void startAsAUser(QProcess& p, QStringList args, const QString& userData) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), userData);
    p.setProcessEnvironment(env);
    if (::geteuid() == 0) {
        args = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                           QStringLiteral("--clear-groups"), QStringLiteral(NORDA_SAVE_LOOP)} +
               args;
        p.start(QStringLiteral("setpriv"), args);
    } else {
        p.start(QStringLiteral(NORDA_SAVE_LOOP), args);
    }
}

QFile::Permissions everyone(bool write) {
    QFile::Permissions p = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther |
                           QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    if (write)
        p |= QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return p;
}

// Runs the saving helper as a user without special rights: as "nobody" when the
// tests run as root, who may write anything.
int saveOnceAsAUser(const QString& path, const QString& userData) {
    QProcess p;
    startAsAUser(p, {QStringLiteral("--once"), path}, userData);
    if (!p.waitForFinished(30000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

void TestCrashSafety::killedSaveLeavesAWholeFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.nrd"));
    const QByteArray a = jobFileBytes(makeFullProject());
    const QByteArray b = jobFileBytes(makeSampleProject());
    QVERIFY(a != b);
    QFile seed(path);
    QVERIFY(seed.open(QIODevice::WriteOnly));
    seed.write(b);
    seed.close();

    const QByteArray fixed = qgetenv("NORDA_SEED"); // a fixed seed unless another is asked for
    const quint32 seedValue = fixed.isEmpty() ? 20261213u : fixed.toUInt();
    QRandomGenerator random(seedValue);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 40; ++round) {
        QProcess saver;
        saver.start(QStringLiteral(NORDA_SAVE_LOOP), {path});
        QVERIFY(saver.waitForReadyRead(20000)); // "ready": the projects are built
        QThread::usleep(random.bounded(1, 30000));
        saver.kill();
        saver.waitForFinished(20000);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        QVERIFY2(now == a || now == b,
                 qPrintable(QStringLiteral("round %1, seed %2: %3 bytes, neither file")
                                .arg(round)
                                .arg(seedValue)
                                .arg(now.size())));
        (now == a ? sawA : sawB)++;
    }
    qInfo("killed 40 saves: the old or the new file every time (%d / %d)", sawA, sawB);
}

// In a folder that takes no new file the job file is written in place: a
// kill at any moment leaves the old file or the new one, or else a whole copy
// of the previous file in the user's recovery folder, bound to the job file as
// a recovery copy is, so that the next start offers it.
void TestCrashSafety::killedInPlaceSaveLeavesAWayBack() {
    if (::geteuid() == 0 && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("running as root without setpriv to drop the rights");
    QTemporaryDir top;
    QFile::setPermissions(top.path(), everyone(true));
    const QString folder = top.filePath(QStringLiteral("jobs"));
    const QString userData = top.filePath(QStringLiteral("user-data"));
    QVERIFY(QDir().mkdir(folder) && QDir().mkdir(userData));
    const QString path = folder + QStringLiteral("/job.nrd");
    const QByteArray a = jobFileBytes(makeFullProject());
    const QByteArray b = jobFileBytes(makeSampleProject());
    QFile seed(path);
    QVERIFY(seed.open(QIODevice::WriteOnly));
    seed.write(b);
    seed.close();
    QFile::setPermissions(path, everyone(true));
    QFile::setPermissions(userData, everyone(true));
    QFile::setPermissions(folder, everyone(false)); // no new file in the job's folder

    QRandomGenerator random(20261214u);
    int whole = 0, offered = 0;
    for (int round = 0; round < 20; ++round) {
        QProcess saver;
        startAsAUser(saver, {path}, userData);
        QVERIFY(saver.waitForReadyRead(20000));
        QThread::usleep(random.bounded(1, 60000));
        saver.kill();
        saver.waitForFinished(20000);
        const QByteArray now = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        if (now == a || now == b) {
            ++whole;
        } else {
            // Torn: the previous file is whole in the recovery folder, offered
            // for this job file at the next start.
            bool found = false;
            QDirIterator copies(userData, {QStringLiteral("work-*.nrd")}, QDir::Files,
                                QDirIterator::Subdirectories);
            while (copies.hasNext()) {
                const QString name = copies.next();
                QFile copy(name);
                QFile bound(name.chopped(4) + QStringLiteral(".path"));
                if (copy.open(QIODevice::ReadOnly) && bound.open(QIODevice::ReadOnly) &&
                    bound.readAll() == path.toUtf8()) {
                    const QByteArray kept = copy.readAll();
                    found = found || kept == a || kept == b;
                }
            }
            QVERIFY2(found, qPrintable(QStringLiteral("round %1: %2 bytes, no copy to offer")
                                           .arg(round)
                                           .arg(now.size())));
            ++offered;
            // Put a whole file back for the next round, as the restore would.
            QFile::setPermissions(folder, everyone(true));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(b);
            f.close();
            QFile::setPermissions(folder, everyone(false));
        }
    }
    qInfo("killed 20 saves in place: %d whole, %d torn with a whole copy to offer", whole, offered);
    QFile::setPermissions(folder, everyone(true));
}

// A writable job file in a folder where the user may not create files is
// written in place (no temporary file can be made there); a read-only job file
// is never replaced; a writable folder gets the atomic save.
void TestCrashSafety::savesWhereRightsAllow_data() {
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("saved");
    QTest::newRow("closed folder, writable file: in place") << false << true << true;
    QTest::newRow("closed folder, read-only file") << false << false << false;
    QTest::newRow("open folder, read-only file") << true << false << false;
    QTest::newRow("open folder, writable file") << true << true << true;
}

void TestCrashSafety::savesWhereRightsAllow() {
    QFETCH(bool, folderWritable);
    QFETCH(bool, fileWritable);
    QFETCH(bool, saved);
    if (::geteuid() == 0 && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("running as root without setpriv to drop the rights");
    QTemporaryDir top;
    const QString folder = top.filePath(QStringLiteral("jobs"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/job.nrd");
    const QByteArray old = jobFileBytes(makeSampleProject());
    QFile seed(path);
    QVERIFY(seed.open(QIODevice::WriteOnly));
    seed.write(old);
    seed.close();
    const auto all = [](bool write) {
        QFile::Permissions p = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        if (write)
            p |= QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        return p;
    };
    const QFile::Permissions enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(top.path(), all(false) | enter);
    QFile::setPermissions(folder, all(folderWritable) | enter);
    QFile::setPermissions(path, all(fileWritable));

    const QString userData = top.filePath(QStringLiteral("user-data"));
    QVERIFY(QDir().mkdir(userData));
    QFile::setPermissions(userData, everyone(true));
    QCOMPARE(saveOnceAsAUser(path, userData), saved ? 0 : 1);
    QFile result(path);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll(), saved ? jobFileBytes(makeFullProject()) : old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"job.nrd"});
    QFile::setPermissions(folder, all(true) | enter); // so that the folder can be removed
    QFile::setPermissions(top.path(), all(true) | enter);
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "test_crash_safety.moc"
