// Guards the catalogue file: the shipped catalogue must load, every layout the
// reader accepts must load the same, and a failed save must keep the old file.
#include "catalogue/catalogue_file.h"
#include "project/cp932.h"
#include "project/item_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes the bytes over any existing content. A failed QVERIFY here only returns from this helper,
// so the calling test records the failure and carries on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing or unreadable file gives an empty array. Comparisons against expected bytes then fail
// instead of erroring, and shippedCatalogue checks for exactly this empty result.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// n quoted fields "n0", "n1", ... joined by sep.
QByteArray fields(int n, const QByteArray& sep) {
    // The separator follows every field, the last one included: fields(2, ",") gives "n0","n1",
    // with both names quoted and a trailing comma.
    QByteArray out;
    for (int k = 0; k < n; ++k)
        out += "\"n" + QByteArray::number(k) + "\"" + sep;
    return out;
}

} // namespace

// Each slot builds its own files in its own QTemporaryDir, so no slot depends on another having
// run.
class TestCatalogueFile : public QObject {
    Q_OBJECT
private slots:
    void shippedCatalogue();
    void emptyCatalogueIs1080Bytes();
    void layouts_data();
    void layouts();
    void shortFileKeepsWhatItRead();
    void malformedFiles_data();
    void malformedFiles();
    void missingFileFails();
    void namesSurviveSaveAndLoad();
    void failedSaveKeepsOldFile();
    void whereTheCatalogueIs_data();
    void whereTheCatalogueIs();
};

void TestCatalogueFile::shippedCatalogue() {
    const QByteArray bytes = readBytes(QStringLiteral(NORDA_SOURCE_DIR "/data/kenzai.zai"));
    QVERIFY(!bytes.isEmpty());
    // Decoding the whole file as CP932 must produce no replacement character, so every byte
    // sequence in the shipped file is valid CP932.
    QVERIFY(!cp932::decode(bytes).contains(QChar::ReplacementCharacter));
    ItemReader in(bytes);
    // The raw field count must equal kFields exactly, although the layouts rows show that the
    // parser itself also accepts a 361st field.
    QCOMPARE(in.countRemaining(), catalogue::kFields);
    MaterialCatalogue c;
    QVERIFY(parseCatalogue(bytes, c));
    // Every category needs at least ten names but fewer than kSlots, so the user always has empty
    // slots to register names into.
    for (int cat = 0; cat < layout::kCategories; ++cat) {
        const auto named = std::count_if(c.names[cat].begin(), c.names[cat].end(),
                                         [](const QString& n) { return !n.isEmpty(); });
        QVERIFY2(named >= 10, qPrintable(QString("category %1 has %2 names").arg(cat).arg(named)));
        QVERIFY(named < MaterialCatalogue::kSlots); // free slots for the user's own
    }
    QCOMPARE(c.name(0, 0), QStringLiteral("フローリング（複合）"));
    // Writing the parsed catalogue back reproduces the shipped bytes exactly, so the writer's
    // quoting and separators match the file byte for byte.
    QCOMPARE(catalogueBytes(c), bytes); // written by the program's own rules
}

void TestCatalogueFile::emptyCatalogueIs1080Bytes() {
    QTemporaryDir dir;
    QCOMPARE(saveCatalogue(MaterialCatalogue(), dir.path()), FileStatus::Ok);
    const QByteArray bytes = readBytes(catalogue::filePath(dir.path()));
    // 360 empty quoted fields, each followed by a comma, take 3 bytes apiece: 360 × 3 = 1080.
    QCOMPARE(bytes.size(), 1080);
    QCOMPARE(bytes, QByteArray("\"\",").repeated(360));
    MaterialCatalogue c;
    // A name is set before loading so that the comparison with a default catalogue proves that
    // loading clears every slot rather than keeping old names.
    c.name(3, 3) = QStringLiteral("x");
    QVERIFY(loadCatalogue(c, dir.path()));
    QCOMPARE(c, MaterialCatalogue());
}

void TestCatalogueFile::layouts_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Each row holds fields n0 to n359, and every layout must give the same names, checked in
    // layouts.
    QTest::newRow("one line") << fields(360, ",");
    QTest::newRow("one name per line") << fields(360, "\r\n");
    QTest::newRow("line break at the end") << fields(360, ",") + "\r\n";
    // The extra field is ignored rather than rejected.
    QTest::newRow("361 fields") << fields(361, ",");
    // The unquoted n5 with blanks on both sides still reads as "n5", whereas blanks inside quotes
    // are kept, as namesSurviveSaveAndLoad shows.
    QTest::newRow("unquoted with blanks") << fields(360, ",").replace("\"n5\"", "  n5  ");
}

void TestCatalogueFile::layouts() {
    QFETCH(QByteArray, bytes);
    MaterialCatalogue c;
    QVERIFY(parseCatalogue(bytes, c));
    // Field k lands in category k / 60, slot k % 60. For example, n224 gives 224 / 60 = 3 and 224
    // − 180 = 44, so it lands in (3, 44).
    QCOMPARE(c.name(0, 0), QStringLiteral("n0"));
    QCOMPARE(c.name(0, 5), QStringLiteral("n5"));
    QCOMPARE(c.name(1, 0), QStringLiteral("n60"));   // category is the outer loop
    QCOMPARE(c.name(3, 44), QStringLiteral("n224")); // the 45th ceiling field
    QCOMPARE(c.name(5, 59), QStringLiteral("n359"));
}

