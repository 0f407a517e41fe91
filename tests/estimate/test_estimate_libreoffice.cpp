// Guards the priced bill in a spreadsheet that is not ours: LibreOffice,
// made to recalculate every formula on load, comes to the program's own
// amounts, subtotals, tax and totals for the sample and for the rounding
// edges under each rule; printed to PDF the bill takes its pages with the head
// row on each and the 総合計 on its last.
#include "estimate/estimate_workbook.h"
#include "estimate_fixtures.h"
#include "reports/export.h"
#include "reports/run_tool.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace money;

namespace {

// The first sheet of each workbook as openpyxl reads it: per cell the formula
// (or value) and the value stored with it.
QList<QHash<QPair<int, int>, QJsonArray>> readFirstSheets(const QStringList& books) {
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(NORDA_SOURCE_DIR "/tests/estimate/read_estimate.py")} +
                     books);
    reader.waitForFinished(120000);
    QList<QHash<QPair<int, int>, QJsonArray>> out;
    for (const QJsonValue& book : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
        QHash<QPair<int, int>, QJsonArray> cells;
        for (const QJsonValue& c : book[QStringLiteral("cells")].toArray())
            cells.insert({c[0].toInt(), c[1].toInt()}, c.toArray());
        out << cells;
    }
    return out;
}

} // namespace

class TestEstimateLibreOffice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void recalculatesToOurFigures();
    void printsTheBill();

private:
    // Converts the files with LibreOffice into `outDir`; false when it failed.
    bool convert(const QStringList& files, const QString& format, const QString& outDir);

    QString m_soffice;
    QTemporaryDir m_home; // LibreOffice's profile and HOME, never the user's
};

void TestEstimateLibreOffice::initTestCase() {
    m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (m_soffice.isEmpty())
        QSKIP("LibreOffice (libreoffice-calc-nogui) is not installed");
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        QSKIP("no /usr/bin/python3 to read the workbooks with");
    QVERIFY(m_home.isValid());
    // Recalculate every formula on load, whoever wrote the file: without this
    // LibreOffice shows the values stored with the formulas, ours.
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("profile/user"))));
    QFile settings(m_home.filePath(QStringLiteral("profile/user/registrymodifications.xcu")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(
        R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)");
}

bool TestEstimateLibreOffice::convert(const QStringList& files, const QString& format,
                                      const QString& outDir) {
    QProcess soffice;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home.path());
    soffice.setProcessEnvironment(env);
    soffice.start(m_soffice,
                  QStringList{QStringLiteral("-env:UserInstallation=file://") +
                                  m_home.filePath(QStringLiteral("profile")),
                              QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                              QStringLiteral("--outdir"), outDir} +
                      files);
    if (!soffice.waitForFinished(600000))
        return false;
    for (const QString& f : files)
        if (!QFile::exists(QDir(outDir).filePath(QFileInfo(f).completeBaseName() + u'.' + format)))
            return false;
    return true;
}

