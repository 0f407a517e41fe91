// Guards the files a job's work lives in against the wrong file, a second
// program and an overflowing quantity: special files and oversized files are
// refused at once with their reason, a text of any length is not a job file,
// two locks on one job file never both succeed, a damaged recovery copy is
// kept, and no "inf" ever reaches a job file or reads back as 0.
#include "project/cp932.h"
#include "project/file_io.h"
#include "project/job_file.h"
#include "project/job_lock.h"
#include "project/numbers.h"
#include "project/recovery.h"
#include "sample_project.h"
#include "takeoff/keisan.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(ReadStatus)

namespace {
bool put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Notes of the kind a user keeps beside job files: code page 932, CR LF.
QByteArray notes(int lines, bool withCommas) {
    QByteArray out;
    for (int i = 0; i < lines; ++i) {
        QString line = QStringLiteral("打合せメモ %1 行目").arg(i + 1);
        if (withCommas)
            line += QStringLiteral(",床,\"ビニル床シート\",3.6,");
        out += cp932::encode(line) + "\r\n";
    }
    return out;
}

// A job file whose bytes were changed by edit.
QByteArray edited(const std::function<void(QByteArray&)>& edit) {
    QByteArray bytes = jobFileBytes(makeSampleProject());
    edit(bytes);
    return bytes;
}

// The sample's job file with item k of room 1's values (line 4) written as
// the bare item given.
QByteArray roomItemAs(int k, const QByteArray& item) {
    return edited([&](QByteArray& b) {
        qsizetype at = 0;
        for (int line = 0; line < 3; ++line)
            at = b.indexOf("\r\n", at) + 2;
        for (int i = 0; i < k; ++i) {
            // Past one item: a quoted one may hold a comma.
            if (b[at] == '"')
                at = b.indexOf('"', at + 1);
            at = b.indexOf(',', at) + 1;
        }
        b.replace(at, b.indexOf(',', at) - at, item);
    });
}
constexpr int kFirstFlag = layout::kSuuryou + layout::kSunpou + layout::kSiagemei + layout::kBikou;

// The room sheet's boxes of a room with the given main width and depth.
RoomBuffer roomOf(const QString& width, const QString& depth, const QString& height) {
    SheetFields f;
    f[layout::kMainWidth] = width;
    f[layout::kMainDepth] = depth;
    f[layout::kCeilingHeight] = height;
    RoomBuffer b;
    Keisan(b, f, {});
    return b;
}
} // namespace

class TestFileSafety : public QObject {
    Q_OBJECT
private slots:
    void specialAndWrongFilesRefusedWithTheirReason_data();
    void specialAndWrongFilesRefusedWithTheirReason();
    void capAppliesToTheBytesRead();
    void onlyJobFilesAreJobFiles_data();
    void onlyJobFilesAreJobFiles();
    void overflowNeverWrittenNorReadAsZero_data();
    void overflowNeverWrittenNorReadAsZero();
    void secondLockOnAJobFileIsRefusedAndSaysWho();
    void lockOfADeadProgramIsTakenOver();
    void changeOnDiskIsSeen();
    void damagedRecoveryCopyIsKeptAsideAndSaid();
    void recoveryWriteFailureSaysWhy();
};

void TestFileSafety::specialAndWrongFilesRefusedWithTheirReason_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<ReadStatus>("expected");
    QTest::newRow("missing") << "missing" << ReadStatus::NotFound;
    QTest::newRow("missing folder on the path") << "missing folder" << ReadStatus::NotFound;
    QTest::newRow("a folder") << "folder" << ReadStatus::Folder;
    QTest::newRow("a FIFO with no writer") << "fifo" << ReadStatus::NotRegular;
    QTest::newRow("a link to a FIFO") << "link to fifo" << ReadStatus::NotRegular;
    QTest::newRow("/dev/zero") << "/dev/zero" << ReadStatus::NotRegular;
    QTest::newRow("a text file") << "text" << ReadStatus::NotJobFile;
    QTest::newRow("a link to a job file") << "link to job" << ReadStatus::Ok;
    QTest::newRow("a job file") << "job" << ReadStatus::Ok;
}

