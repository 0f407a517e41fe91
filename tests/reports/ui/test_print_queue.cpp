// Guards printing to a real printer: the data sheets and tally sheets go
// through Qt's printer to a CUPS queue (cups-pdf) as the program sends them on
// a user's machine, one print job per sheet titled apart from the others
// (「工事名 データ表 部屋3 会議室」), A4, fonts embedded, the figures of
// the core on each page; and a queue that is stopped, refuses jobs or is gone
// gives "印刷できませんでした。", never "印刷が終了しました。".
#include "app/room_helpers.h"
#include "reports/run_tool.h"

#include "project/numbers.h"
#include "reports/pdf_output.h"
#include "reports/tally.h"
#include "sample_project.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

#ifdef NORDA_HAVE_CUPS
#include <cups/cups.h>
#endif

using namespace layout;

namespace {

// The PDFs the queue writes for this test's jobs, once every job is done.
QStringList finishedPdfs(const QString& folder, const QStringList& before, int expected) {
    QStringList made;
    for (int i = 0; i < 300; ++i) {
        const bool pending = !runTool(QStringLiteral("lpstat"),
                                      {QStringLiteral("-W"), QStringLiteral("not-completed"),
                                       QStringLiteral("-o"), QStringLiteral("NordaTestPDF")})
                                  .trimmed()
                                  .isEmpty();
        made.clear();
        const QFileInfoList files = QDir(folder).entryInfoList(
            {QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed);
        for (const QFileInfo& f : files)
            if (!before.contains(f.fileName()))
                made << f.filePath();
        if (!pending && made.size() >= expected)
            break;
        QThread::msleep(100);
    }
    return made;
}

// The titles of the queue's last `count` completed jobs, oldest first, as CUPS
// keeps them; empty where the test is built without CUPS.
QStringList completedTitles(int count) {
    QList<std::pair<int, QString>> titles;
#ifdef NORDA_HAVE_CUPS
    cups_job_t* jobs = nullptr;
    const int n =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "NordaTestPDF", 0, CUPS_WHICHJOBS_COMPLETED);
    for (int i = 0; i < n; ++i)
        titles.append({jobs[i].id, QString::fromUtf8(jobs[i].title)});
    cupsFreeJobs(n, jobs);
#endif
    std::sort(titles.begin(), titles.end());
    QStringList out;
    for (const auto& t : titles.mid(std::max<qsizetype>(0, titles.size() - count)))
        out << t.second;
    return out;
}

QStringList pdfsIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// Page 1 of a PDF in grey at 50 dpi (pdftoppm), as an image.
QImage raster(const QString& pdf) {
    QTemporaryDir dir;
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"),
             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
             QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("page"))});
    const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page*.png")});
    return pages.isEmpty()
               ? QImage()
               : QImage(dir.filePath(pages.first())).convertToFormat(QImage::Format_Grayscale8);
}

// The share of pixels that differ clearly between two pages of one size.
double difference(const QImage& a, const QImage& b) {
    if (a.isNull() || a.size() != b.size())
        return 1;
    qint64 differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* ra = a.constScanLine(y);
        const uchar* rb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            differ += std::abs(int(ra[x]) - int(rb[x])) > 96 ? 1 : 0;
    }
    return double(differ) / (qint64(a.width()) * a.height());
}

// The job number cups-pdf puts into a file's name ("…-job_12.pdf").
int jobNumber(const QString& path) {
    const auto m = QRegularExpression(QStringLiteral("job_(\\d+)")).match(path);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

class TestPrintQueue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sheetsThroughTheQueue_data();
    void sheetsThroughTheQueue();
    void queueNotTakingJobs_data();
    void queueNotTakingJobs();

private:
    QString m_out;
};

