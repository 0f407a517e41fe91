// Guards the promise that a job file is never half-written: a saving process
// killed at any moment leaves the old file or the new one, byte for byte.
#include "project/job_file.h"
#include "sample_project.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

class TestCrashSafety : public QObject {
    Q_OBJECT
private slots:
    void killedSaveLeavesAWholeFile();
};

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

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "test_crash_safety.moc"
