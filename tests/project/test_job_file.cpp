// Guards the job file: a project written and read back must come out byte for
// byte the same, a damaged file must never change the project in memory, and a
// failed write must never damage the file that was there.
#include "project/cp932.h"
#include "project/item_reader.h"
#include "project/job_file.h"
#include "sample_project.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares as empty instead
// of stopping the check here.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns only from this helper on failure. The failure is still recorded, but the caller
// carries on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Seeded noise: the same bytes on every run.
QByteArray noise(int size) {
    QByteArray out(size, Qt::Uninitialized);
    // Fixed seed plus three shift-xor steps, keeping the low byte of the state each time. The same
    // seed yields the same 64 KiB every run, so a failure repeats.
    quint32 x = 2463534242u;
    for (char& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x);
    }
    return out;
}

// Values in kouji, in one room's situmei and in one of its sunpou and suuryou cells. After a
// refused read, comparing the whole project with this one catches any field that changed.
JobContents projectWithMarker() {
    JobContents p;
    p.kouji = CellValue(QStringLiteral("元の工事"));
    p.situmei[5] = QStringLiteral("元の部屋");
    p.rooms[5].sunpou[0] = CellValue(QStringLiteral("9.9"));
    p.rooms[5].suuryou[125] = CellValue::number(7);
    return p;
}

} // namespace

class TestJobFile : public QObject {
    Q_OBJECT
private slots:
    void fullProjectRoundTripsByteForByte();
    void emptyProjectFileShape();
    void readingRules_data();
    void readingRules();
    void unquotedNumericKoujiStaysANumber();
    void textsTheFormatCannotHold();
    void damagedFileLeavesProjectUnchanged_data();
    void damagedFileLeavesProjectUnchanged();
    void oldFileImport();
    void currentFileRefusedByOldImport();
    void oldFileRefusedByOpen();
    void failedWriteKeepsOldFile();
    void readOnlyFileKeptWhole();
    void fileReleasedAfterFailedRead();
    void shippedSampleIsCurrent();
    void cp932TablesMatchTheConverter();
    void generatedCp932TablesAreCurrent();
    void quickReplaceIsWholeOrNothing();
    void windowsSingleBytesRoundTrip_data();
    void windowsSingleBytesRoundTrip();
    void readerStopsAtTheEndOfBorrowedBytes();
};

// Writes with kakidasi, reads back with yomikomi, and writes again in memory. The two byte strings
// must be identical.
void TestJobFile::fullProjectRoundTripsByteForByte() {
    const JobContents full = makeFullProject();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("全室.nrd"));
    QCOMPARE(kakidasi(full, path), FileStatus::Ok);
    const QByteArray first = readBytes(path);

    JobContents read;
    QVERIFY(yomikomi(read, path));
    QCOMPARE(jobFileBytes(read), first);

    // Texts come back exactly, commas and Japanese included; kinds are kept.
    QCOMPARE(read.kouji, full.kouji);
    QCOMPARE(read.situmei, full.situmei);
    for (int r = 0; r < layout::kRooms; ++r) {
        QCOMPARE(read.rooms[r].siagemei, full.rooms[r].siagemei);
        QCOMPARE(read.rooms[r].bikou, full.rooms[r].bikou);
        QCOMPARE(read.rooms[r].zougen, full.rooms[r].zougen);
        for (int i = 0; i < layout::kSunpou; ++i)
            QCOMPARE(read.rooms[r].sunpou[i].isNumber(), full.rooms[r].sunpou[i].isNumber());
        // qFuzzyCompare is relative and fails when either value is 0, so both sides are shifted by
        // 1000. Two empty or zero quantities then compare as 1000 against 1000.
        for (int i = 0; i < layout::kSuuryou; ++i)
            QVERIFY(qFuzzyCompare(read.rooms[r].suuryou[i].numberValue() + 1000,
                                  full.rooms[r].suuryou[i].numberValue() + 1000));
    }
}