void TestPrintQueue::initTestCase() {
    if (qEnvironmentVariableIsEmpty("NORDA_PRINT_QUEUE"))
        QSKIP("no CUPS queue to print to (run through CTest as root, which sets one up)");
    m_out = qEnvironmentVariable("NORDA_PRINT_OUT");
    QDir().mkpath(m_out);
}

void TestPrintQueue::sheetsThroughTheQueue_data() {
    QTest::addColumn<QString>("what"); // "rooms" or a tally menu item
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("data sheets of rooms 2 to 4") << "rooms"
                                                 << "2"
                                                 << "4";
    QTest::newRow("tally sheets, all rooms") << "mnuZentai"
                                             << ""
                                             << "";
    QTest::newRow("tally sheets, ＊ rooms") << "mnuBubun1"
                                            << ""
                                            << "";
}

void TestPrintQueue::sheetsThroughTheQueue() {
    QFETCH(QString, what);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QStringList before = pdfsIn(m_out);
    ScreenFixture f; // its prompts print through Qt to the queue (realPrinter)
    JobContents sample = makeSampleProject();
    f.enterMainSheet();
    const QString job = f.path(QStringLiteral("job.nrd"));
    QCOMPARE(kakidasi(sample, job), FileStatus::Ok);
    f.prompts.openNames << job;
    f.find<QAction>(QStringLiteral("mnuOpen"))->trigger();
    f.prompts.realPrinter = true;
    int sheets = 0;
    if (what == "rooms") {
        f.find<QAction>(QStringLiteral("mnuDeta"))->trigger();
        f.findIn<QLineEdit>("frmInsatu", "txtHajime")->setText(first);
        f.findIn<QLineEdit>("frmInsatu", "txtOwari")->setText(last);
        QTest::mouseClick(f.findIn<QPushButton>("frmInsatu", "cmdInsatu"), Qt::LeftButton);
        QCOMPARE(f.findIn<QLabel>("frmInsatu", "labkanr")->text(),
                 QStringLiteral("印刷が終了しました。"));
        sheets = last.toInt() - first.toInt() + 1;
    } else {
        f.find<QAction>(what)->trigger();
        QTest::mouseClick(f.findIn<QPushButton>("frmGoukei", "cmdInsatu"), Qt::LeftButton);
        QTest::mouseClick(f.findIn<QCheckBox>("frmSyukei", "chkZen"), Qt::LeftButton);
        QTest::mouseClick(f.findIn<QPushButton>("frmSyukei", "cmdPrin"), Qt::LeftButton);
        sheets = kCategories;
    }
    for (const auto& m : f.prompts.shown)
        QVERIFY2(m.text != QStringLiteral("印刷できませんでした。"), "the queue refused a job");

    QStringList pdfs = finishedPdfs(m_out, before, sheets);
    QCOMPARE(pdfs.size(), sheets); // one print job per sheet
    // Each job titled so that the queue tells them apart.
    QStringList titles;
    if (what == "rooms")
        for (int r = first.toInt(); r <= last.toInt(); ++r)
            titles << dataSheetDocName(f.project.job, r, f.project.job.situmei[r - 1]);
    else
        for (int cat = 0; cat < kCategories; ++cat)
            titles << tallySheetDocName(f.project.job, cat);
#ifdef NORDA_HAVE_CUPS
    QCOMPARE(completedTitles(sheets), titles);
#endif
    QCOMPARE(QSet<QString>(titles.begin(), titles.end()).size(), sheets);
    std::sort(pdfs.begin(), pdfs.end(),
              [](const QString& a, const QString& b) { return jobNumber(a) < jobNumber(b); });
    // What each sheet should look like: the same drawing straight to a PDF.
    QTemporaryDir dir;
    const QString reference = dir.filePath(QStringLiteral("reference.pdf"));
    if (what == "rooms") {
        QList<int> rooms;
        for (int r = first.toInt() - 1; r < last.toInt(); ++r)
            rooms << r;
        QVERIFY(writeDataSheetsPdf(f.project, rooms, reference));
    } else {
        QVERIFY(writeTallySheetsPdf(f.project, {0, 1, 2, 3, 4, 5}, false, reference));
    }
    QList<QImage> referencePages;
    for (int i = 0; i < pdfs.size(); ++i) {
        const QString onePage = dir.filePath(QStringLiteral("ref-%1.pdf").arg(i));
        runTool(QStringLiteral("pdfseparate"),
                {QStringLiteral("-f"), QString::number(i + 1), QStringLiteral("-l"),
                 QString::number(i + 1), reference, onePage});
        referencePages << raster(onePage);
    }
    for (int i = 0; i < pdfs.size(); ++i) {
        const QString info = runTool(QStringLiteral("pdfinfo"), {pdfs[i]});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))),
                 qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        // Fonts embedded: every font pdffonts lists says "yes" under emb.
        const QStringList fonts =
            runTool(QStringLiteral("pdffonts"), {pdfs[i]}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts)
            QVERIFY2(font.contains(QRegularExpression(
                         QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+"))),
                     qPrintable(font));
        // The page as printed is the sheet as drawn: the same texts and figures
        // in the same places, closer to its own sheet than to any other.
        const QImage printed = raster(pdfs[i]);
        int closest = -1;
        double closestDifference = 1;
        for (int k = 0; k < pdfs.size(); ++k) {
            const double d = difference(printed, referencePages[k]);
            if (d < closestDifference) {
                closestDifference = d;
                closest = k;
            }
        }
        QVERIFY2(closest == i && closestDifference < 0.005,
                 qPrintable(QStringLiteral("sheet %1 is closest to %2 (%3 % differ)")
                                .arg(i + 1)
                                .arg(closest + 1)
                                .arg(closestDifference * 100)));
        QFile::remove(pdfs[i]);
    }
}