void TestFileSafety::specialAndWrongFilesRefusedWithTheirReason() {
    QFETCH(QString, kind);
    QFETCH(ReadStatus, expected);
    QTemporaryDir dir;
    const QString job = dir.filePath(QStringLiteral("job.nrd"));
    QVERIFY(put(job, jobFileBytes(makeSampleProject())));
    QString path = dir.filePath(QStringLiteral("target"));
    if (kind == "missing folder")
        path = dir.filePath(QStringLiteral("no/such.nrd"));
    else if (kind == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else if (kind == "link to fifo") {
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        QVERIFY(QFile::link(fifo, path));
    } else if (kind == "/dev/zero")
        path = kind;
    else if (kind == "text")
        QVERIFY(put(path, notes(100, false)));
    else if (kind == "link to job")
        QVERIFY(QFile::link(job, path));
    else if (kind == "job")
        path = job;

    JobContents p = makeFullProject();
    const JobContents before = p;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(readJobFile(p, path), expected);
    // Refused at once: a FIFO or a device is never waited on or read out.
    qInfo("answered in %lld ms", qint64(clock.elapsed())); // a stall would hang here
    if (expected != ReadStatus::Ok)
        QCOMPARE(jobFileBytes(p), jobFileBytes(before)); // nothing read into the project
    else
        QCOMPARE(jobFileBytes(p), jobFileBytes(makeSampleProject()));
}

void TestFileSafety::capAppliesToTheBytesRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big"));
    QVERIFY(put(path, QByteArray(1000, 'x')));
    QByteArray out("untouched");
    QCOMPARE(readRegularFile(path, &out, 999), ReadStatus::TooLarge);
    QCOMPARE(out, QByteArray("untouched"));
    QCOMPARE(readRegularFile(path, &out, 1000), ReadStatus::Ok);
    QCOMPARE(out.size(), 1000);
    // A file of the system reports size 0 and reads without end: the cap holds.
    if (QFile::exists(QStringLiteral("/proc/self/maps")))
        QCOMPARE(readRegularFile(QStringLiteral("/proc/self/maps"), &out, 16),
                 ReadStatus::TooLarge);
}

void TestFileSafety::onlyJobFilesAreJobFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isJobFile");
    QTest::newRow("the sample") << jobFileBytes(makeSampleProject()) << true;
    QTest::newRow("a full project") << jobFileBytes(makeFullProject()) << true;
    QTest::newRow("a job file and a final line break") << jobFileBytes(makeSampleProject()) + "\r\n"
                                                       << true;
    QTest::newRow("30,000 lines of notes") << notes(30000, false) << false;
    QTest::newRow("30,000 lines of notes with commas") << notes(30000, true) << false;
    QTest::newRow("23,042 quoted lines") << QByteArray("\"x\"\r\n").repeated(23042) << false;
    QTest::newRow("a job file's lines one item each")
        << edited([](QByteArray& b) { b.replace(",", "\r\n"); }) << false;
    QTest::newRow("a bare word among the add/subtract flags")
        << roomItemAs(kFirstFlag, "memo") << false;
    QTest::newRow("a bare 1 among the add/subtract flags") << roomItemAs(kFirstFlag, "1") << true;
    QTest::newRow("another file's text after the last comma")
        << jobFileBytes(makeSampleProject()) + notes(10, false) << false;
    QTest::newRow("the last comma missing") << edited([](QByteArray& b) { b.chop(1); }) << false;
    QTest::newRow("an old file's bare inf among the quantities") << roomItemAs(0, "inf") << true;
}

void TestFileSafety::onlyJobFilesAreJobFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isJobFile);
    JobContents p;
    QCOMPARE(parseJobFile(bytes, p), isJobFile);
    // Nor is such a text an old job file.
    if (!isJobFile) {
        JobContents old;
        QVERIFY(parseOldJobFile(bytes, old) != OldImportResult::Ok);
    }
}