void TestCatalogueFile::shortFileKeepsWhatItRead() {
    MaterialCatalogue c;
    c.name(5, 59) = QStringLiteral("before");
    // With 359 fields the parse fails, but not all at once: the 359 names read are stored, and
    // only the last slot keeps its earlier value.
    QVERIFY(!parseCatalogue(fields(359, ","), c));
    QCOMPARE(c.name(5, 58), QStringLiteral("n358"));
    QCOMPARE(c.name(5, 59), QStringLiteral("before"));
}

void TestCatalogueFile::malformedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // The opening quote never closes, so the rest of the input sits inside one field.
    QTest::newRow("quote never closed")
        << QByteArray("\"abc,def,") + QByteArray("x,").repeated(400);
    // 5 << 20 is 5,242,880 bytes of 'x' with no separator at all.
    QTest::newRow("single huge line") << QByteArray(5 << 20, 'x');
    QTest::newRow("invalid CP932 bytes") << QByteArray("\x81\x00\xff\xfd").repeated(100);
}

void TestCatalogueFile::malformedFiles() {
    QFETCH(QByteArray, bytes);
    MaterialCatalogue c;
    QVERIFY(!parseCatalogue(bytes, c));
    // The last slot stays empty, so none of these inputs filled all 360 fields.
    QCOMPARE(c.name(5, 59), QString());
}

void TestCatalogueFile::missingFileFails() {
    QTemporaryDir dir;
    MaterialCatalogue c;
    QVERIFY(!loadCatalogue(c, dir.path()));
    // Both a folder without the file and a folder that does not exist make loading fail.
    QVERIFY(!loadCatalogue(c, dir.filePath(QStringLiteral("nowhere"))));
}

void TestCatalogueFile::namesSurviveSaveAndLoad() {
    QTemporaryDir dir;
    MaterialCatalogue c;
    c.name(0, 0) = QStringLiteral("タイル,白");
    c.name(3, 44) = QStringLiteral("新しい天井材");
    c.name(2, 1) = QStringLiteral("引用\"符");
    c.name(4, 2) = QStringLiteral("  前後の空白  ");
    // The trailing slash must not break how the file name is joined to the folder.
    QCOMPARE(saveCatalogue(c, dir.path() + "/"), FileStatus::Ok); // separator already there
    MaterialCatalogue read;
    QVERIFY(loadCatalogue(read, dir.path()));
    QCOMPARE(read.name(0, 0), QStringLiteral("タイル,白"));
    QCOMPARE(read.name(3, 44), QStringLiteral("新しい天井材"));
    // The ASCII double quote comes back as ”, not as itself.
    QCOMPARE(read.name(2, 1), QStringLiteral("引用”符"));
    QCOMPARE(read.name(4, 2), QStringLiteral("  前後の空白  "));
}

void TestCatalogueFile::failedSaveKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = catalogue::filePath(dir.path());
    // The old file gets known content so that the later comparison can show it untouched.
    writeBytes(path, fields(360, ","));
    // A folder where the temporary file cannot be renamed over: the target is a folder.
    QTemporaryDir other;
    // A folder occupying the catalogue's name makes the save into other fail.
    QVERIFY(QDir(other.path()).mkdir(QStringLiteral("kenzai.zai")));
    QCOMPARE(saveCatalogue(MaterialCatalogue(), other.path()), FileStatus::Failed);
    // A folder that does not exist fails as well, and neither failure may touch the file in dir.
    QCOMPARE(saveCatalogue(MaterialCatalogue(), dir.filePath(QStringLiteral("gone"))),
             FileStatus::Failed);
    QCOMPARE(readBytes(path), fields(360, ","));
}

// The current folder's catalogue wins; else the user's; else the installed
// default is copied to the user's folder; else the current folder all the same.
void TestCatalogueFile::whereTheCatalogueIs_data() {
    QTest::addColumn<bool>("inCurrent");
    QTest::addColumn<bool>("inUser");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("expected"); // "current" or "user"
    QTest::newRow("current folder") << true << true << true << "current";
    QTest::newRow("user folder") << false << true << true << "user";
    QTest::newRow("installed default copied") << false << false << true << "user";
    // Even when no catalogue exists anywhere, the current folder is still returned, and loading
    // from it then fails.
    QTest::newRow("none anywhere") << false << false << false << "current";
}

void TestCatalogueFile::whereTheCatalogueIs() {
    QFETCH(bool, inCurrent);
    QFETCH(bool, inUser);
    QFETCH(bool, installed);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // The user folder is nested two levels deep and created only when inUser is set, so in the
    // "installed default copied" row it does not exist beforehand.
    const QString current = dir.filePath(QStringLiteral("current")),
                  user = dir.filePath(QStringLiteral("user/norda"));
    const QString shipped = QStringLiteral(NORDA_SOURCE_DIR "/data/kenzai.zai");
    QVERIFY(QDir().mkpath(current));
    if (inCurrent)
        QVERIFY(QFile::copy(shipped, current + QStringLiteral("/kenzai.zai")));
    if (inUser) {
        QVERIFY(QDir().mkpath(user));
        QVERIFY(QFile::copy(shipped, user + QStringLiteral("/kenzai.zai")));
    }
    // When installed is false, a path to a file that does not exist stands in the installed
    // default's place.
    const QString folder = catalogueFolder(
        current, user, installed ? shipped : dir.filePath(QStringLiteral("missing.zai")));
    QCOMPARE(folder, expected == "user" ? user : current);
    MaterialCatalogue c;
    // Loading succeeds exactly when some copy existed. In the "installed default copied" row this
    // proves the default really reached the user folder, which had to be created for it.
    QCOMPARE(loadCatalogue(c, folder), inCurrent || inUser || installed);
}

// Only QCoreApplication is needed, since nothing here makes widgets.
QTEST_GUILESS_MAIN(TestCatalogueFile)
#include "test_catalogue_file.moc"