// Splitting on LF alone leaves each line's CR at its end. There are 63 pieces: three single-item
// lines, then the room lines. The last room line ends in a comma with no line break after it.
void TestJobFile::emptyProjectFileShape() {
    const QByteArray bytes = jobFileBytes(JobContents());
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), 63);
    QCOMPARE(lines[0], QByteArray("\"\"\r"));
    QCOMPARE(lines[1], QByteArray("\"\"\r"));
    QCOMPARE(lines[2], QByteArray("\"\"\r"));
    QCOMPARE(lines[3], QByteArray("\"\",").repeated(383) + "\"\"\r");
    QCOMPARE(lines[62], QByteArray("\"\",").repeated(383)); // no final line break
    QVERIFY(bytes.endsWith(','));

    // Parsing the empty file over the marker project must clear every marker value, not just the
    // items the file fills.
    JobContents read = projectWithMarker();
    QVERIFY(parseJobFile(bytes, read));
    QCOMPARE(read, JobContents());
}

// Each row rewrites the first place in the empty file where `from` occurs into `to`. Because the
// opening lines are single items, `""\r\n"",` first matches where the first item of room 1's line
// begins. The three-line pattern matches at the file's start and rewrites its second line, the one
// read as gappi.
void TestJobFile::readingRules_data() {
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("gappi");
    QTest::addColumn<CellValue>("firstCell"); // suuryou(0) of room 1
    QTest::newRow("as written") << QByteArray() << QByteArray() << QString() << CellValue();
    QTest::newRow("LF alone") << QByteArray("\r\n") << QByteArray("\n") << QString() << CellValue();
    QTest::newRow("CR alone") << QByteArray("\r\n") << QByteArray("\r") << QString() << CellValue();
    QTest::newRow("number without leading zero")
        << QByteArray("\"\"\r\n\"\",") << QByteArray("\"\"\r\n.5,") << QString()
        << CellValue::number(0.5);
    QTest::newRow("blanks around items")
        << QByteArray("\"\"\r\n\"\",") << QByteArray("\"\"\r\n   -2.25  ,") << QString()
        << CellValue::number(-2.25);
    QTest::newRow("unquoted text") << QByteArray("\"\"\r\n\"\",") << QByteArray("\"\"\r\n12abc,")
                                   << QString() << CellValue(QStringLiteral("12abc"));
    // Bytes between a closing quote and the next comma are dropped: "x"junk reads as x.
    QTest::newRow("text after closing quote skipped")
        << QByteArray("\"\"\r\n\"\",") << QByteArray("\"\"\r\n\"x\"junk,") << QString()
        << CellValue(QStringLiteral("x"));
    QTest::newRow("unquoted date")
        << QByteArray("\"\"\r\n\"\"\r\n\"\"\r\n") << QByteArray("\"\"\r\n2026/12/13\r\n\"\"\r\n")
        << QStringLiteral("2026/12/13") << CellValue();
    // A lead byte with no second byte after it is a character of its own: the
    // quote, line break or comma after it still ends the item.
    QTest::newRow("lead byte before the closing quote")
        << QByteArray("\"\"\r\n\"\"\r\n\"\"\r\n") << QByteArray("\"\"\r\n\"\x82\"\r\n\"\"\r\n")
        << QStringLiteral("\uFFFD") << CellValue();
    QTest::newRow("lead byte before a line break")
        << QByteArray("\"\"\r\n\"\"\r\n\"\"\r\n") << QByteArray("\"\"\r\nab\x95\r\n\"\"\r\n")
        << QStringLiteral("ab\uFFFD") << CellValue();
    QTest::newRow("lead byte before a comma")
        << QByteArray("\"\"\r\n\"\",") << QByteArray("\"\"\r\n\x95,") << QString()
        << CellValue(QStringLiteral("\uFFFD"));
    // "表" is 0x95 0x5C, "ソ" 0x83 0x5C: a second byte that is a backslash in ASCII.
    QTest::newRow("double-byte text unquoted")
        << QByteArray("\"\"\r\n\"\",") << QByteArray("\"\"\r\n\x95\x5c\x83\x5c 1,") << QString()
        << CellValue(QStringLiteral("表ソ 1"));
    // Full-width digits do not make a number; the item stays a text.
    QTest::newRow("full-width digits stay a text")
        << QByteArray("\"\"\r\n\"\",") << QByteArray("\"\"\r\n\x82\x50\x82\x51,") << QString()
        << CellValue(QStringLiteral("１２"));
    // A leading plus and an exponent are accepted when reading a file: +1.5e2 is the number 150.
    QTest::newRow("plus sign") << QByteArray("\"\"\r\n\"\",") << QByteArray("\"\"\r\n+1.5e2,")
                               << QString() << CellValue::number(150);
}