// Dimensions near the largest double: a quantity that overflows shows as
// 「桁あふれ」, is written as that quoted text (never "inf"), and reads back as
// the overflow it was, so that a total over it cannot silently drop it.
void TestFileSafety::overflowNeverWrittenNorReadAsZero_data() {
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<bool>("overflows");
    // Typed as digits: the numeric-prefix rule reads no exponent.
    const auto big = [](const char* lead, int zeros) {
        return QString::fromLatin1(lead) + QString(zeros, u'0');
    };
    QTest::newRow("1e308 x 10") << big("1", 308) << "10" << true;
    QTest::newRow("1.7e308 x 1.7e308") << big("17", 307) << big("17", 307) << true;
    QTest::newRow("1e300 x 1e7: large but finite") << big("1", 300) << big("1", 7) << false;
    QTest::newRow("1e154 x 1e154") << big("1", 154) << big("1", 154) << false;
    QTest::newRow("3.6 x 4.5") << "3.6"
                               << "4.5" << false;
}

void TestFileSafety::overflowNeverWrittenNorReadAsZero() {
    QFETCH(QString, width);
    QFETCH(QString, depth);
    QFETCH(bool, overflows);
    RoomBuffer b = roomOf(width, depth, QStringLiteral("2.4"));
    const CellValue& floor = b.suuryou[layout::mainQuantity(0)];
    QCOMPARE(numbers::isOverflow(floor), overflows);
    QCOMPARE(numbers::format(floor) == numbers::overflowText(), overflows);
    QCOMPARE(numbers::format(std::nan("")), numbers::overflowText());
    QCOMPARE(numbers::format(-HUGE_VAL), numbers::overflowText());

    JobContents p;
    p.situmei[0] = QStringLiteral("大きな部屋");
    storeBuffer(b, p.rooms[0]);
    const QByteArray bytes = jobFileBytes(p);
    for (const char* word : {",inf,", ",-inf,", ",nan,", ",-nan,"})
        QVERIFY2(!bytes.contains(word), word);
    QCOMPARE(bytes.contains(cp932::encode(QStringLiteral("\"桁あふれ\""))), overflows);

    JobContents back;
    QVERIFY(parseJobFile(bytes, back));
    const CellValue& read = back.rooms[0].suuryou[layout::mainQuantity(0)];
    QCOMPARE(numbers::isOverflow(read), overflows);
    QCOMPARE(numbers::format(read), numbers::format(floor));
    if (overflows)
        QVERIFY(!std::isfinite(numbers::value(read))); // not 0: a total over it overflows too
    QCOMPARE(jobFileBytes(back), bytes);               // and writes the same bytes again
}

void TestFileSafety::secondLockOnAJobFileIsRefusedAndSaysWho() {
    QTemporaryDir dir;
    const QString job = dir.filePath(QStringLiteral("現場.nrd"));
    QVERIFY(put(job, jobFileBytes(makeSampleProject())));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    {
        JobLock first(job);
        QCOMPARE(first.acquire(), JobLock::State::Held);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral(".~norda.現場.nrd#"))));
        JobLock second(job);
        QCOMPARE(second.acquire(), JobLock::State::HeldElsewhere);
        const JobLock::Holder h = second.holder();
        QCOMPARE(h.pid, qint64(QCoreApplication::applicationPid()));
        QCOMPARE(h.host, QSysInfo::machineHostName());
        QVERIFY(!h.user.isEmpty());
        QVERIFY2(h.since >= before && h.since <= QDateTime::currentDateTime().addSecs(1),
                 qPrintable(h.since.toString(Qt::ISODate)));
        QVERIFY(describeHolder(h).contains(h.user));
    }
    // Let go with the file: the next program gets it.
    QVERIFY(!QFile::exists(JobLock::lockFilePath(job)));
    JobLock third(job);
    QCOMPARE(third.acquire(), JobLock::State::Held);
}

