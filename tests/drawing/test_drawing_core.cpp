// Guards what is taken off a drawing: a wrong scale, area or rounding goes
// straight into the bill, and a companion file that does not read back what was
// written loses the estimator's record of where each figure came from.
#include "drawing/companion.h"
#include "drawing/measure.h"
#include "project/project_data.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace drawing;

// Qt Test runs each private slot as one test; a slot ending in _data only builds a table of rows,
// and the slot of the same name without that suffix runs once per row, reading the columns with
// QFETCH.
class TestDrawingCore : public QObject {
    Q_OBJECT
private slots:
    void scaleFromPaper_data();
    void scaleFromPaper();
    void calibration_data();
    void calibration();
    void polygonOfAnLShapedRoom();
    void shiftKeepsLinesStraight();
    void lengthsAsTyped_data();
    void lengthsAsTyped();
    void paperNames_data();
    void paperNames();
    void companionRoundTrips();
    void drawingPathFollowsTheJobFolder();
    void damagedCompanionRefused_data();
    void damagedCompanionRefused();
    void nothingWrittenForAProjectNeverMeasured();
    void staleWhenTheFieldChanged();
};

void TestDrawingCore::scaleFromPaper_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("pointsOnPaper");
    QTest::addColumn<double>("mm");
    // 3,600 mm at 1/100 is 36 mm of paper = 102.047 pt.
    QTest::newRow("1/100") << 100.0 << 36.0 * 72 / 25.4 << 3600.0;
    // 90 mm of paper at 1/50 is 4,500 mm; each points value is millimetres of paper times 72/25.4,
    // a point being 1/72 inch.
    QTest::newRow("1/50") << 50.0 << 90.0 * 72 / 25.4 << 4500.0;
    // 72 pt is one inch, 25.4 mm of paper: times 500 gives 12,700 mm here, and times 75 gives
    // 1,905 mm in the next row.
    QTest::newRow("1/500") << 500.0 << 72.0 << 12700.0;
    QTest::newRow("free 1/75") << 75.0 << 72.0 << 1905.0;
    // A ratio of zero or below must give an unset scale whose mmPerUnit is 0, so the product
    // checked in scaleFromPaper is 0 as well.
    QTest::newRow("unset 0") << 0.0 << 72.0 << 0.0;
    QTest::newRow("unset negative") << -100.0 << 72.0 << 0.0;
}

void TestDrawingCore::scaleFromPaper() {
    QFETCH(double, ratio);
    QFETCH(double, pointsOnPaper);
    QFETCH(double, mm);
    const Scale s = scaleFromRatio(ratio);
    // isSet must hold exactly when a positive length is expected, which ties it to the rows whose
    // ratio is above zero.
    QCOMPARE(s.isSet(), mm > 0);
    // The tolerance is relative, 1e-9 of the expected millimetres, with a floor of 1e-9 so the 0
    // mm rows still get a small absolute bound rather than a zero one.
    QVERIFY(std::abs(pointsOnPaper * s.mmPerUnit - mm) < 1e-9 * std::max(1.0, mm));
}

void TestDrawingCore::calibration_data() {
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("mmPerUnit");
    // 100 units between the points for 3,600 mm gives 36 mm per unit; the slanted row is 50 units
    // long (30, 40, 50) for 500 mm, so 10.
    QTest::newRow("horizontal") << QPointF(10, 10) << QPointF(110, 10) << 3600.0 << 36.0;
    QTest::newRow("slanted 3-4-5") << QPointF(0, 0) << QPointF(30, 40) << 500.0 << 10.0;
    // Coincident points leave no distance to divide by, and a length that is zero, negative or
    // infinite is refused too; each of these rows expects an unset scale with mmPerUnit exactly 0.
    QTest::newRow("same point") << QPointF(5, 5) << QPointF(5, 5) << 1000.0 << 0.0;
    QTest::newRow("zero length") << QPointF(0, 0) << QPointF(10, 0) << 0.0 << 0.0;
    QTest::newRow("negative length") << QPointF(0, 0) << QPointF(10, 0) << -50.0 << 0.0;
    QTest::newRow("infinite length") << QPointF(0, 0) << QPointF(10, 0) << qInf() << 0.0;
}

void TestDrawingCore::calibration() {
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(double, length);
    QFETCH(double, mmPerUnit);
    const Scale s = scaleFromCalibration(a, b, length);
    QCOMPARE(s.isSet(), mmPerUnit > 0);
    QCOMPARE(s.mmPerUnit, mmPerUnit);
    // The calibrated flag must follow isSet, so a refused calibration is never marked as
    // calibrated.
    QCOMPARE(s.calibrated, s.isSet());
}