void TestJobFile::readingRules() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, gappi);
    QFETCH(CellValue, firstCell);
    QByteArray bytes = jobFileBytes(JobContents());
    if (!from.isEmpty()) {
        const qsizetype at = bytes.indexOf(from);
        QVERIFY(at >= 0);
        // When the source is CRLF and the replacement is a single byte, every line break is
        // rewritten, giving a file with LF alone or CR alone. Every other row changes only the
        // first match.
        if (from == "\r\n" && to.size() != 2)
            bytes.replace(from, to); // every line break
        else
            bytes.replace(at, from.size(), to);
    }
    JobContents p = projectWithMarker();
    QVERIFY(parseJobFile(bytes, p));
    QCOMPARE(p.gappi, gappi);
    QCOMPARE(p.rooms[0].suuryou[0], firstCell);
    // The marker's situmei[5] must be gone, showing the parse replaced the whole project.
    QCOMPARE(p.situmei[5], QString()); // all of the marker project was replaced

    // A final line break, or none, makes no difference.
    JobContents q;
    // A trailing CRLF after the final comma must give the same project as none.
    QVERIFY(parseJobFile(bytes + "\r\n", q));
    QCOMPARE(q, p);
}

void TestJobFile::unquotedNumericKoujiStaysANumber() {
    QByteArray bytes = jobFileBytes(JobContents());
    // Swaps the file's opening two bytes, the empty quotes of the first item, for bare digits.
    bytes.replace(0, 2, "2026");
    JobContents p;
    QVERIFY(parseJobFile(bytes, p));
    QCOMPARE(p.kouji, CellValue::number(2026));
    // The number is written back unquoted, so the first line stays "2026".
    QVERIFY(jobFileBytes(p).startsWith("2026\r\n\"\"\r\n"));
}

// Texts the file cannot hold as typed. A straight quote is stored as ”, and reading gives ” back.
// Characters outside code page 932 come back as '?', one per character, even for the emoji that
// takes two UTF-16 units. A text of digits is still quoted and stays a text.
void TestJobFile::textsTheFormatCannotHold() {
    JobContents p;
    p.kouji = CellValue(QStringLiteral("A\"B"));
    p.situmei[0] = QString::fromUtf8("caf\u00e9 \U0001F600 ～∥－￢①髙");
    p.rooms[0].siagemei[0] = CellValue(QStringLiteral("123")); // looks like a number, stays text
    const QByteArray bytes = jobFileBytes(p);
    QVERIFY(bytes.startsWith(cp932::encode(QStringLiteral("\"A”B\"\r\n"))));
    JobContents read;
    QVERIFY(parseJobFile(bytes, read));
    QCOMPARE(read.kouji, CellValue(QStringLiteral("A”B")));
    QCOMPARE(read.situmei[0], QString::fromUtf8("caf? ? ～∥－￢①髙"));
    QCOMPARE(read.rooms[0].siagemei[0], CellValue(QStringLiteral("123")));
    QVERIFY(!bytes.contains("\xfc\xfc"));
}

void TestJobFile::damagedFileLeavesProjectUnchanged_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray full = jobFileBytes(makeFullProject());
    // The file ends in a comma, so searching back from size-2 finds the comma before the last
    // item. Keeping up to and including it drops exactly that last item.
    QTest::newRow("last item missing") << full.left(full.lastIndexOf(',', full.size() - 2) + 1);
    QTest::newRow("cut in the middle") << full.left(full.size() / 2);
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("old format") << oldFormatJobFileBytes(makeFullProject());
    QTest::newRow("quote never closed") << QByteArray("\"abc,1,2,3\r\n4,5");
    QTest::newRow("binary garbage") << noise(1 << 16);
    // 5 MiB with no line break and no comma.
    QTest::newRow("single huge line") << QByteArray(5 << 20, 'x');
    QTest::newRow("invalid CP932 bytes") << QByteArray("\x81\x00\xff\xfd\xa0,\r\n").repeated(4096);
    QTest::newRow("10 MB of commas") << QByteArray(10 << 20, ',');
    QTest::newRow("commas and line breaks")
        << QByteArray("\r\n\r\n\r\n") + QByteArray(",").repeated(400);
}

