// Guards the recovery copy's keeper: it follows the project's own signals (no
// polling of the job file), keeps what is typed, removes the copy once the
// work is saved, and says so when the copy cannot be written.
#include "app/recovery_keeper.h"
#include "project/job_file.h"
#include "sample_project.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestRecoveryKeeper : public QObject {
    Q_OBJECT
private slots:
    void writtenAfterAChangeRemovedAfterASave();
    void aCopyThatCannotBeWrittenIsSaid();
};

namespace {
QStringList copies(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.nrd")}, QDir::Files);
}
} // namespace

void TestRecoveryKeeper::writtenAfterAChangeRemovedAfterASave() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    RecoveryStore store(folder);
    Project project;
    project.replaceJob(makeSampleProject(), dir.filePath(QStringLiteral("job.nrd")));
    RecoveryKeeper keeper(project, store, 20);
    QSignalSpy written(&keeper, &RecoveryKeeper::written);
    QSignalSpy removed(&keeper, &RecoveryKeeper::removed);

    project.setNameDraft(30, QStringLiteral("typed, not entered"));
    QVERIFY(written.wait(2000));
    QCOMPARE(copies(folder).size(), 1);
    JobContents kept;
    QVERIFY(yomikomi(kept, QDir(folder).filePath(copies(folder).first())));
    QCOMPARE(kept.situmei[30], QStringLiteral("typed, not entered"));

    project.setRoomName(30, QStringLiteral("typed, not entered"));
    project.markSaved(project.data().file.jobFilePath);
    QVERIFY(removed.wait(2000));
    QVERIFY(copies(folder).isEmpty());
}

void TestRecoveryKeeper::aCopyThatCannotBeWrittenIsSaid() {
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    QFile f(notAFolder);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    RecoveryStore store(notAFolder + QStringLiteral("/recovery")); // under a file: never made
    Project project;
    RecoveryKeeper keeper(project, store, 20);
    QSignalSpy failed(&keeper, &RecoveryKeeper::failed);
    project.setKouji(QStringLiteral("本社"));
    QVERIFY(failed.wait(2000));
    QVERIFY(!failed.first().first().toString().isEmpty());
}

QTEST_MAIN(TestRecoveryKeeper)
#include "test_recovery_keeper.moc"
