// Guards the promise that a job file is never half-written: a saving process
// killed at any moment leaves the old file or the new one, byte for byte; and
// that a save goes through wherever the user's rights allow it, and nowhere else.
#include "project/job_file.h"
#include "sample_project.h"

#include <QDir>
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
    void savesWhereRightsAllow_data();
    void savesWhereRightsAllow();
};

namespace {
// Runs the saving helper as a user without special rights: as "nobody" when the
// tests run as root, who may write anything.
int saveOnceAsAUser(const QString& path) {
    QProcess p;
    QStringList args{QStringLiteral("--once"), path};
    if (::geteuid() == 0) {
        args = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                           QStringLiteral("--clear-groups"), QStringLiteral(NORDA_SAVE_LOOP)} +
               args;
        p.start(QStringLiteral("setpriv"), args);
    } else {
        p.start(QStringLiteral(NORDA_SAVE_LOOP), args);
    }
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

    QCOMPARE(saveOnceAsAUser(path), saved ? 0 : 1);
    QFile result(path);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll(), saved ? jobFileBytes(makeFullProject()) : old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"job.nrd"});
    QFile::setPermissions(folder, all(true) | enter); // so that the folder can be removed
    QFile::setPermissions(top.path(), all(true) | enter);
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "test_crash_safety.moc"