void TestPrintQueue::queueNotTakingJobs_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("stopped") << "cupsdisable";
    QTest::newRow("refusing jobs") << "cupsreject";
    QTest::newRow("removed meanwhile") << "lpadmin-x";
}

void TestPrintQueue::queueNotTakingJobs() {
    QFETCH(QString, command);
    ScreenFixture f;
    f.enterMainSheet();
    const QString job = f.path(QStringLiteral("job.nrd"));
    QCOMPARE(kakidasi(makeSampleProject(), job), FileStatus::Ok);
    f.prompts.openNames << job;
    f.find<QAction>(QStringLiteral("mnuOpen"))->trigger();
    f.prompts.realPrinter = true;
    f.find<QAction>(QStringLiteral("mnuDeta"))
        ->trigger(); // the dialog is open: then the queue changes
    if (command == "lpadmin-x")
        runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("NordaTestPDF")});
    else
        runTool(command, {QStringLiteral("NordaTestPDF")});
    f.findIn<QLineEdit>("frmInsatu", "txtHajime")->setText(QStringLiteral("1"));
    f.findIn<QLineEdit>("frmInsatu", "txtOwari")->setText(QStringLiteral("2"));
    QTest::mouseClick(f.findIn<QPushButton>("frmInsatu", "cmdInsatu"), Qt::LeftButton);
    // Back as it was for the next row.
    runTool(QStringLiteral("cupsenable"), {QStringLiteral("NordaTestPDF")});
    runTool(QStringLiteral("cupsaccept"), {QStringLiteral("NordaTestPDF")});
    if (command == "lpadmin-x")
        runTool(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), QStringLiteral("NordaTestPDF"), QStringLiteral("-E"),
                 QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                 QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")});
    QCOMPARE(f.prompts.lastText(), QStringLiteral("印刷できませんでした。"));
    QCOMPARE(f.prompts.lastCaption(), QStringLiteral("ノルダ"));
    QCOMPARE(f.findIn<QLabel>("frmInsatu", "labkanr")->text(), QString());
}

QTEST_MAIN(TestPrintQueue)
#include "test_print_queue.moc"