// Goes through yomikomi on a real file and compares the whole project with the marker project
// after the refusal.
void TestJobFile::damagedFileLeavesProjectUnchanged() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.nrd"));
    writeBytes(path, bytes);
    const JobContents before = projectWithMarker();
    JobContents p = before;
    QVERIFY(!yomikomi(p, path));
    QCOMPARE(p, before);
}

void TestJobFile::oldFileImport() {
    JobContents source = makeFullProject();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.nrd"));
    writeBytes(path, oldFormatJobFileBytes(source));

    // Read over a project full of other values: what the old format lacks is
    // empty afterwards, not carried over from the other project.
    JobContents p = makeFullProject();
    // A text the old format has no place for. It must be empty after the import, showing that
    // unread cells are cleared, not kept.
    p.rooms[0].sunpou[100] = CellValue(QStringLiteral("他の工事"));
    QCOMPARE(readOldJobFile(p, path), OldImportResult::Ok);
    QCOMPARE(p.kouji, source.kouji);
    QCOMPARE(p.situmei, source.situmei);
    for (int r = 0; r < layout::kRooms; ++r) {
        const RoomRecord& room = p.rooms[r];
        for (int i = 0; i < layout::kSuuryou; ++i)
            QCOMPARE(room.suuryou[i].isEmpty(), i >= layout::kOldSuuryou);
        for (int i = 0; i < layout::kSunpou; ++i)
            QCOMPARE(room.sunpou[i].isEmpty(), i >= layout::kOldSunpou);
        for (int i = 0; i < layout::kSiagemei; ++i)
            QCOMPARE(room.siagemei[i].isEmpty(), i >= layout::kOldSiagemei);
        for (int i = layout::kOldZougen; i < layout::kZougen; ++i)
            QVERIFY(room.zougen[i].isEmpty());
        QCOMPARE(room.bikou, source.rooms[r].bikou);
        QCOMPARE(room.siagemei[77], source.rooms[r].siagemei[77]);
    }

    // Saved again it is a file of the current format.
    JobContents again;
    // What was imported, once written, is a file the current parser accepts with the same room
    // names.
    QVERIFY(parseJobFile(jobFileBytes(p), again));
    QCOMPARE(again.situmei, source.situmei);

    // A damaged old file changes nothing.
    const QByteArray old = oldFormatJobFileBytes(source);
    // The old file is cut by ten bytes, so the import must fail and leave the marker project
    // untouched.
    writeBytes(path, old.left(old.size() - 10));
    JobContents unchanged = projectWithMarker();
    QCOMPARE(readOldJobFile(unchanged, path), OldImportResult::Failed);
    QCOMPARE(unchanged, projectWithMarker());
}

void TestJobFile::currentFileRefusedByOldImport() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("current.nrd"));
    QCOMPARE(kakidasi(makeFullProject(), path), FileStatus::Ok);
    JobContents p = projectWithMarker();
    // A current file given to the old import gets its own answer, CurrentFormat, not Failed, and
    // the project is left as it was.
    QCOMPARE(readOldJobFile(p, path), OldImportResult::CurrentFormat);
    QCOMPARE(p, projectWithMarker());
}

void TestJobFile::oldFileRefusedByOpen() {
    JobContents p = projectWithMarker();
    QVERIFY(!parseJobFile(oldFormatJobFileBytes(makeFullProject()), p));
    QCOMPARE(p, projectWithMarker());
}

