// Guards the PDF path end to end: every named room on a page of its own, in
// order, with its texts readable (fonts embedded) by another program.
#include "reports/data_sheet.h"
#include "reports/pdf_output.h"
#include "reports/print_sink.h"
#include "reports/tally.h"
#include "reports/tally_sheet.h"
#include "run_tool.h"
#include "sample_project.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestPdfOutput : public QObject {
    Q_OBJECT
private slots:
    void dataSheetsOfTheSample();
    void tallySheets();
    void unwritablePath();
    void pagesAsDrawnTextByText_data();
    void pagesAsDrawnTextByText();
    void chosenPdfNames_data();
    void chosenPdfNames();
};

namespace {
// The painter surface as it drew before it kept its font: the font set and
// measured again for every text.
class TextByTextSurface : public DrawingSurface {
public:
    TextByTextSurface(QPainter& painter, double scale, double, int fontPixels)
        : m_painter(painter), m_scale(scale) {
        m_font = QFont(QStringLiteral("ＭＳ ゴシック"));
        m_font.setStyleHint(QFont::TypeWriter);
        m_font.setFixedPitch(true);
        m_font.setPixelSize(fontPixels);
        m_painter.setPen(QPen(Qt::black, 0));
    }
    void setX(double t) override { m_x = t; }
    void setY(double t) override { m_y = t; }
    void printText(const QString& text) override {
        m_painter.setFont(m_font);
        const QFontMetricsF metrics(m_font, m_painter.device());
        m_painter.drawText(QPointF(m_x * m_scale, m_y * m_scale + metrics.ascent()), text);
    }
    void line(double x1, double y1, double x2, double y2) override {
        m_painter.drawLine(QPointF(x1 * m_scale, y1 * m_scale),
                           QPointF(x2 * m_scale, y2 * m_scale));
    }

private:
    QPainter& m_painter;
    double m_scale, m_x = 0, m_y = 0;
    QFont m_font;
};

// A sheet drawn on an A4 image at 150 dpi by either surface.
template <typename Surface> QImage page(const std::function<void(DrawingSurface&)>& draw) {
    constexpr double scale = 150.0 / 1440;
    QImage image(int(11906 * scale), int(16838 * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Surface surface(painter, scale, scale, qRound(kSheetTextTwips * scale));
    draw(surface);
    return image;
}
} // namespace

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
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {path})
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+12\\b"))));
    QVERIFY(runTool(QStringLiteral("pdffonts"), {path}).contains(QStringLiteral("IPAGothic")));
    const QString text = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), path, QStringLiteral("-")});
    const QStringList pages = text.split(QChar(u'\f'));
    QVERIFY(pages[0].contains(QStringLiteral("【 ＬＤＫ 】")));
    QVERIFY(pages[0].contains(QStringLiteral("ノルダ町共同住宅・事務所改修工事")));
    QVERIFY(pages[0].contains(QStringLiteral("23.76"))); // floor main quantity
    QVERIFY(pages[8].contains(QStringLiteral("【 ＊事務室 】")));
    QVERIFY(pages[8].contains(QStringLiteral("ステンレス巾木")));
    QVERIFY(pages[11].contains(QStringLiteral("【 ＊倉庫 】")));
    // Drawn from the stored rooms: the working copy and the heading stay as they were.
    QCOMPARE(p.roomBuffer, RoomBuffer());
    QCOMPARE(p.print.printRoomNumber, 0);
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
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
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

// The surface keeps one font for a whole document; the pages must be the ones
// it drew when it set the font for every text, pixel for pixel.
void TestPdfOutput::pagesAsDrawnTextByText_data() {
    QTest::addColumn<bool>("tally");
    QTest::addColumn<int>("which"); // room, or category
    QTest::newRow("data sheet, room 1") << false << 0;
    QTest::newRow("data sheet, the sloped room") << false << 9;
    QTest::newRow("tally sheet, walls") << true << 2;
}

void TestPdfOutput::pagesAsDrawnTextByText() {
    QFETCH(bool, tally);
    QFETCH(int, which);
    ProjectData p;
    p.job = makeSampleProject();
    zaisyukei(p.job, TallyMode::All, p.tally.tallies);
    loadRoomIntoBuffer(p, which);
    p.print.printRoomName = p.job.situmei[which];
    p.print.printRoomNumber = which + 1;
    const auto draw = [&](DrawingSurface& s) {
        if (tally)
            SyukeiHyou(p, which, true, s);
        else
            detahyou(p, s);
    };
    const QImage kept = page<PainterSurface>(draw);
    const QImage textByText = page<TextByTextSurface>(draw);
    QVERIFY(kept == textByText);
    // And something was drawn at all.
    QImage blank(kept.size(), kept.format());
    blank.fill(Qt::white);
    QVERIFY(kept != blank);
}

// A PDF output chosen by the user gets each command's own file beside the
// chosen one, so that printing the tally does not replace the data sheets.
void TestPdfOutput::chosenPdfNames_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("fallback"); // the PDF in place of a printer
    QTest::addColumn<QString>("written");
    QTest::newRow("data sheets") << "/a/見積.pdf"
                                 << "/j/job_データ表.pdf"
                                 << "/a/見積_データ表.pdf";
    QTest::newRow("tally, upper-case suffix") << "/a/x.PDF"
                                              << "/j/ノルダ_集計表.pdf"
                                              << "/a/x_集計表.pdf";
    QTest::newRow("no suffix") << "/a/見積"
                               << "/j/job_データ表.pdf"
                               << "/a/見積_データ表.pdf";
    QTest::newRow("a folder only") << "/a/"
                                   << "/j/job_データ表.pdf"
                                   << "/a/ノルダ_データ表.pdf";
}

void TestPdfOutput::chosenPdfNames() {
    QFETCH(QString, chosen);
    QFETCH(QString, fallback);
    QFETCH(QString, written);
    QCOMPARE(chosenPdfPath(chosen, fallback), written);
}

QTEST_MAIN(TestPdfOutput)
#include "test_pdf_output.moc"
