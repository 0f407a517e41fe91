// Guards the PDF path end to end: every named room on a page of its own, in
// order, with its texts readable (fonts embedded) by another program.
#include "reports/pdf_output.h"
#include "reports/tally.h"
#include "sample_project.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

class TestPdfOutput : public QObject {
    Q_OBJECT
private slots:
    void dataSheetsOfTheSample();
    void tallySheets();
    void unwritablePath();
};

void TestPdfOutput::dataSheetsOfTheSample() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    ProjectData p;
    p.job = makeSampleProject();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample_データ表.pdf"));
    QList<int> all;
    for (int r = 0; r < layout::kRooms; ++r)
        all << r;
    QVERIFY(writeDataSheetsPdf(p, all, path));
    QVERIFY(run(QStringLiteral("pdfinfo"), {path})
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+12\\b"))));
    QVERIFY(run(QStringLiteral("pdffonts"), {path}).contains(QStringLiteral("IPAGothic")));
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    const QStringList pages = text.split(QChar(u'\f'));
    QVERIFY(pages[0].contains(QStringLiteral("【 ＬＤＫ 】")));
    QVERIFY(pages[0].contains(QStringLiteral("ノルダ町共同住宅・事務所改修工事")));
    QVERIFY(pages[0].contains(QStringLiteral("23.76"))); // floor main quantity
    QVERIFY(pages[8].contains(QStringLiteral("【 ＊事務室 】")));
    QVERIFY(pages[8].contains(QStringLiteral("ステンレス巾木")));
    QVERIFY(pages[11].contains(QStringLiteral("【 ＊倉庫 】")));
    QCOMPARE(p.print.printRoomNumber, 12); // the last room printed
}

void TestPdfOutput::tallySheets() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    ProjectData p;
    p.job = makeSampleProject();
    zaisyukei(p.job, TallyMode::All, p.tally.tallies);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("集計表.pdf"));
    QVERIFY(writeTallySheetsPdf(p, {0, 5}, true, path));
    const QStringList pages =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
            .split(QChar(u'\f'));
    // pdftotext gives ideographic spaces back as plain blanks.
    QVERIFY(pages[0].contains(QStringLiteral("【床")));
    QVERIFY(pages[0].contains(QStringLiteral("フローリング（複合）")));
    QVERIFY(pages[1].contains(QStringLiteral("【回")));
    QVERIFY(pages[1].contains(QStringLiteral("木製回縁")));
}

void TestPdfOutput::unwritablePath() {
    ProjectData p;
    p.job.situmei[0] = QStringLiteral("室");
    QTemporaryDir dir;
    QVERIFY(!writeDataSheetsPdf(p, {0}, dir.filePath(QStringLiteral("missing/x.pdf"))));
    // Nothing to print: no file at all.
    QVERIFY(writeDataSheetsPdf(p, {5}, dir.filePath(QStringLiteral("none.pdf"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("none.pdf"))));
}

QTEST_MAIN(TestPdfOutput)
#include "test_pdf_output.moc"
