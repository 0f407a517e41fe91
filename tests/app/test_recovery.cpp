// Guards the promise that a crash or power cut costs seconds of typing at
// most: the real program, killed with SIGKILL while working, offers on its next
// start exactly what had been typed, and offers nothing when nothing was lost.
#include "project/job_file.h"
#include "project/numbers.h"
#include "sample_project.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

struct Run {
    QString out;
    QStringList lines;
};

class Workplace {
public:
    Workplace() {
        QFile::copy(QStringLiteral(NORDA_SOURCE_DIR "/data/kenzai.zai"),
                    dir.filePath("kenzai.zai"));
        kakidasi(makeSampleProject(), job());
    }
    QString job() const { return dir.filePath(QStringLiteral("job.nrd")); }
    // The driver's own folder (its program name), where its copies are kept.
    QString recoveryFolder() const {
        return state.filePath(QStringLiteral("norda_recovery_driver/recovery"));
    }

    QProcess* start(const QStringList& args) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), state.path());
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(dir.path());
        p->start(QStringLiteral(NORDA_RECOVERY_DRIVER), args);
        return p;
    }
    // A first run that does `mode`, killed as soon as it says the recovery
    // copy is as the work stands.
    bool runAndKill(const QString& mode) {
        std::unique_ptr<QProcess> p(start({mode, job()}));
        QByteArray said;
        for (int i = 0; i < 200 && !said.contains('\n'); ++i) {
            p->waitForReadyRead(100);
            said += p->readAllStandardOutput();
        }
        if (said.isEmpty())
            return false;
        ::kill(pid_t(p->processId()), SIGKILL);
        p->waitForFinished(10000);
        return true;
    }
    Run restart(bool restore) {
        Run r{dir.filePath(QStringLiteral("held.nrd")), {}};
        std::unique_ptr<QProcess> p(
            start({QStringLiteral("restart"), restore ? "yes" : "no", r.out}));
        p->waitForFinished(30000);
        r.lines = QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        return r;
    }

    QTemporaryDir dir, state;
};

JobContents read(const QString& path) {
    JobContents p;
    yomikomi(p, path);
    return p;
}

JobContents sampleAsTyped() {
    // Room 1 of the sample with 間口 3.6, 奥行 2.7 and a remark typed and
    // entered, 天井高 2.4 typed without Enter.
    JobContents p = makeSampleProject();
    p.rooms[0].sunpou[0] = CellValue(QStringLiteral("3.60"));
    p.rooms[0].sunpou[1] = CellValue(QStringLiteral("2.70"));
    p.rooms[0].sunpou[2] = CellValue(QStringLiteral("2.4"));
    p.rooms[0].bikou[1] = QStringLiteral("baseboard kept");
    return p;
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void killedAndStartedAgain_data();
    void killedAndStartedAgain();
};

void TestRecovery::killedAndStartedAgain_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("deleteJob");
    QTest::addColumn<bool>("restore");
    QTest::addColumn<bool>("asked");
    QTest::newRow("killed before any change") << "idle" << false << true << false;
    QTest::newRow("killed after edits, restored") << "edit" << false << true << true;
    QTest::newRow("killed after edits, not restored") << "edit" << false << false << true;
    QTest::newRow("killed after a save") << "save" << false << true << false;
    QTest::newRow("job file deleted meanwhile") << "edit" << true << true << true;
}

void TestRecovery::killedAndStartedAgain() {
    QFETCH(QString, mode);
    QFETCH(bool, deleteJob);
    QFETCH(bool, restore);
    QFETCH(bool, asked);
    Workplace w;
    QVERIFY(w.runAndKill(mode));
    if (deleteJob)
        QVERIFY(QFile::remove(w.job()));
    const Run r = w.restart(restore);
    QCOMPARE(r.lines.value(0), asked ? QStringLiteral("asked") : QStringLiteral("not asked"));
    QVERIFY(!r.lines.contains(QStringLiteral("no such button")));
    const QStringList boxes = r.lines.filter(QRegularExpression(QStringLiteral("^box ")));
    if (asked) {
        // A question (はい / いいえ) that says which work it is and when it was kept.
        const QString question = boxes.value(0);
        QVERIFY2(
            question.startsWith(QStringLiteral(
                "box 前回は正常に終了しませんでした。作業中のデータを復元しますか？||工事名：")) &&
                question.contains(makeSampleProject().kouji.toText()) &&
                question.contains(QStringLiteral("|ジョブファイル：") + w.job()) &&
                question.contains(QRegularExpression(QStringLiteral(
                    "\\|一時保存の時刻：\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$"))),
            qPrintable(question));
    }
    QStringList kept; // いいえ keeps the copy once more, beside the others, and says where
    if (asked && !restore) {
        kept = QDir(w.recoveryFolder()).entryList({QStringLiteral("kept-*.nrd")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^kept-\\d{8}-\\d{6}\\.nrd$"))
                     .match(kept[0])
                     .hasMatch(),
                 qPrintable(kept[0]));
        const QString where = QDir(w.recoveryFolder()).filePath(kept[0]);
        QCOMPARE(boxes.value(1),
                 QStringLiteral("box 作業中のデータは次の場所に残しました。|") + where);
        const JobContents copy = read(where);
        QCOMPARE(copy.rooms[0].bikou, sampleAsTyped().rooms[0].bikou);
        QCOMPARE(numbers::value(copy.rooms[0].sunpou[0]), 3.6);
    }
    const JobContents held = read(r.out);
    if (asked && restore) {
        const JobContents typed = sampleAsTyped();
        for (int i : {0, 1, 2}) // as typed ("2.7") or as shown ("2.70"): the same entry
            QCOMPARE(numbers::value(held.rooms[0].sunpou[i]),
                     numbers::value(typed.rooms[0].sunpou[i]));
        QCOMPARE(held.rooms[0].suuryou[0], CellValue::number(3.6 * 2.7));
        QCOMPARE(held.rooms[0].bikou, typed.rooms[0].bikou);
        QCOMPARE(held.situmei, typed.situmei);
        QCOMPARE(r.lines.value(1), QStringLiteral("bound ") + w.job()); // bound where it was
    } else {
        QCOMPARE(held, JobContents()); // the title screen's empty project
    }
    // Whatever the answer, the copy is used up: a further start asks nothing.
    QCOMPARE(w.restart(true).lines.value(0), QStringLiteral("not asked"));
    QCOMPARE(QDir(w.recoveryFolder()).entryList({QStringLiteral("*.nrd")}, QDir::Files), kept);
}

QTEST_GUILESS_MAIN(TestRecovery)
#include "test_recovery.moc"