void TestDrawingCore::polygonOfAnLShapedRoom() {
    // 6,000 x 5,400 less a 3,000 x 3,000 corner, in both turning directions.
    QList<QPointF> l{{0, 0}, {6000, 0}, {6000, 2400}, {3000, 2400}, {3000, 5400}, {0, 5400}};
    // Sides 6,000 + 2,400 + 3,000 + 3,000 + 3,000 + 5,400 = 22,800 mm; area 32.4e6 less 9e6 mm² =
    // 23.4e6 mm².
    QCOMPARE(polygonArea(l), 23.4e6);
    QCOMPARE(polygonPerimeter(l), 22800.0);
    // Reversed, the corners turn the other way round; the same unsigned area must come back, so
    // the result does not depend on the direction the corners are clicked in.
    std::reverse(l.begin(), l.end());
    QCOMPARE(polygonArea(l), 23.4e6);
    QCOMPARE(polygonPerimeter(l), 22800.0);
    // After the reverse the list starts at (0, 5400) and ends at (0, 0), so the side left out is
    // the 5,400 mm one.
    QCOMPARE(polylineLength(l), 22800.0 - 5400.0); // open: without the closing side
    // Two points enclose nothing, so the area is 0.
    QCOMPARE(polygonArea(l.mid(0, 2)), 0.0);
}

void TestDrawingCore::shiftKeepsLinesStraight() {
    // The second point snaps onto the horizontal or the vertical through the first, whichever way
    // it moved further: (-90, 40) from (10, 10) moved 100 in x and 30 in y, so y stays 10.
    QCOMPARE(constrained({0, 0}, {100, 3}), QPointF(100, 0));
    QCOMPARE(constrained({0, 0}, {-3, 100}), QPointF(0, 100));
    QCOMPARE(constrained({10, 10}, {-90, 40}), QPointF(-90, 10));
}

void TestDrawingCore::lengthsAsTyped_data() {
    QTest::addColumn<double>("mm");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    // lengthText takes millimetres and rounds to a whole millimetre before formatting, metres with
    // three decimals and millimetres with none: 3,599.6 becomes 3.600 or 3600, and 4,500.4 becomes
    // 4.500.
    QTest::newRow("m") << 3600.0 << int(Unit::Metre) << "3.600";
    QTest::newRow("m rounded to the mm") << 3599.6 << int(Unit::Metre) << "3.600";
    QTest::newRow("m below half a mm") << 4500.4 << int(Unit::Metre) << "4.500";
    QTest::newRow("mm") << 3599.6 << int(Unit::Millimetre) << "3600";
    // 123,456.7 mm rounds to 123,457 mm, shown as 123.457 with no thousands separator.
    QTest::newRow("long") << 123456.7 << int(Unit::Metre) << "123.457";
}

void TestDrawingCore::lengthsAsTyped() {
    QFETCH(double, mm);
    QFETCH(int, unit);
    QFETCH(QString, text);
    QCOMPARE(lengthText(mm, Unit(unit)), text);
    // Checked in every row, whatever the row: 23.4e6 mm² is 23.40 m², areas taking two decimals.
    QCOMPARE(areaText(23.4e6, Unit::Metre), QStringLiteral("23.40"));
}

void TestDrawingCore::paperNames_data() {
    QTest::addColumn<QSizeF>("points");
    QTest::addColumn<QString>("caption");
    // 1,191 × 842 pt is about 420.2 × 297.0 mm, so A3 has to be recognised within the rounding of
    // the point size, not only on exact millimetres; the A4 row, taller than wide, gets 縦 where
    // these wider rows get 横.
    QTest::newRow("A3 landscape, rounded box") << QSizeF(1191, 842) << "A3 横 420×297 mm";
    QTest::newRow("A1 landscape") << QSizeF(2384, 1684) << "A1 横 841×594 mm";
    QTest::newRow("A4 portrait") << QSizeF(595, 842) << "A4 縦 210×297 mm";
    // 720 × 360 pt is exactly 254 × 127 mm and matches no A size, so only the millimetres are
    // shown.
    QTest::newRow("odd size") << QSizeF(720, 360) << "254×127 mm";
}

void TestDrawingCore::paperNames() {
    QFETCH(QSizeF, points);
    QFETCH(QString, caption);
    QCOMPARE(paperCaption(points), caption);
}