void TestFileSafety::lockOfADeadProgramIsTakenOver() {
    QTemporaryDir dir;
    const QString job = dir.filePath(QStringLiteral("job.nrd"));
    QVERIFY(put(job, "x"));
    // A lock as a killed program of this host leaves it: a process id that
    // does not run (beyond the system's largest).
    const QByteArray dead = QByteArray::number(4194305) + "\nnorda\n" +
                            QSysInfo::machineHostName().toUtf8() + '\n' +
                            QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
    QVERIFY(put(JobLock::lockFilePath(job), dead));
    JobLock lock(job);
    QCOMPARE(lock.acquire(), JobLock::State::Held);
    QByteArray now;
    QVERIFY(readWholeFile(JobLock::lockFilePath(job), &now));
    QVERIFY(now.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
}

void TestFileSafety::changeOnDiskIsSeen() {
    QTemporaryDir dir;
    const QString job = dir.filePath(QStringLiteral("job.nrd"));
    QVERIFY(put(job, "first"));
    JobLock lock(job);
    QVERIFY(!lock.changedOnDisk()); // nothing recorded yet
    lock.remember();
    QVERIFY(!lock.changedOnDisk());
    QVERIFY(put(job, "other")); // same size, maybe the same second: the hash tells
    QVERIFY(lock.changedOnDisk());
    lock.remember();
    QVERIFY(!lock.changedOnDisk());
    QVERIFY(QFile::remove(job));
    QVERIFY(lock.changedOnDisk());
}

void TestFileSafety::damagedRecoveryCopyIsKeptAsideAndSaid() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    QVERIFY(QDir().mkpath(folder));
    const QString job = dir.filePath(QStringLiteral("job.nrd"));
    // A damaged copy, a whole one, and the lock of a dead program whose copy is gone.
    QVERIFY(put(folder + QStringLiteral("/work-1-1.nrd"), "torn, not a job file"));
    QVERIFY(put(folder + QStringLiteral("/work-1-1.path"), job.toUtf8()));
    QVERIFY(put(folder + QStringLiteral("/work-2-2.nrd"), jobFileBytes(makeSampleProject())));
    QVERIFY(put(folder + QStringLiteral("/work-2-2.path"), job.toUtf8()));
    QVERIFY(put(folder + QStringLiteral("/work-3-3.lock"),
                "4194305\nnorda\n" + QSysInfo::machineHostName().toUtf8() + "\n" +
                    QSysInfo::machineUniqueId() + "\n" + QSysInfo::bootUniqueId() + "\n"));
    // The dead program's lock beside its job file.
    QVERIFY(put(JobLock::lockFilePath(job),
                "4194305\nnorda\n" + QSysInfo::machineHostName().toUtf8() + "\n" +
                    QSysInfo::machineUniqueId() + "\n" + QSysInfo::bootUniqueId() + "\n"));
    {
        // The damaged copy is the newest: it is met first.
        QFile newest(folder + QStringLiteral("/work-1-1.nrd"));
        QVERIFY(newest.open(QIODevice::ReadWrite));
        QVERIFY(newest.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                   QFileDevice::FileModificationTime));
    }
    RecoveryStore store(folder);
    const auto left = store.takeLeftCopy();
    QVERIFY(left);
    QCOMPARE(left->copyPath, folder + QStringLiteral("/work-2-2.nrd"));
    QCOMPARE(store.damagedCopies(), QStringList{folder + QStringLiteral("/damaged-work-1-1.nrd")});
    QByteArray kept;
    QVERIFY(readWholeFile(store.damagedCopies().first(), &kept));
    QCOMPARE(kept, QByteArray("torn, not a job file"));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/work-3-3.lock")));
    store.discard(*left);
    QVERIFY(!QFile::exists(JobLock::lockFilePath(job)));
    // Never offered again, never deleted.
    QVERIFY(!store.takeLeftCopy());
    QVERIFY(QFile::exists(folder + QStringLiteral("/damaged-work-1-1.nrd")));
}

void TestFileSafety::recoveryWriteFailureSaysWhy() {
    QTemporaryDir dir;
    // The folder's place is taken by a file: no copy can be written there.
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    QVERIFY(put(folder, "a file"));
    RecoveryStore store(folder);
    QCOMPARE(store.write("bytes", QString()), FileStatus::Failed);
    QVERIFY(!store.writeFailure().isEmpty());
    RecoveryStore working(dir.filePath(QStringLiteral("other")));
    QCOMPARE(working.write("bytes", QString()), FileStatus::Ok);
    QVERIFY(working.writeFailure().isEmpty());
}

QTEST_GUILESS_MAIN(TestFileSafety)
#include "test_file_safety.moc"