void TestEstimateLibreOffice::recalculatesToOurFigures() {
    QTemporaryDir dir;
    QStringList books;
    for (Rounding r : {Rounding::Down, Rounding::HalfUp, Rounding::Up}) {
        const JobContents sample = makeSampleProject();
        PriceList prices = samplePrices();
        prices.rounding = r;
        books << dir.filePath(QStringLiteral("sample%1.xlsx").arg(int(r)));
        QCOMPARE(exporting::writeEstimateWorkbook(
                     sample, buildEstimate(sample, TallyMode::All, prices), books.back()),
                 FileStatus::Ok);
        const JobContents edges = edgeProject(&prices, r);
        books << dir.filePath(QStringLiteral("edges%1.xlsx").arg(int(r)));
        QCOMPARE(exporting::writeEstimateWorkbook(
                     edges, buildEstimate(edges, TallyMode::All, prices), books.back()),
                 FileStatus::Ok);
    }
    // A formula stored with a wrong value: proof that LibreOffice recalculated.
    exporting::FrontSheet canary;
    canary.name = QStringLiteral("canary");
    canary.rows = {{exporting::SheetCell::formulaCell(QStringLiteral("=2+3"), 0)}};
    books << dir.filePath(QStringLiteral("canary.xlsx"));
    QCOMPARE(exporting::writeWorkbook(JobContents{}, books.back(), {TallyMode::All}, {canary}),
             FileStatus::Ok);

    const QString out = dir.filePath(QStringLiteral("recalculated"));
    QVERIFY(QDir().mkpath(out));
    QVERIFY(convert(books, QStringLiteral("xlsx"), out));
    QStringList recalculatedBooks;
    for (const QString& b : books)
        recalculatedBooks << QDir(out).filePath(QFileInfo(b).fileName());
    const auto ours = readFirstSheets(books);
    const auto theirs = readFirstSheets(recalculatedBooks);
    QCOMPARE(ours.size(), books.size());
    QCOMPARE(theirs.size(), books.size());
    QCOMPARE(theirs.back().value({1, 1}).at(3).toDouble(), 5.0);

    for (int k = 0; k + 1 < books.size(); ++k) {
        int formulas = 0;
        QList<QPair<int, int>> places = ours[k].keys();
        std::sort(places.begin(), places.end()); // the first wrong row is reported
        for (const QPair<int, int>& place : places) {
            const auto c = ours[k].constFind(place);
            const QString written = c.value().at(2).toString();
            if (!written.startsWith(u'='))
                continue;
            ++formulas;
            const QJsonArray recalculated = theirs[k].value(c.key());
            const QByteArray where =
                QStringLiteral("%1 row %2 %3 (%4)")
                    .arg(QFileInfo(books[k]).fileName())
                    .arg(c.key().first)
                    .arg(ours[k].value({c.key().first, 2}).at(2).toString(), written)
                    .toUtf8();
            QVERIFY2(recalculated.at(2).toString().startsWith(u'='), where);
            QVERIFY2(recalculated.at(3).toDouble() == c.value().at(3).toDouble(),
                     where + " LibreOffice " +
                         QByteArray::number(recalculated.at(3).toDouble(), 'f', 4) + " ours " +
                         QByteArray::number(c.value().at(3).toDouble(), 'f', 4));
        }
        // Every priced line, its subtotal, 合計, 消費税 and 総合計.
        QVERIFY2(formulas >= (books[k].contains(QStringLiteral("sample")) ? 30 + 6 + 3 : 16 + 4),
                 qPrintable(QString::number(formulas)));
    }
}

void TestEstimateLibreOffice::printsTheBill() {
    PriceList prices;
    const JobContents p = manyNames(&prices);
    const Estimate e = buildEstimate(p, TallyMode::All, prices);
    QCOMPARE(e.groups.size(), 2);
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("bill.xlsx"));
    QCOMPARE(exporting::writeEstimateWorkbook(p, e, book), FileStatus::Ok);
    QVERIFY(convert({book}, QStringLiteral("pdf"), dir.path()));
    const QString pdf = dir.filePath(QStringLiteral("bill.pdf"));
    const int total = pdfPages(pdf);
    QVERIFY(total > 0);

    // The bill's pages are the first ones, named 見積内訳書 in their header.
    QList<int> billPages;
    for (int page = 1; page <= total; ++page)
        if (pdfPageText(pdf, page).section(u'\n', 0, 2).contains(QStringLiteral("見積内訳書")))
            billPages << page;
    qInfo("%d pages in all, the bill %d", total, int(billPages.size()));
    // 120 names, two headings, two subtotals and the totals: 130 rows of about
    // 50 a page.
    QVERIFY2(billPages.size() >= 2 && billPages.size() <= 4,
             qPrintable(QString::number(billPages.size())));
    for (int k = 0; k < billPages.size(); ++k) {
        QCOMPARE(billPages[k], k + 1);
        const QString text = pdfPageText(pdf, billPages[k]);
        for (const char* head : {"区分", "名称", "数量", "単位", "単価", "金額", "備考"})
            QVERIFY2(text.contains(QString::fromUtf8(head)), head);
        QVERIFY(text.contains(QStringLiteral("%1 / %2 ページ").arg(k + 1).arg(total)));
    }
    const QString last = pdfPageText(pdf, billPages.back());
    const auto grand = QRegularExpression(QStringLiteral("総合計\\s+([0-9,]+)")).match(last);
    QVERIFY2(grand.hasMatch(), qPrintable(last));
    QCOMPARE(grand.captured(1), formatYen(e.grandTotal));
    QVERIFY(last.contains(QStringLiteral("単価未設定 %1 件").arg(e.unpriced)));
    QVERIFY(pdfPageText(pdf, 1).contains(p.kouji.toText()));
}

QTEST_GUILESS_MAIN(TestEstimateLibreOffice)
#include "test_estimate_libreoffice.moc"