void TestJobFile::failedWriteKeepsOldFile() {
    QTemporaryDir dir;
    // The missing folder on the path must not be created by the failed write.
    QCOMPARE(kakidasi(makeFullProject(), dir.filePath(QStringLiteral("missing/x.nrd"))),
             FileStatus::Failed);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
    QCOMPARE(kakidasi(makeFullProject(), QString()), FileStatus::Failed);

    // The target is a folder: nothing can be written, the folder stays.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.nrd")));
    QCOMPARE(kakidasi(makeFullProject(), dir.filePath(QStringLiteral("folder.nrd"))),
             FileStatus::Failed);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.nrd"))).isDir());
    // No file at all remains in the folder, so nothing written beside the target during the
    // attempt was left there.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0); // no temporary file left
}

void TestJobFile::readOnlyFileKeptWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ro.nrd"));
    const QByteArray old = jobFileBytes(projectWithMarker());
    writeBytes(path, old);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile probe(path);
    // If the file still opens for writing (for instance under the superuser), the refusal cannot
    // be shown, so the check is skipped.
    if (probe.open(QIODevice::WriteOnly | QIODevice::Append))
        QSKIP("running with rights that write read-only files");
    QCOMPARE(kakidasi(makeFullProject(), path), FileStatus::Failed);
    QCOMPARE(readBytes(path), old);
}

void TestJobFile::fileReleasedAfterFailedRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.nrd"));
    // A file of one line that parseJobFile cannot accept.
    writeBytes(path, "\"a\"\r\n");
    JobContents p;
    QVERIFY(!yomikomi(p, path));
    // The same file can be written at once.
    QCOMPARE(kakidasi(p, path), FileStatus::Ok);
    QVERIFY(yomikomi(p, path));
}

void TestJobFile::shippedSampleIsCurrent() {
    // data/sample.nrd is what the generator writes today (norda_make_sample).
    const QByteArray shipped = readBytes(QStringLiteral(NORDA_SOURCE_DIR "/data/sample.nrd"));
    // The file kept in the source tree must equal the generator's current output byte for byte.
    QCOMPARE(shipped, jobFileBytes(makeSampleProject()));
    JobContents p;
    QVERIFY(parseJobFile(shipped, p));
    QCOMPARE(namedRoomCount(p), 12);
    QCOMPARE(p.situmei[9], QStringLiteral("＊会議室"));
    // In room 10 (index 9) the sub-area width holds the number 0, not an empty cell.
    QCOMPARE(p.rooms[9].sunpou[layout::kSub1Width], CellValue::number(0)); // sloped
}

// The table-driven conversion must give what the system's CP932 converter
// gives, character for character, with "?" where the converter has no code.
void TestJobFile::cp932TablesMatchTheConverter() {
    int differences = 0;
    // Every BMP code unit from 0x80 is checked, skipping surrogates and the five that
    // windowsSingleBytesRoundTrip covers. The expected bytes are QStringEncoder's. They fall back
    // to "?" when encoding errors, or when the bytes do not decode to the same character, so a
    // one-way mapping also counts as "?".
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (QChar::isSurrogate(c) || c == 0x80 || (c >= 0xF8F0 && c <= 0xF8F3))
            continue; // mapped as Windows maps them, below
        const QChar ch{char16_t(c)};
        QStringEncoder icu("CP932");
        QByteArray expected = icu.encode(QStringView(&ch, 1));
        if (icu.hasError() || QStringDecoder("CP932").decode(expected) != QString(ch))
            expected = "?";
        // Prints the first four differences, since `++differences < 5` holds while differences is
        // 1 to 4, and keeps counting the rest.
        if (cp932::encode(QStringView(&ch, 1)) != expected && ++differences < 5)
            qWarning("U+%04X: %s against %s", unsigned(c),
                     cp932::encode(QStringView(&ch, 1)).toHex().constData(),
                     expected.toHex().constData());
    }
    QCOMPARE(differences, 0);
    // Decoding is checked over every lead byte 0x81–0xFC with every trail byte 0x40–0xFC. A pair
    // is compared only when the converter turns it into one character that is not U+FFFD.
    for (int lead = 0x81; lead <= 0xFC; ++lead)
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const QByteArray pair{char(lead), char(trail)};
            const QString viaIcu = QStringDecoder("CP932").decode(pair);
            if (viaIcu.size() == 1 && viaIcu[0] != QChar::ReplacementCharacter)
                QCOMPARE(cp932::decode(pair), viaIcu);
        }
}

