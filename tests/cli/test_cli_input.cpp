// Guards how norda-cli reads a file named as a job file: a FIFO or a device must
// be refused before it is opened (a read would block or never end), and the
// size cap must hold for the bytes read, not only for the size reported.
#include "cli/input_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using ReadFailure = ReadStatus; // what a command-line input failed with

class TestCliInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void kinds_data();
    void kinds();
    void capOnBytesRead();

private:
    QTemporaryDir m_dir;
};

void TestCliInput::initTestCase() {
    QVERIFY(m_dir.isValid());
    QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("fifo"))).constData(), 0600),
             0);
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    QFile small(m_dir.filePath(QStringLiteral("small.txt")));
    QVERIFY(small.open(QIODevice::WriteOnly));
    small.write("0123456789");
    small.close();
    QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("fifo")),
                        m_dir.filePath(QStringLiteral("link-to-fifo"))));
    QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("gone")),
                        m_dir.filePath(QStringLiteral("dangling"))));
}

void TestCliInput::kinds_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<ReadFailure>("failure");
    QTest::addColumn<int>("bytes");
    const auto in = [this](const char* name) { return m_dir.filePath(QString::fromLatin1(name)); };
    QTest::newRow("regular file") << in("small.txt") << ReadFailure::Ok << 10;
    QTest::newRow("missing") << in("missing.nrd") << ReadFailure::NotFound << 0;
    QTest::newRow("under a file") << in("small.txt/x.nrd") << ReadFailure::NotFound << 0;
    QTest::newRow("dangling link") << in("dangling") << ReadFailure::NotFound << 0;
    QTest::newRow("empty path") << QString() << ReadFailure::NotFound << 0;
    QTest::newRow("folder") << in("folder") << ReadFailure::Folder << 0;
    QTest::newRow("FIFO") << in("fifo") << ReadFailure::NotRegular << 0;
    QTest::newRow("link to a FIFO") << in("link-to-fifo") << ReadFailure::NotRegular << 0;
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << ReadFailure::NotRegular << 0;
    QTest::newRow("/dev/null") << QStringLiteral("/dev/null") << ReadFailure::NotRegular << 0;
}

void TestCliInput::kinds() {
    QFETCH(QString, path);
    QFETCH(ReadFailure, failure);
    QFETCH(int, bytes);
    QByteArray read("left over");
    QCOMPARE(cli::readInputBytes(path, &read), failure);
    QCOMPARE(int(read.size()), bytes);
    QVERIFY(!cli::describe(failure).isEmpty() || failure == ReadFailure::Ok);
}

void TestCliInput::capOnBytesRead() {
    // A file of the proc file system reports size 0 but holds more.
    const QString status = QStringLiteral("/proc/self/status");
    if (!QFile::exists(status))
        QSKIP("no /proc");
    QByteArray read;
    QCOMPARE(cli::readInputBytes(status, &read, 1 << 20), ReadFailure::Ok);
    QVERIFY(read.size() > 100);
    QCOMPARE(cli::readInputBytes(status, &read, 100), ReadFailure::TooLarge);
    QVERIFY(read.isEmpty());
    // And a file whose reported size is over the cap is not opened at all.
    QCOMPARE(cli::readInputBytes(m_dir.filePath(QStringLiteral("small.txt")), &read, 9),
             ReadFailure::TooLarge);
}

QTEST_GUILESS_MAIN(TestCliInput)
#include "test_cli_input.moc"