namespace {
// The long fractions, the calibrated scale from a (0.1, 0.3) unit segment, the negative coordinate
// and the negative target value must all come back bit for bit in companionRoundTrips, which
// checks that precision and signs survive the file.
Companion sampleCompanion(const QString& drawingPath) {
    Companion c;
    c.drawingPath = drawingPath;
    c.page = 1;
    c.unit = Unit::Millimetre;
    c.scales.insert(0, scaleFromRatio(100));
    c.scales.insert(1, scaleFromCalibration({0, 0}, {0.1, 0.3}, 1234.5));
    // Targets are given as room, box and value, in the order of the room, box and value keys of
    // the JSON in damagedCompanionRefused.
    c.measurements << Measurement{Tool::Rect,
                                  0,
                                  {{113.385826771653, 113.4}, {215.43, 241.0}},
                                  scaleFromRatio(100),
                                  {{2, 0, 3.6}, {2, 1, 4.5}}};
    // Room 59 and box 48 read back here, while room 60 and box 56 are refused in
    // damagedCompanionRefused.
    c.measurements << Measurement{
        Tool::Area, 1, {{1, 2}, {3, 4}, {5, -6.25}}, c.scales.value(1), {{59, 48, -23.4}}};
    return c;
}
} // namespace

void TestDrawingCore::companionRoundTrips() {
    QTemporaryDir dir;
    const QString job = dir.filePath(QStringLiteral("本社ビル.nrd"));
    // The companion sits beside the job file, with .nrdm in place of .nrd, whatever characters the
    // name holds.
    QCOMPARE(companionPath(job), dir.filePath(QStringLiteral("本社ビル.nrdm")));
    const Companion written = sampleCompanion(dir.filePath(QStringLiteral("図面/平面図.pdf")));
    QString error;
    // QVERIFY2 prints the error text that writeCompanion fills in if the write fails.
    QVERIFY2(writeCompanion(job, written, &error), qPrintable(error));
    Companion read;
    QCOMPARE(readCompanion(job, read, &error), ReadStatus::Ok);
    QCOMPARE(read, written); // doubles exactly, the calibrated scale included
    // The path on disk is relative to the job file.
    QFile f(companionPath(job));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // drawingPath was written as an absolute path inside the temporary folder, so finding only the
    // relative form shows the writer strips the job folder.
    QVERIFY(f.readAll().contains("\"drawing\": \"図面/平面図.pdf\""));
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    Companion none;
    // A job without a companion reads as Missing, not Damaged, and the error argument may be left
    // out.
    QCOMPARE(readCompanion(dir.filePath(QStringLiteral("other.nrd")), none), ReadStatus::Missing);
}

void TestDrawingCore::drawingPathFollowsTheJobFolder() {
    // A job folder copied elsewhere with its drawings still finds them.
    QTemporaryDir a, b;
    // The dwg folder exists only under a; b gets just the .nrdm, so reading resolves the stored
    // relative path without the drawing being there.
    QDir(a.path()).mkpath(QStringLiteral("dwg"));
    QVERIFY(writeCompanion(a.filePath(QStringLiteral("j.nrd")),
                           sampleCompanion(a.filePath(QStringLiteral("dwg/p.pdf")))));
    QVERIFY(
        QFile::copy(a.filePath(QStringLiteral("j.nrdm")), b.filePath(QStringLiteral("j.nrdm"))));
    Companion read;
    QCOMPARE(readCompanion(b.filePath(QStringLiteral("j.nrd")), read), ReadStatus::Ok);
    // The path comes back joined to b's folder, not to a's where it was written.
    QCOMPARE(read.drawingPath, QDir(b.path()).filePath(QStringLiteral("dwg/p.pdf")));
}

void TestDrawingCore::damagedCompanionRefused_data() {
    QTest::addColumn<QByteArray>("text");
    // A companion that reads well; each row below alters one piece of it with replace, so each row
    // breaks one rule alone.
    const QByteArray good = R"({"format":1,"drawing":"p.pdf","page":0,"unit":"m","scales":[],
        "measurements":[{"tool":"length","page":0,"points":[[0,0],[1,1]],
        "scale":{"mmPerUnit":35.2,"ratio":100,"calibrated":false},
        "targets":[{"room":0,"box":0,"value":3.6}]}]})";
    QTest::newRow("not JSON") << QByteArray("3.6,4.5\r\n");
    QTest::newRow("another format") << QByteArray(good).replace("\"format\":1", "\"format\":7");
    QTest::newRow("unknown tool") << QByteArray(good).replace("\"length\"", "\"volume\"");
    QTest::newRow("point not a number") << QByteArray(good).replace("[1,1]", "[1,\"x\"]");
    QTest::newRow("point missing") << QByteArray(good).replace("[1,1]", "[1]");
    QTest::newRow("room out of range") << QByteArray(good).replace("\"room\":0", "\"room\":60");
    QTest::newRow("box out of range") << QByteArray(good).replace("\"box\":0", "\"box\":56");
    // Only mmPerUnit holds 35.2, so this sets the measurement's scale to 0, which is unset.
    QTest::newRow("scale zero") << QByteArray(good).replace("35.2", "0");
    QTest::newRow("unknown unit") << QByteArray(good).replace("\"m\"", "\"ft\"");
    // 1e999 lies beyond the range of a double; the row expects the file to be refused.
    QTest::newRow("huge number") << QByteArray(good).replace("3.6", "1e999");
}