// The recovery copy's quick replace: the new bytes or the old file, never a
// temporary file left behind.
void TestJobFile::quickReplaceIsWholeOrNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.nrd"));
    QCOMPARE(replaceFileQuickly(path, "first"), FileStatus::Ok);
    // The second content is longer than the first, so a leftover tail from "first" would show in
    // the read-back.
    QCOMPARE(replaceFileQuickly(path, "second, longer"), FileStatus::Ok);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("second, longer"));
    f.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.nrd")));
    QCOMPARE(replaceFileQuickly(dir.filePath(QStringLiteral("folder.nrd")), "x"),
             FileStatus::Failed);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.nrd"))).isDir());
    // After the failed replace onto a folder, copy.nrd is the only file in the directory.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"copy.nrd"});
}

// The tables the program carries are the ones the converter gives today.
void TestJobFile::generatedCp932TablesAreCurrent() {
    QFile file(QStringLiteral(NORDA_SOURCE_DIR "/src/project/cp932_tables.inc"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The program's table source must equal what generatedTablesSource() builds from the converter
    // today.
    QVERIFY2(QString::fromUtf8(file.readAll()) == cp932::generatedTablesSource(),
             "src/project/cp932_tables.inc is stale: rewrite it with "
             "build/tools/norda_make_cp932_tables");
}

// Single bytes the converter has no character for: as code page 932 on
// Windows maps them, and back, so that any file round-trips byte for byte.
void TestJobFile::windowsSingleBytesRoundTrip_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    QTest::newRow("0x80") << 0x80 << 0x0080;
    QTest::newRow("0xA0") << 0xA0 << 0xF8F0;
    QTest::newRow("0xFD") << 0xFD << 0xF8F1;
    QTest::newRow("0xFE") << 0xFE << 0xF8F2;
    QTest::newRow("0xFF") << 0xFF << 0xF8F3;
}

void TestJobFile::windowsSingleBytesRoundTrip() {
    QFETCH(int, byte);
    QFETCH(int, character);
    // The letters on each side show the byte decodes to exactly one character and the B after it
    // survives.
    const QByteArray bytes = QByteArray("A") + char(byte) + "B";
    const QString text = cp932::decode(bytes);
    QCOMPARE(text, QStringLiteral("A") + QChar(char16_t(character)) + u'B');
    QCOMPARE(cp932::encode(text), bytes);
    // And inside a job file: a quoted name keeps its byte.
    JobContents p;
    p.situmei[0] = text;
    JobContents again;
    QVERIFY(parseJobFile(jobFileBytes(p), again));
    QCOMPARE(again.situmei[0], text);
    // Writing the decoded name again must give back the original three bytes inside the job file.
    QVERIFY(jobFileBytes(again).contains(bytes));
}

// Bytes borrowed from a larger buffer end where their size says, though no
// NUL follows them.
void TestJobFile::readerStopsAtTheEndOfBorrowedBytes() {
    // The first 13 bytes run through "2.5". "XYZ" follows in memory with no NUL in between, so a
    // reader that ran past the size would read 2.5XYZ.
    static const char buffer[] = "1, \"ab\"cd,2.5XYZ";
    ItemReader in(QByteArray::fromRawData(buffer, 13)); // up to "2.5"
    CellValue cell;
    QVERIFY(in.readCell(cell));
    QCOMPARE(cell, CellValue::number(1));
    QVERIFY(in.readCell(cell));
    // Quoted "ab" with cd after the closing quote reads as ab.
    QCOMPARE(cell, CellValue(QStringLiteral("ab")));
    QVERIFY(in.readCell(cell));
    QCOMPARE(cell, CellValue::number(2.5));
    // The end of the bytes counts as the end of a line.
    QVERIFY(in.lastEndedLine());
    QVERIFY(!in.readCell(cell));
}

QTEST_GUILESS_MAIN(TestJobFile)
#include "test_job_file.moc"
