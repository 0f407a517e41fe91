// Guards what goes to a spreadsheet: the tally and room list exactly as the
// program tallies them, numbers as numbers with the display format, sheet names
// Excel accepts; read back by a reader that is not ours.
#include "project/job_file.h"
#include "project/numbers.h"
#include "reports/export.h"
#include "reports/tally.h"
#include "sample_project.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace layout;

namespace {

// Two rooms with a comma, a quote and a line of text that needs quoting.
JobContents smallProject() {
    // Only rooms 0 and 2 are filled and slot 1 stays empty, so the stored files under
    // tests/data/export also fix how the exporters number rooms across an unused slot.
    JobContents p;
    p.kouji = CellValue(QStringLiteral("試験工事,第1期"));
    p.gappi = QStringLiteral("令和8年12月13日");
    p.situmei[0] = QStringLiteral("洋室,A");
    // The room name mixes a full-width asterisk and full-width quote marks, which need no CSV
    // quoting of their own.
    p.situmei[2] = QStringLiteral("＊事務室”1”");
    for (int r : {0, 2}) {
        RoomRecord& room = p.rooms[r];
        // Room 0 counts once and room 2 twice, so the two rooms' figures differ in the expected
        // files.
        room.sunpou[kRoomCount] = CellValue::number(r == 0 ? 1 : 2);
        room.siagemei[mainName(0, 0)] = CellValue(QStringLiteral("タイルカーペット"));
        // 12.345 has a third decimal and -1234.5 is negative with a thousands digit, so the stored
        // files fix both the rounding and the sign and grouping as exported.
        room.suuryou[mainQuantity(0)] = CellValue::number(r == 0 ? 12.345 : -1234.5);
        // Two names in slots 0 and 1 of category 2 share the one quantity below.
        room.siagemei[mainName(2, 0)] = CellValue(QStringLiteral("ビニルクロス,貼り"));
        room.siagemei[mainName(2, 1)] = CellValue(QStringLiteral("石膏ボード"));
        // 30.5 for room 0 and 91.5 for room 2 (30.5 × 3).
        room.suuryou[mainQuantity(2)] = CellValue::number(30.5 * (r + 1));
        room.bikou[0] = QStringLiteral("備考 \"引用\"");
    }
    return p;
}

// Returns an empty array when the file cannot be opened; csvFiles rejects that with its isEmpty
// check, so a missing file fails instead of being compared against nothing.
QByteArray expected(const char* name) {
    QFile f(QStringLiteral(NORDA_SOURCE_DIR "/tests/data/export/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows its namesake
// is run once per.
class TestExport : public QObject {
    Q_OBJECT
private slots:
    void csvFiles_data();
    void csvFiles();
    void sheetNames_data();
    void sheetNames();
    void workbookReadBack();
    void extremeNames();
    void textsTheLibraryMisreads_data();
    void textsTheLibraryMisreads();
};

// Each row pairs what the exporter makes from smallProject now with the file stored beside the
// sources.
void TestExport::csvFiles_data() {
    QTest::addColumn<QByteArray>("made");
    QTest::addColumn<QByteArray>("wanted");
    QTest::newRow("tally") << exporting::tallyCsv(smallProject()) << expected("tally.csv");
    QTest::newRow("room list") << exporting::roomListCsv(smallProject()) << expected("rooms.csv");
}

void TestExport::csvFiles() {
    QFETCH(QByteArray, made);
    QFETCH(QByteArray, wanted);
    QVERIFY(!wanted.isEmpty());
    QVERIFY(made.startsWith("\xEF\xBB\xBF")); // UTF-8 with its mark, for Excel
    // Compared as strings so that a mismatch prints readable text rather than bytes.
    QCOMPARE(QString::fromUtf8(made), QString::fromUtf8(wanted));
}

// Room names go into situmei in list order; the expected names are the three fixed sheets followed
// by "number name" for each named room.
void TestExport::sheetNames_data() {
    QTest::addColumn<QStringList>("rooms");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain") << QStringList{"ＬＤＫ", "洋室"}
                           << QStringList{"内訳書", "集計表", "部屋一覧", "1 ＬＤＫ", "2 洋室"};
    // The ASCII characters Excel forbids in sheet names become their full-width forms, full-width
    // ones stay as typed, and the control \x01 and the tab each become a blank, hence the two
    // blanks in "4 a  b".
    QTest::newRow("characters Excel refuses, full-width kept")
        << QStringList{"A[1]:*?/\\", "＊給湯室", "*倉庫", "a\x01\tb"}
        << QStringList{"内訳書",     "集計表",   "部屋一覧", "1 A［1］：＊？／＼",
                       "2 ＊給湯室", "3 ＊倉庫", "4 a  b"};
    // "1 " plus 29 characters makes 31, Excel's limit for a sheet name.
    QTest::newRow("31 characters at most")
        << QStringList{QString(40, u'室')}
        << QStringList{"内訳書", "集計表", "部屋一覧", "1 " + QString(29, u'室')};
    // The long name sits at index 10 among empty names: empty rooms get no sheet, and the number
    // follows the room's index, so "11 " leaves room for 28 characters.
    const QString longName = QString(35, u'x');
    QTest::newRow("unique once cut")
        << QStringList{"", "", "", "", "", "", "", "", "", "", longName, "", "", "", "",
                       "", "", "", "", "", "", "", "", "", "", "",       "", "", "", "",
                       "", "", "", "", "", "", "", "", "", "", "",       "", "", "", "",
                       "", "", "", "", "", "", "", "", "", "", "",       "", "", "", ""}
        << QStringList{"内訳書", "集計表", "部屋一覧", "11 " + QString(28, u'x')};
}

// After the table's case, a second round checks only that names are distinct and within 31
// characters, not their exact text.
void TestExport::sheetNames() {
    QFETCH(QStringList, rooms);
    QFETCH(QStringList, names);
    JobContents p;
    for (int r = 0; r < rooms.size(); ++r)
        p.situmei[r] = rooms[r];
    const QStringList made = exporting::sheetNames(p);
    QCOMPARE(made, names);
    // Two rooms whose names cut to the same 31 characters stay apart.
    p.situmei[20] = QStringLiteral("11 ") + QString(40, u'x');
    p.situmei[10] = QString(40, u'x');
    p.situmei[21] = p.situmei[10];
    const QStringList twice = exporting::sheetNames(p);
    // A set drops duplicates, so equal sizes mean no two sheet names are the same.
    QCOMPARE(QSet<QString>(twice.begin(), twice.end()).size(), int(twice.size()));
    for (const QString& n : twice)
        QVERIFY2(n.size() <= 31, qPrintable(n));
}

// Writes the sample to a workbook and reads it back through an outside Python script, so the
// checks see what another reader sees, not what the writer meant.
void TestExport::workbookReadBack() {
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python))
        QSKIP("no /usr/bin/python3 to read the workbook with");
    QTemporaryDir dir;
    const JobContents p = makeSampleProject();
    const QString book = dir.filePath(QStringLiteral("sample_集計.xlsx"));
    QCOMPARE(exporting::writeWorkbook(p, book), FileStatus::Ok);
    QProcess reader;
    reader.start(python, {QStringLiteral(NORDA_SOURCE_DIR "/tests/reports/read_xlsx.py"), book});
    // Fails rather than waiting forever if the reader hangs.
    QVERIFY(reader.waitForFinished(60000));
    // Only a failure whose error text names openpyxl turns into a skip; any other non-zero exit
    // fails below.
    if (reader.exitCode() != 0 && reader.readAllStandardError().contains("openpyxl"))
        QSKIP("python3-openpyxl is not installed");
    QCOMPARE(reader.exitCode(), 0);
    // Output that is not JSON yields an empty object, so the comparisons below fail instead of
    // crashing.
    const QJsonObject read = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();

    QStringList sheets;
    for (const auto& s : read["sheets"].toArray())
        sheets << s.toString();
    QCOMPARE(sheets, exporting::sheetNames(p));
    // Three fixed sheets (内訳書, 集計表, 部屋一覧) and one per named room.
    QCOMPARE(sheets.size(), 3 + namedRoomCount(p));

    // Every sheet prints on A4 one page wide, heading rows repeated and frozen,
    // the sheet's name in the header and 「n / N ページ」 in the footer.
    const QJsonObject setup = read["setup"].toObject();
    for (const QString& sheet : sheets) {
        const QJsonObject s = setup[sheet].toObject();
        const bool list = sheet == QStringLiteral("部屋一覧");
        // Room sheets are the ones after the three fixed sheets.
        const bool room = sheets.indexOf(sheet) >= 3;
        QCOMPARE(s["paper"].toString(), QStringLiteral("9")); // A4
        QCOMPARE(s["orientation"].toString(),
                 list ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        QVERIFY2(s["fitToWidth"].toBool(), qPrintable(sheet));
        // One page high for a room (the default, written as nothing), as many as needed else.
        QCOMPARE(s["fitToHeight"].toString(), room ? QStringLiteral("None") : QStringLiteral("0"));
        // Room sheets repeat five heading rows and the others four; the freeze cells below sit
        // right under those rows, and C5 also keeps the room list's first two columns in view.
        QCOMPARE(s["titleRows"].toString(),
                 room ? QStringLiteral("$1:$5") : QStringLiteral("$1:$4"));
        QCOMPARE(s["freeze"].toString(), room   ? QStringLiteral("A6")
                                         : list ? QStringLiteral("C5")
                                                : QStringLiteral("A5"));
        // &A, &P and &N are the spreadsheet header codes for the sheet's name, the page and the
        // page count.
        QCOMPARE(s["header"].toString(), QStringLiteral("&A"));
        QCOMPARE(s["footer"].toString(), QStringLiteral("&P / &N ページ"));
    }
    QCOMPARE(read["properties"].toObject()["title"].toString(),
             p.kouji.toText() + QStringLiteral(" 数量内訳書"));
    QCOMPARE(read["properties"].toObject()["creator"].toString(), QStringLiteral("ノルダ"));

    // Cells by sheet and place.
    QHash<QString, QJsonArray> at;
    // Each cell the reader returns is an array: sheet, row, column, value, value type, number
    // format, bold; keyed here as "sheet!row,col".
    for (const auto& c : read["cells"].toArray()) {
        const QJsonArray cell = c.toArray();
        at[QStringLiteral("%1!%2,%3")
               .arg(cell[0].toString())
               .arg(cell[1].toInt())
               .arg(cell[2].toInt())] = cell;
    }
    // Seven nulls, as long as a read cell, so that looking up a cell that was never written gives
    // null at every index used below.
    const QJsonArray none{QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(),
                          QJsonValue(), QJsonValue(), QJsonValue()}; // an empty cell
    auto cell = [&](const QString& sheet, int row, int col) {
        return at.value(QStringLiteral("%1!%2,%3").arg(sheet).arg(row).arg(col), none);
    };
    QCOMPARE(cell("集計表", 2, 2)[3].toString(), p.kouji.toText());

    // The tally sheet: each category of each mode, its names and totals as numbers.
    const TallyMode modes[] = {TallyMode::All, TallyMode::Marked, TallyMode::Unmarked};
    int row = 5, checked = 0;
    for (TallyMode mode : modes) {
        std::array<TallyList, kCategories> lists;
        // Recomputes the tally the same way the program does, so the sheet is checked against the
        // program's own figures.
        zaisyukei(p, mode, lists);
        for (int cat = 0; cat < kCategories; ++cat) {
            if (tallyCount(lists[cat]) == 0)
                continue; // no heading for a category the mode does not use
            QVERIFY(cell("集計表", row, 1)[3].toString().startsWith(QStringLiteral("【")));
            QVERIFY(cell("集計表", row, 1)[6].toBool()); // bold heading
            row += 1;
            // Each entry's row holds its 1-based number, its name, its quantity and its unit in
            // columns 1 to 4.
            for (int i = 0; i < tallyCount(lists[cat]); ++i, ++row, ++checked) {
                QCOMPARE(cell("集計表", row, 1)[3].toInt(), i + 1);
                QCOMPARE(cell("集計表", row, 2)[3].toString(), lists[cat][i].name);
                const QJsonArray q = cell("集計表", row, 3);
                QCOMPARE(q[4].toString(), QStringLiteral("float"));
                QCOMPARE(q[5].toString(), QStringLiteral("#,##0.00"));
                // The shown text must match the tally's, and the stored value must already be the
                // rounded figure, not the raw sum.
                QCOMPARE(numbers::format(q[3].toDouble()), numbers::format(lists[cat][i].quantity));
                QCOMPARE(q[3].toDouble(),
                         exporting::shownQuantity(numbers::value(lists[cat][i].quantity)));
                QCOMPARE(cell("集計表", row, 4)[3].toString(), tally::unitName(cat));
            }
            // One empty row follows each category.
            ++row;
        }
    }
    // More than 20 checked lines, so a tally that came out almost empty cannot pass.
    QVERIFY(checked > 20);

    // The room list, one line per room and category: each room's floor line
    // with its count, quantity as the tally shows it and unit.
    int listed = 0;
    // Runs until column 1 is empty; column 1 holds the 1-based room number.
    for (int listRow = 5; !cell("部屋一覧", listRow, 1)[3].isNull(); ++listRow) {
        const int r = cell("部屋一覧", listRow, 1)[3].toInt() - 1;
        QVERIFY(r >= 0 && r < kRooms);
        QCOMPARE(cell("部屋一覧", listRow, 2)[3].toString(), p.situmei[r]);
        QCOMPARE(cell("部屋一覧", listRow, 3)[3].toDouble(),
                 numbers::value(p.rooms[r].sunpou[kRoomCount]));
        const QString cat = cell("部屋一覧", listRow, 4)[3].toString();
        // The label's position in this list is also the category index used for mainQuantity and
        // unitName.
        const int c = QStringList{"床", "腰壁", "壁", "天井", "巾木", "回縁"}.indexOf(cat);
        QVERIFY(c >= 0);
        QCOMPARE(cell("部屋一覧", listRow, 6)[3].toDouble(),
                 exporting::shownQuantity(numbers::value(p.rooms[r].suuryou[mainQuantity(c)])));
        QCOMPARE(cell("部屋一覧", listRow, 7)[3].toString(), tally::unitName(c));
        // Counts floor lines only, one per room, for the check after the loop.
        listed += c == 0;
    }
    QCOMPARE(listed, namedRoomCount(p)); // every room of the sample has a floor
    // Searches the first room's sheet for the 主体面積 label in column 1; the floor figure is in
    // column 2 of that row.
    bool found = false;
    for (const auto& c : read["cells"].toArray()) {
        const QJsonArray a = c.toArray();
        if (a[0].toString() == QStringLiteral("1 ＬＤＫ") &&
            a[3].toString() == QStringLiteral("主体面積") && a[2].toInt() == 1) {
            const QJsonArray floor = cell("1 ＬＤＫ", a[1].toInt(), 2);
            // On the room's own sheet the quantity is compared with the unrounded value, unlike
            // the tally and the list.
            QCOMPARE(floor[3].toDouble(), numbers::value(p.rooms[0].suuryou[mainQuantity(0)]));
            found = true;
        }
    }
    QVERIFY(found);
    // Opening rows numbered with numbers.
    int openingRows = 0;
    // Each 開口部 heading must be followed by kOpeningRows rows numbered 1, 2, … as integers; the
    // total then shows the heading appears exactly once.
    for (const auto& c : read["cells"].toArray()) {
        const QJsonArray a = c.toArray();
        if (a[0].toString() == QStringLiteral("1 ＬＤＫ") &&
            a[3].toString() == QStringLiteral("開口部"))
            for (int j = 1; j <= kOpeningRows; ++j, ++openingRows) {
                QCOMPARE(cell("1 ＬＤＫ", a[1].toInt() + j, 1)[3].toInt(), j);
                QCOMPARE(cell("1 ＬＤＫ", a[1].toInt() + j, 1)[4].toString(),
                         QStringLiteral("int"));
            }
    }
    QCOMPARE(openingRows, kOpeningRows);

    // 内訳書: every name of the tally with its unit; each category's SUM of
    // 数量 is the sum of the figures the tally shows, to the cent.
    QCOMPARE(sheets.first(), QStringLiteral("内訳書"));
    for (int cat = 0; cat < kCategories; ++cat) {
        qint64 shownCents = 0, sheetCents = 0;
        // Each tally figure is formatted as shown, parsed back and counted in cents, so shownCents
        // is the sum of the figures a reader sees.
        for (const TallyEntry& e : fullTally(p, TallyMode::All, cat))
            shownCents += qRound64(numbers::value(QStringView(numbers::format(e.quantity))) * 100);
        double spreadsheetSum = 0;
        int lines = 0;
        // Lines of the bill are found by their category name in column 1, anywhere in rows 5 to
        // 399.
        for (int row = 5; row < 400; ++row) {
            if (cell("内訳書", row, 1)[3].toString() != tally::categoryName(cat))
                continue;
            QCOMPARE(cell("内訳書", row, 4)[3].toString(), tally::unitName(cat));
            const double q = cell("内訳書", row, 3)[3].toDouble();
            QCOMPARE(q, exporting::shownQuantity(q)); // two decimals, no more
            spreadsheetSum += q;
            // Both sums must match the shown cents: per-line cents catch a line rounded
            // differently, the one float sum catches drift; e.g. three lines of 0.10 add to
            // 0.30000000000000004, which still rounds to 30.
            sheetCents += qRound64(q * 100);
            ++lines;
        }
        // One bill line per tally entry of the category.
        QCOMPARE(lines, int(fullTally(p, TallyMode::All, cat).size()));
        QCOMPARE(sheetCents, shownCents);
        QCOMPARE(qRound64(spreadsheetSum * 100), shownCents);
    }
}

namespace {

// Reads a workbook back through openpyxl: sheet names and cells by place.
struct ReadBack {
    // Filled in order from the reader's JSON; the fields stay empty when the reader fails.
    QStringList sheets;
    QJsonArray cells;
    QJsonObject setup;
    // True only when the reader exited with 0 and its output parsed as JSON.
    bool ok = false;
    QString error;
};
// Waits up to 120 seconds; on a timeout it returns with ok false and no error text, so callers
// fail with an empty message rather than skip.
ReadBack readBack(const QString& book) {
    ReadBack r;
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(NORDA_SOURCE_DIR "/tests/reports/read_xlsx.py"), book});
    if (!reader.waitForFinished(120000))
        return r;
    // Kept for the failure message and for the callers' check for a missing openpyxl.
    r.error = QString::fromUtf8(reader.readAllStandardError());
    QJsonParseError parsed;
    const QJsonObject read =
        QJsonDocument::fromJson(reader.readAllStandardOutput(), &parsed).object();
    r.ok = reader.exitCode() == 0 && parsed.error == QJsonParseError::NoError;
    for (const auto& s : read["sheets"].toArray())
        r.sheets << s.toString();
    r.cells = read["cells"].toArray();
    r.setup = read["setup"].toObject();
    return r;
}

// Names that break a workbook's XML, a spreadsheet's formulas or a table:
// control characters, formulas, tabs and line breaks, a remark over a cell's
// limit; 33 floor names; a room whose quantities overflow.
JobContents extremeProject() {
    // The project name starts as a formula and runs 150 characters past it.
    JobContents p;
    p.kouji = CellValue(QStringLiteral("=HYPERLINK(\"x\")&工事") + QString(150, u'工'));
    // The date carries the control character \x01.
    p.gappi = QStringLiteral("令和８年\x01");
    // The second name is built with an explicit length of 5 so that its NUL between b and c is
    // kept.
    const QStringList names{QStringLiteral("=1+1"),
                            QString::fromUtf16(u"a\x01"
                                               u"b\x00"
                                               u"c",
                                               5),
                            QStringLiteral("+81"),
                            QStringLiteral("-2"),
                            QStringLiteral("@SUM(A1)"),
                            QStringLiteral("\tタブ\n改行")};
    // Rooms 0 to 5 take the names above and rooms 6 to 10 plain names "室7" to "室11".
    for (int r = 0; r < 11; ++r) {
        p.situmei[r] = r < names.size() ? names[r] : QStringLiteral("室%1").arg(r + 1);
        RoomRecord& room = p.rooms[r];
        // Room 1's count is text, not a number, which the export must keep as text.
        room.sunpou[kRoomCount] = r == 1 ? CellValue(QStringLiteral("二")) : CellValue::number(1);
        for (int s = 0; s < kNameSlots; ++s) {
            // k = 3r + s numbers the slots across rooms, so room 0 takes names 0 to 2 and room 1
            // names 3 to 5, as the CSV lines in extremeNames expect.
            const int k = 3 * r + s;
            room.siagemei[mainName(0, s)] =
                CellValue(k < names.size() ? names[k] : QStringLiteral("床材%1").arg(k + 1));
        }
        // 1.005 for room 0 and 2.01 for room 1, shown as 1.01 and 2.01 in the expected lines.
        room.suuryou[mainQuantity(0)] = CellValue::number(1.005 * (r + 1));
    }
    // 40,000 characters, past the 32,767 a cell can hold.
    p.rooms[1].bikou[0] = QString(40000, u'長');
    p.situmei[11] = QStringLiteral("桁室");
    p.rooms[11].siagemei[mainName(2, 0)] = CellValue(QStringLiteral("無限材"));
    // Room 11, listed as 12, gets an infinite wall quantity and a NaN in category 3; the expected
    // lines show the overflow text in place of a figure.
    p.rooms[11].suuryou[mainQuantity(2)] =
        CellValue::number(std::numeric_limits<double>::infinity());
    p.rooms[11].suuryou[mainQuantity(3)] =
        CellValue::number(std::numeric_limits<double>::quiet_NaN());
    return p;
}

} // namespace

void TestExport::extremeNames() {
    const JobContents p = extremeProject();
    // The tally CSV is made for the All mode only, so every line checked below begins with 全体.
    const QString tally = QString::fromUtf8(exporting::tallyCsv(p, {TallyMode::All}));
    const QString rooms = QString::fromUtf8(exporting::roomListCsv(p));
    for (const QString& csv : {tally, rooms}) {
        // No control character but CR, LF and tab may reach either file.
        for (QChar c : csv)
            QVERIFY2(c.unicode() >= 0x20 || c == u'\r' || c == u'\n' || c == u'\t',
                     qPrintable(QString::number(c.unicode())));
        QVERIFY(!csv.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
        QVERIFY(!csv.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    }
    // Texts that begin as a formula get ', figures stay numbers.
    QVERIFY(
        rooms.contains(QStringLiteral("\r\n1,'=1+1,1,床,'=1+1、a\uFFFDb\uFFFDc、+81,1.01,㎡,")));
    QVERIFY(rooms.contains(
        QStringLiteral("\r\n2,a\uFFFDb\uFFFDc,二,床,\"'-2、@SUM(A1)、\tタブ\n改行\",2.01,㎡,")));
    QVERIFY(rooms.contains(QStringLiteral("\r\n12,桁室,,壁,無限材,桁あふれ,㎡,")));
    QVERIFY(tally.contains(QStringLiteral("\r\n全体,床,1,'=1+1,1.01,㎡\r\n")));
    QVERIFY(tally.contains(QStringLiteral(",'@SUM(A1),")));
    QVERIFY(tally.contains(QStringLiteral("\r\n全体,壁,1,無限材,桁あふれ,㎡\r\n")));
    // Every floor name, the 33 past the 30 of the screen too, adding up to the rooms.
    qint64 listed = 0, overRooms = 0;
    int floorNames = 0;
    for (const QString& line : tally.split(QStringLiteral("\r\n"))) {
        if (!line.startsWith(QStringLiteral("全体,床,")))
            continue;
        ++floorNames;
        listed += qRound64(line.section(u',', -2, -2).toDouble() * 100);
    }
    // Every non-empty floor name adds its room's shown floor quantity; room 0 with three names at
    // 1.01 adds 303 cents.
    for (int r = 0; r < kRooms; ++r)
        for (int s = 0; s < kNameSlots; ++s)
            if (!p.rooms[r].siagemei[mainName(0, s)].toText().isEmpty())
                overRooms += qRound64(
                    exporting::shownQuantity(numbers::value(p.rooms[r].suuryou[mainQuantity(0)])) *
                    100);
    QCOMPARE(floorNames, 33);
    QCOMPARE(listed, overRooms);

    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        QSKIP("no /usr/bin/python3 to read the workbook with");
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("extreme.xlsx"));
    QCOMPARE(exporting::writeWorkbook(p, book), FileStatus::Ok);
    const ReadBack read = readBack(book);
    bool controlFree = true;
    if (!read.ok && read.error.contains("No module named 'openpyxl'"))
        QSKIP("python3-openpyxl is not installed");
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.sheets, exporting::sheetNames(p));
    // The formula-like room name stays as text in its sheet name.
    QCOMPARE(read.sheets[3], QStringLiteral("1 =1+1"));
    // A long project name still leaves every sheet its header and footer.
    for (const QString& sheet : read.sheets) {
        QCOMPARE(read.setup[sheet].toObject()["header"].toString(), QStringLiteral("&A"));
        QCOMPARE(read.setup[sheet].toObject()["footer"].toString(),
                 QStringLiteral("&P / &N ページ"));
    }
    int billFloor = 0, overflow = 0;
    QList<int> billFloorRows;
    int textCount = 0;             // a 同形室数 that is not a number, kept as its text
    QStringList longRemark, notes; // the sheets holding them
    for (const auto& c : read.cells) {
        const QJsonArray a = c.toArray();
        const QString sheet = a[0].toString(), text = a[3].toString();
        for (QChar ch : text)
            controlFree &= ch.unicode() >= 0x20 || ch == u'\t' || ch == u'\n' || ch == u'\r';
        // Floor lines of the bill are found by 床 in column 1; their rows are kept to read their
        // quantities after the scan.
        if (sheet == QStringLiteral("内訳書") && a[2].toInt() == 1 && text == QStringLiteral("床"))
            ++billFloor, billFloorRows << a[1].toInt();
        overflow += text == exporting::kOverflowText;
        // Column 3 of the room list holds the count, where room 1's 二 must arrive as text.
        textCount += sheet == read.sheets[2] && a[2].toInt() == 3 && text == QStringLiteral("二");
        // The cut remark holds exactly kCellTextLimit characters, the last of them an ellipsis.
        if (text.startsWith(QString(10, u'長'))) {
            QCOMPARE(text.size(), exporting::kCellTextLimit);
            QVERIFY(text.endsWith(u'…'));
            longRemark << sheet;
        }
        if (text.startsWith(QStringLiteral("注：32,767 文字を超える文字列 1 件")))
            notes << sheet;
        // No value stored as a number may be infinite or NaN.
        if (a[4].toString() == QStringLiteral("float"))
            QVERIFY(std::isfinite(a[3].toDouble()));
    }
    QVERIFY(controlFree);
    QCOMPARE(billFloor, 33);
    QVERIFY(textCount >= 1);
    qint64 billCents = 0; // the 33 floor quantities of the bill add up to the rooms
    // Column 3 of the bill's floor rows holds the quantities.
    for (const auto& c : read.cells) {
        const QJsonArray a = c.toArray();
        if (a[0].toString() == QStringLiteral("内訳書") && a[2].toInt() == 3 &&
            billFloorRows.contains(a[1].toInt()))
            billCents += qRound64(a[3].toDouble() * 100);
    }
    QCOMPARE(billCents, overRooms);
    // Cut in the room list and on the room's sheet, each saying so once.
    QCOMPARE(longRemark, (QStringList{read.sheets[2], read.sheets[4]}));
    // A note is written on the same sheets as the cut text, in the same order.
    QCOMPARE(notes, longRemark);
    QVERIFY2(overflow >= 6, qPrintable(QString::number(overflow))); // bill, tally, list, room sheet
}

// One text is put in the project name, the date, the first room's name and its first floor name,
// and each output is checked for what it makes of it.
void TestExport::textsTheLibraryMisreads_data() {
    QTest::addColumn<QString>("text");   // the project name, the date, a room and a finish name
    QTest::addColumn<QString>("sheet");  // the room's sheet name
    QTest::addColumn<QString>("cell");   // the finish name as a spreadsheet reads it
    QTest::addColumn<QString>("header"); // the header's left part (the project name)
    QTest::addColumn<QString>("field");  // the room name's field in the room list CSV
    // The lone half becomes a blank in the sheet name and the header, and U+FFFD in the cell and
    // the CSV.
    QTest::newRow("lone surrogate half (a sheet name the library refused: crash)")
        << QStringLiteral("室") + QChar(0xD800) + QStringLiteral("名") << "1 室 名"
        << QStringLiteral("室\uFFFD名") << "室 名" << QStringLiteral("室\uFFFD名");
    // The _x…_ sequences must come back exactly as typed everywhere.
    QTest::newRow("an escape sequence of the format (read as U+0001 and A)") << "_x0001_と_x0041_"
                                                                             << "1 _x0001_と_x0041_"
                                                                             << "_x0001_と_x0041_"
                                                                             << "_x0001_と_x0041_"
                                                                             << "_x0001_と_x0041_";
    // The sheet name turns [ and ] full-width and the header turns & full-width, so neither is
    // read as a code; the cell keeps the text as is.
    QTest::newRow("picture codes in the header (freed header written: crash)")
        << "P&G &[Picture]"
        << "1 P&G &［Picture］"
        << "P&G &[Picture]"
        << "P＆G ＆[Picture]"
        << "P&G &[Picture]";
    // The tab becomes a blank in the sheet name and header, stays in the cell, and makes the CSV
    // quote the field.
    QTest::newRow("tab (CSV field quoted)") << "a\tb"
                                            << "1 a b"
                                            << "a\tb"
                                            << "a b"
                                            << "\"a\tb\"";
}

// Texts that crashed the workbook's writing or came back changed from it: a lone
// surrogate half, the format's own _xHHHH_ escapes, the header's picture codes.
void TestExport::textsTheLibraryMisreads() {
    QFETCH(QString, text);
    QFETCH(QString, sheet);
    QFETCH(QString, cell);
    QFETCH(QString, header);
    QFETCH(QString, field);
    JobContents p;
    p.kouji = CellValue(text);
    p.gappi = text;
    p.situmei[0] = text;
    p.rooms[0].siagemei[mainName(0, 0)] = CellValue(text);
    p.rooms[0].suuryou[mainQuantity(0)] = CellValue::number(1);
    // Room 1's line holds the name field and an empty count, since no count is set.
    QVERIFY(exporting::roomListCsv(p).contains(("\r\n1," + field + ",,床,").toUtf8()));

    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        QSKIP("no /usr/bin/python3 to read the workbook with");
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("texts.xlsx"));
    QCOMPARE(exporting::writeWorkbook(p, book), FileStatus::Ok);
    const ReadBack read = readBack(book);
    if (!read.ok && read.error.contains("No module named 'openpyxl'"))
        QSKIP("python3-openpyxl is not installed");
    QVERIFY2(read.ok, qPrintable(read.error));
    // value() gives an empty string when there are fewer than four sheets, so a missing room sheet
    // fails the comparison instead of reading out of range.
    QCOMPARE(read.sheets.value(3), sheet);
    QStringList names; // the finish name on the room list, as read
    for (const auto& c : read.cells) {
        const QJsonArray a = c.toArray();
        // Column 5 of the room list holds the heading 仕上 and then the finish name.
        if (a[0].toString() == QStringLiteral("部屋一覧") && a[2].toInt() == 5)
            names << a[3].toString();
    }
    QCOMPARE(names, (QStringList{QStringLiteral("仕上"), cell}));
    QCOMPARE(read.setup[sheet].toObject()["headerLeft"].toString(), header);
}

// Runs the tests with no GUI application.
QTEST_GUILESS_MAIN(TestExport)
#include "test_export.moc"