void TestDrawingCore::damagedCompanionRefused() {
    QFETCH(QByteArray, text);
    QTemporaryDir dir;
    const QString job = dir.filePath(QStringLiteral("j.nrd"));
    QFile f(companionPath(job));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    // The companion is filled in beforehand, so any field written before the failure would show in
    // the comparison below.
    Companion c = sampleCompanion(QStringLiteral("/x.pdf"));
    const Companion before = c;
    QString error;
    QCOMPARE(readCompanion(job, c, &error), ReadStatus::Damaged);
    // The error must name the file, here j.nrdm.
    QVERIFY(error.contains(QStringLiteral("j.nrdm")));
    QCOMPARE(c, before); // nothing half-read
}

void TestDrawingCore::nothingWrittenForAProjectNeverMeasured() {
    // A companion file left by an earlier session is not overwritten by a save
    // of a project whose drawing was never opened.
    QTemporaryDir dir;
    const QString job = dir.filePath(QStringLiteral("j.nrd"));
    QVERIFY(writeCompanion(job, sampleCompanion(dir.filePath(QStringLiteral("p.pdf")))));
    ProjectData p;
    // p has no open companion, so the save succeeds without writing, and the two measurements
    // written above are still read back.
    QVERIFY(saveCompanion(job, p));
    Companion read;
    QCOMPARE(readCompanion(job, read), ReadStatus::Ok);
    QCOMPARE(read.measurements.size(), 2);
    // Once measured, the save writes, also to a new place (Save As).
    OpenCompanion& open = openCompanion(&p);
    open.data.drawingPath = dir.filePath(QStringLiteral("p.pdf"));
    open.loaded = true;
    const QString other = dir.filePath(QStringLiteral("k.nrd"));
    // Saving to k.nrd writes that open companion, which has no measurements, and records k.nrd as
    // its job path.
    QVERIFY(saveCompanion(other, p));
    QCOMPARE(readCompanion(other, read), ReadStatus::Ok);
    QCOMPARE(read.measurements.size(), 0);
    QCOMPARE(open.jobPath, other);
    // forgetCompanion takes the same address that openCompanion took, and it is called while p
    // still exists.
    forgetCompanion(&p);
}

void TestDrawingCore::staleWhenTheFieldChanged() {
    ProjectData p;
    // With room 2 current, the targets for room 2 are checked against roomBuffer, which is the
    // only place those values are set here.
    p.currentRoom = 2;
    p.roomBuffer.sunpou[0] = QStringLiteral("3.600");
    p.roomBuffer.sunpou[1] = QStringLiteral("4.50"); // as the sheet stores it after the next Enter
    p.job.rooms[7].sunpou[5] = CellValue(QStringLiteral("2.4"));
    Measurement rect{
        Tool::Rect, 0, {{0, 0}, {1, 1}}, scaleFromRatio(100), {{2, 0, 3.6}, {2, 1, 4.5}}};
    // Values are compared as numbers: 3.600 matches 3.6 and 4.50 matches 4.5.
    QVERIFY(!isStale(rect, p));
    p.roomBuffer.sunpou[1] = QStringLiteral("4.6");
    // 4.6 no longer matches the 4.5 that the measurement typed.
    QVERIFY(isStale(rect, p));
    // The lower ceiling height box shows sunpou 5 of a stored room.
    Measurement lower{Tool::Length, 0, {{0, 0}, {1, 1}}, scaleFromRatio(100), {{7, 55, 2.4}}};
    // Room 7 is not current, so box 55 is checked against job.rooms[7], which matches the 2.4
    // target.
    QVERIFY(!isStale(lower, p));
    p.job.rooms[7].sunpou[5] = CellValue(QString());
    // An emptied box counts as changed, not as still matching.
    QVERIFY(isStale(lower, p));
}

// GUI-less main: these tests use no widgets, only a core application.
QTEST_GUILESS_MAIN(TestDrawingCore)
#include "test_drawing_core.moc"
