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

using namespace layout;

namespace {

// Two rooms with a comma, a quote and a line of text that needs quoting.
JobContents smallProject() {
    JobContents p;
    p.kouji = CellValue(QStringLiteral("試験工事,第1期"));
    p.gappi = QStringLiteral("令和8年12月13日");
    p.situmei[0] = QStringLiteral("洋室,A");
    p.situmei[2] = QStringLiteral("＊事務室”1”");
    for (int r : {0, 2}) {
        RoomRecord& room = p.rooms[r];
        room.sunpou[kRoomCount] = CellValue::number(r == 0 ? 1 : 2);
        room.siagemei[mainName(0, 0)] = CellValue(QStringLiteral("タイルカーペット"));
        room.suuryou[mainQuantity(0)] = CellValue::number(r == 0 ? 12.345 : -1234.5);
        room.siagemei[mainName(2, 0)] = CellValue(QStringLiteral("ビニルクロス,貼り"));
        room.siagemei[mainName(2, 1)] = CellValue(QStringLiteral("石膏ボード"));
        room.suuryou[mainQuantity(2)] = CellValue::number(30.5 * (r + 1));
        room.bikou[0] = QStringLiteral("備考 \"引用\"");
    }
    return p;
}

QByteArray expected(const char* name) {
    QFile f(QStringLiteral(NORDA_SOURCE_DIR "/tests/data/export/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void csvFiles_data();
    void csvFiles();
    void sheetNames_data();
    void sheetNames();
    void workbookReadBack();
};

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
    QCOMPARE(QString::fromUtf8(made), QString::fromUtf8(wanted));
}

void TestExport::sheetNames_data() {
    QTest::addColumn<QStringList>("rooms");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain") << QStringList{"ＬＤＫ", "洋室"}
                           << QStringList{"集計表", "部屋一覧", "1 ＬＤＫ", "2 洋室"};
    QTest::newRow("characters Excel refuses")
        << QStringList{"A[1]:*?/\\"} << QStringList{"集計表", "部屋一覧", "1 A＿1＿＿＿＿＿＿"};
    QTest::newRow("31 characters at most")
        << QStringList{QString(40, u'室')}
        << QStringList{"集計表", "部屋一覧", "1 " + QString(29, u'室')};
    const QString longName = QString(35, u'x');
    QTest::newRow("unique once cut")
        << QStringList{"", "", "", "", "", "", "", "", "", "", longName, "", "", "", "",
                       "", "", "", "", "", "", "", "", "", "", "",       "", "", "", "",
                       "", "", "", "", "", "", "", "", "", "", "",       "", "", "", "",
                       "", "", "", "", "", "", "", "", "", "", "",       "", "", "", ""}
        << QStringList{"集計表", "部屋一覧", "11 " + QString(28, u'x')};
}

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
    QCOMPARE(QSet<QString>(twice.begin(), twice.end()).size(), int(twice.size()));
    for (const QString& n : twice)
        QVERIFY2(n.size() <= 31, qPrintable(n));
}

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
    QVERIFY(reader.waitForFinished(60000));
    if (reader.exitCode() != 0 && reader.readAllStandardError().contains("openpyxl"))
        QSKIP("python3-openpyxl is not installed");
    QCOMPARE(reader.exitCode(), 0);
    const QJsonObject read = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();

    QStringList sheets;
    for (const auto& s : read["sheets"].toArray())
        sheets << s.toString();
    QCOMPARE(sheets, exporting::sheetNames(p));
    QCOMPARE(sheets.size(), 2 + namedRoomCount(p));

    // Cells by sheet and place.
    QHash<QString, QJsonArray> at;
    for (const auto& c : read["cells"].toArray()) {
        const QJsonArray cell = c.toArray();
        at[QStringLiteral("%1!%2,%3")
               .arg(cell[0].toString())
               .arg(cell[1].toInt())
               .arg(cell[2].toInt())] = cell;
    }
    auto cell = [&](const QString& sheet, int row, int col) {
        return at.value(QStringLiteral("%1!%2,%3").arg(sheet).arg(row).arg(col));
    };
    QCOMPARE(cell("集計表", 2, 2)[3].toString(), p.kouji.toText());

    // The tally sheet: each category of each mode, its names and totals as numbers.
    const TallyMode modes[] = {TallyMode::All, TallyMode::Marked, TallyMode::Unmarked};
    int row = 5, checked = 0;
    for (TallyMode mode : modes) {
        std::array<TallyList, kCategories> lists;
        zaisyukei(p, mode, lists);
        for (int cat = 0; cat < kCategories; ++cat) {
            QVERIFY(cell("集計表", row, 1)[3].toString().startsWith(QStringLiteral("【")));
            QVERIFY(cell("集計表", row, 1)[6].toBool()); // bold heading
            row += 2;
            for (int i = 0; i < tallyCount(lists[cat]); ++i, ++row, ++checked) {
                QCOMPARE(cell("集計表", row, 2)[3].toString(), lists[cat][i].name);
                const QJsonArray q = cell("集計表", row, 3);
                QCOMPARE(q[4].toString(), QStringLiteral("float"));
                QCOMPARE(q[5].toString(), QStringLiteral("#,##0.00"));
                QCOMPARE(numbers::format(q[3].toDouble()), numbers::format(lists[cat][i].quantity));
            }
            ++row;
        }
    }
    QVERIFY(checked > 20);

    // The room list and each room's sheet: its main quantities as numbers.
    int listRow = 6;
    for (int r = 0; r < kRooms; ++r) {
        if (p.situmei[r].isEmpty())
            continue;
        QCOMPARE(cell("部屋一覧", listRow, 1)[3].toInt(), r + 1);
        QCOMPARE(cell("部屋一覧", listRow, 2)[3].toString(), p.situmei[r]);
        QCOMPARE(cell("部屋一覧", listRow, 5)[3].toDouble(),
                 numbers::value(p.rooms[r].suuryou[mainQuantity(0)]));
        ++listRow;
    }
    bool found = false;
    for (const auto& c : read["cells"].toArray()) {
        const QJsonArray a = c.toArray();
        if (a[0].toString() == QStringLiteral("1 ＬＤＫ") &&
            a[3].toString() == QStringLiteral("主体面積") && a[2].toInt() == 1) {
            const QJsonArray floor = cell("1 ＬＤＫ", a[1].toInt(), 2);
            QCOMPARE(floor[3].toDouble(), numbers::value(p.rooms[0].suuryou[mainQuantity(0)]));
            found = true;
        }
    }
    QVERIFY(found);
}

QTEST_GUILESS_MAIN(TestExport)
#include "test_export.moc"
