// Guards measuring from a drawing into the room sheet: a click that lands a few
// millimetres off, a scale misread, a value typed into the wrong box or not
// entered, or a measurement lost or shown as current after a hand edit goes
// straight into the bill. Driven through the real window with mouse events at
// the corner points of plans Norda draws itself.
#include "app/room_helpers.h"
#include "drawing/ui/drawing_window.h"
#include "drawing/ui/page_view.h"
#include "drawing/ui/tile_renderer.h"
#include "plan_fixtures.h"
#include "project/numbers.h"

#include <QComboBox>
#include <QPushButton>
#include <QWheelEvent>

using namespace drawing;

namespace {

// Finds the drawing window opened from the room sheet by its type and its object name frmZumen
// among the top-level widgets; it returns null when none is open, which
// measurementsSurviveSaveAndReopen relies on.
DrawingWindow* drawingWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<DrawingWindow*>(w); d && d->objectName() == "frmZumen")
            return d;
    return nullptr;
}

// Zooms to `zoom` screen pixels per drawing unit with the point in the middle
// of the view, as the user brings a corner under the pointer, and clicks it.
void clickAt(DrawingWindow* w, QPointF point, Qt::KeyboardModifiers mods = Qt::NoModifier,
             double zoom = 8) {
    PageView* v = w->view();
    const QPoint middle(v->width() / 2, v->height() / 2);
    // The origin is the page point at the view's top left, so setting it to point − middle/zoom
    // puts point exactly on the middle pixel; at zoom 8 in an 800 × 600 view the origin is point −
    // (50, 37.5), and the click hits the corner with no pixel rounding.
    v->setView(zoom, point - QPointF(middle) / zoom);
    QTest::mouseClick(v, Qt::LeftButton, mods, middle);
}

void useTool(DrawingWindow* w, const char* name) {
    auto* b = w->findChild<QPushButton*>(QLatin1String(name));
    // QVERIFY in a helper returns from the helper only: the failure is recorded but the calling
    // test goes on.
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
    // Checked, so the click really switched tools rather than landing on a disabled button.
    QVERIFY(b->isChecked());
}

void chooseRatio(DrawingWindow* w, const QString& ratio) {
    auto* combo = w->findChild<QComboBox*>("drwRatio");
    const int i = combo->findText(ratio);
    // i > 0 also refuses index 0, so the combo's first entry can never be chosen through this
    // helper.
    QVERIFY(i > 0);
    combo->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only for choices made by the user,
    // so the signal is emitted by hand for the window to take up the ratio.
    emit combo->activated(i);
}

// A standalone window on a project of its own (no room sheet to type into).
struct Standalone {
    // Declared before window, so the project is built first and destroyed last; the window is
    // constructed on it.
    ProjectData project;
    DrawingWindow window{project};
    Standalone() {
        window.show();
        // Waiting for exposure gives the view its real size before clickAt reads its width and
        // height.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

// Each test opens its own window or screen fixture, while the plans and the scan written in
// initTestCase are shared by all of them.
class TestDrawingWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lengthsOnThePlans_data();
    void lengthsOnThePlans();
    void shiftKeepsTheLineStraight();
    void calibrationGivesThePapersScale();
    void scanMeasuredAfterCalibration();
    void lShapedRoomAreaAndPerimeter();
    void polylineEndsWithADoubleClick();
    void noScaleNoValue();
    void wheelZoomKeepsThePointUnderThePointer();
    void tilesRenderedInTheBackground();
    void rectangleTypedIntoTheRoomSheet_data();
    void rectangleTypedIntoTheRoomSheet();
    void areaOfferedForACorrectionWithASign();
    void noNumberBoxNothingTyped();
    void measurementsSurviveSaveAndReopen();

private:
    // Holds every fixture file for the whole run.
    QTemporaryDir m_dir;
    fixtures::Plan m_a3, m_a1;
    fixtures::Scan m_scan;
};

void TestDrawingWindow::initTestCase() {
    // The A3 plan is measured at 1/100 and the A1 plan at 1/50 in the tests below, matching the
    // third argument each is written with.
    m_a3 = fixtures::writePlan(m_dir.filePath("plan_a3.pdf"), QPageSize::A3, 100, false);
    m_a1 = fixtures::writePlan(m_dir.filePath("plan_a1.pdf"), QPageSize::A1, 50, true);
    // The scan is made from the A3 plan; m_scan.toImage maps that plan's page points to pixels of
    // the image.
    m_scan = fixtures::writeScan(m_a3, m_dir.filePath("scan.png"), 200, 0.8);
}

void TestDrawingWindow::lengthsOnThePlans_data() {
    QTest::addColumn<bool>("a1");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("mm");
    // Every row runs on both plans, so the same millimetres must come out of two paper sizes and
    // two scales.
    for (bool a1 : {false, true}) {
        const char* plan = a1 ? "A1 1/50" : "A3 1/100";
        QTest::addRow("%s 3,600 wall", plan) << a1 << QPointF(0, 0) << QPointF(3600, 0) << 3600.0;
        QTest::addRow("%s 4,500 wall", plan)
            << a1 << QPointF(3600, 0) << QPointF(3600, 4500) << 4500.0;
        QTest::addRow("%s diagonal", plan)
            << a1 << QPointF(0, 0) << QPointF(3600, 4500) << std::hypot(3600.0, 4500.0);
        QTest::addRow("%s L inner wall", plan)
            << a1 << QPointF(8000, 2400) << QPointF(8000, 5400) << 3000.0;
        // The door row measures from y 4,500 back to 3,700, against the direction of the other
        // rows.
        QTest::addRow("%s door", plan) << a1 << QPointF(600, 4500) << QPointF(600, 3700) << 800.0;
    }
}

void TestDrawingWindow::lengthsOnThePlans() {
    QFETCH(bool, a1);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(double, mm);
    const fixtures::Plan& plan = a1 ? m_a1 : m_a3;
    Standalone s;
    QVERIFY(s.window.openDrawing(plan.path));
    chooseRatio(&s.window, a1 ? "1/50" : "1/100");
    useTool(&s.window, "drwLength");
    clickAt(&s.window, plan.toPage(from));
    clickAt(&s.window, plan.toPage(to));
    QCOMPARE(s.window.resultValues().size(), 1);
    // The 1 mm bound is tighter than a pixel (about 35.3 mm per point at 1/100, over 8 pixels, is
    // 4.4 mm a pixel), which holds only because clickAt lands exactly on each corner.
    QVERIFY2(std::abs(s.window.resultValues()[0] - mm) < 1.0,
             qPrintable(QString::number(s.window.resultValues()[0])));
    // The status names the paper as paperCaption does, and the chosen scale.
    QVERIFY(s.window.statusText().contains(a1 ? "A1 横 841×594 mm" : "A3 横 420×297 mm"));
    QVERIFY(s.window.statusText().contains(a1 ? "縮尺 1/50" : "縮尺 1/100"));
}

void TestDrawingWindow::shiftKeepsTheLineStraight() {
    Standalone s;
    QVERIFY(s.window.openDrawing(m_a3.path));
    chooseRatio(&s.window, "1/100");
    useTool(&s.window, "drwLength");
    clickAt(&s.window, m_a3.toPage({0, 0}));
    clickAt(&s.window, m_a3.toPage({3600, 90}), Qt::ShiftModifier); // a hand off by 90 mm
    // The shifted end snaps to the horizontal through (0, 0), so the 90 mm error drops out and the
    // length is 3,600.
    QVERIFY(std::abs(s.window.resultValues().value(0) - 3600) < 1.0);
}

void TestDrawingWindow::calibrationGivesThePapersScale() {
    Standalone s;
    QVERIFY(s.window.openDrawing(m_a3.path));
    chooseRatio(&s.window, "1/100");
    // The scale from the ratio, kept to compare the calibration against.
    const Scale paper = s.window.scale();
    QVERIFY(paper.isSet() && !paper.calibrated);
    // The length typed after the two clicks, full-width as an input method gives it.
    useTool(&s.window, "drwCalibrate");
    clickAt(&s.window, m_a3.toPage({3600, 0}));
    clickAt(&s.window, m_a3.toPage({3600, 4500}));
    // Two clicks alone do not calibrate: the scale changes only once the length is entered.
    QVERIFY(!s.window.scale().calibrated);
    auto* length = s.window.findChild<QLineEdit*>("drwCalibLength");
    typeText(length, QStringLiteral("４５００"));
    QTest::keyClick(length, Qt::Key_Return);
    const Scale calibrated = s.window.scale();
    QVERIFY(calibrated.calibrated);
    // The 4,500 mm wall is drawn at 1/100 on this plan, so calibrating on it must reproduce the
    // paper scale within one part in a million.
    QVERIFY2(std::abs(calibrated.mmPerUnit / paper.mmPerUnit - 1) < 1e-6,
             qPrintable(QString::number(calibrated.mmPerUnit / paper.mmPerUnit - 1)));
    // The status then gives the calibrated scale worked back into a ratio with one decimal.
    QVERIFY(s.window.statusText().contains("校正 1/100.0"));
    // A zero length is refused with a reason, and the scale stays.
    length->setText("0");
    clickAt(&s.window, m_a3.toPage({0, 0}));
    clickAt(&s.window, m_a3.toPage({3600, 0}));
    QTest::keyClick(length, Qt::Key_Return);
    QVERIFY(s.window.statusText().contains("校正できません"));
    // The scale calibrated before is kept unchanged.
    QCOMPARE(s.window.scale().mmPerUnit, calibrated.mmPerUnit);
}

void TestDrawingWindow::scanMeasuredAfterCalibration() {
    // The fixture is right: the scan is dark where the turned corners are.
    QImage scan(m_scan.path);
    for (QPointF corner : {QPointF(0, 0), QPointF(3600, 0), QPointF(3600, 4500)}) {
        // The pixel of the corner in the scan, found through the corner's page position on the A3
        // plan.
        const QPoint px = m_scan.toImage.map(m_a3.toPage(corner)).toPoint();
        int darkest = 255;
        // The darkest of the 3 × 3 pixels around it must be below mid-grey, allowing the line to
        // fall one pixel off.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                darkest = std::min(darkest, qGray(scan.pixel(px + QPoint(dx, dy))));
        QVERIFY2(darkest < 128,
                 qPrintable(QStringLiteral("%1,%2: %3").arg(px.x()).arg(px.y()).arg(darkest)));
    }
    Standalone s;
    QVERIFY(s.window.openDrawing(m_scan.path));
    QVERIFY(!s.window.findChild<QComboBox*>("drwRatio")->isEnabled()); // images: calibration only
    useTool(&s.window, "drwLength");
    clickAt(&s.window, m_scan.toImage.map(m_a3.toPage({0, 0})));
    clickAt(&s.window, m_scan.toImage.map(m_a3.toPage({3600, 0})));
    // Without a scale the clicks give no value, and the status asks for calibration first.
    QVERIFY(s.window.resultValues().isEmpty());
    QVERIFY(s.window.statusText().contains("校正してから"));
    // With the length already in the box, the second calibration click completes the calibration
    // without Return.
    s.window.findChild<QLineEdit*>("drwCalibLength")->setText("3600");
    useTool(&s.window, "drwCalibrate");
    clickAt(&s.window, m_scan.toImage.map(m_a3.toPage({0, 0})));
    clickAt(&s.window, m_scan.toImage.map(m_a3.toPage({3600, 0})));
    QVERIFY(s.window.scale().calibrated);
    useTool(&s.window, "drwLength");
    // Measured along another wall than the one calibrated on, so the 4,500 comes from the scale,
    // not from the typed length.
    clickAt(&s.window, m_scan.toImage.map(m_a3.toPage({3600, 0})));
    clickAt(&s.window, m_scan.toImage.map(m_a3.toPage({3600, 4500})));
    QVERIFY2(std::abs(s.window.resultValues().value(0) - 4500) < 1.0,
             qPrintable(QString::number(s.window.resultValues().value(0))));
}

void TestDrawingWindow::lShapedRoomAreaAndPerimeter() {
    Standalone s;
    QVERIFY(s.window.openDrawing(m_a1.path));
    chooseRatio(&s.window, "1/50");
    useTool(&s.window, "drwArea");
    // roomL's corners in order; until a closing click the outline stays open and gives no values.
    for (QPointF corner : fixtures::roomL())
        clickAt(&s.window, m_a1.toPage(corner));
    QVERIFY(s.window.resultValues().isEmpty());                 // not closed yet
    clickAt(&s.window, m_a1.toPage(fixtures::roomL().first())); // the first point closes it
    const QList<double> v = s.window.resultValues();
    QCOMPARE(v.size(), 2);
    // Values are in mm² and mm: 0.01e6 mm² allows 0.01 m² on the area, and 1 mm is allowed on the
    // perimeter.
    QVERIFY2(std::abs(v[0] - fixtures::kLArea) < 0.01e6, qPrintable(QString::number(v[0])));
    QVERIFY2(std::abs(v[1] - fixtures::kLPerimeter) < 1.0, qPrintable(QString::number(v[1])));
    // The shown text follows areaText and lengthText: 23.4e6 mm² as 23.40 m² and 22,800 mm as
    // 22.800 m.
    QVERIFY(s.window.resultText().contains("面積 23.40 m²"));
    QVERIFY(s.window.resultText().contains("周長 22.800 m"));
}

void TestDrawingWindow::polylineEndsWithADoubleClick() {
    // Three walls of 室A (the run of a skirting less the fourth side): 12,600 mm.
    Standalone s;
    QVERIFY(s.window.openDrawing(m_a1.path));
    chooseRatio(&s.window, "1/50");
    useTool(&s.window, "drwPolyline");
    for (QPointF c : {QPointF(0, 4500), QPointF(0, 0), QPointF(3600, 0)})
        clickAt(&s.window, m_a1.toPage(c));
    QVERIFY(s.window.resultValues().isEmpty());
    PageView* v = s.window.view();
    const QPoint middle(v->width() / 2, v->height() / 2);
    // clickAt has no double-click, so its steps are repeated here to follow the click with a
    // double-click on the same middle pixel at (3,600, 4,500).
    v->setView(8, m_a1.toPage({3600, 4500}) - QPointF(middle) / 8.0);
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseDClick(v, Qt::LeftButton, Qt::NoModifier, middle);
    // 4,500 + 3,600 + 4,500 = 12,600 mm; a repeated last point adds no length, so the result is
    // the same whether or not the double-click adds the point again.
    QCOMPARE(s.window.resultValues().size(), 1);
    QVERIFY2(std::abs(s.window.resultValues()[0] - 12600) < 1.0,
             qPrintable(QString::number(s.window.resultValues()[0])));
}

void TestDrawingWindow::noScaleNoValue() {
    Standalone s;
    QVERIFY(s.window.openDrawing(m_a3.path));
    // No ratio is chosen, so the length tool has no scale to apply.
    useTool(&s.window, "drwLength");
    clickAt(&s.window, m_a3.toPage({0, 0}));
    clickAt(&s.window, m_a3.toPage({3600, 0}));
    QVERIFY(s.window.resultValues().isEmpty());
    QVERIFY(s.window.statusText().contains("縮尺が未設定です"));
    // A file that is not a drawing says so and keeps the one shown.
    QFile text(m_dir.filePath("note.pdf"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a drawing");
    text.close();
    // A file with a .pdf name and text inside fails to open, and openDrawing returns false.
    QVERIFY(!s.window.openDrawing(text.fileName()));
    QVERIFY(s.window.statusText().contains("図面として読めない形式です"));
}

void TestDrawingWindow::wheelZoomKeepsThePointUnderThePointer() {
    Standalone s;
    QVERIFY(s.window.openDrawing(m_a1.path));
    PageView* v = s.window.view();
    const QPointF at(v->width() * 0.3, v->height() * 0.7);
    const QPointF before = v->toPage(at);
    const double zoom = v->zoom();
    // An angle delta of 240 is two wheel steps of 120; the zoom grows by 1.5625 = 1.25², so by
    // 1.25 per step.
    QWheelEvent wheel(at, v->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v, &wheel);
    QVERIFY(std::abs(v->zoom() / zoom - 1.5625) < 1e-9);
    // The page point under the pointer before the zoom is still under it after.
    QVERIFY(QLineF(v->toPage(at), before).length() < 1e-9);
    // Ctrl+Minus takes one step back: 1.5625 / 1.25 = 1.25 of the starting zoom.
    QTest::keyClick(v, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(std::abs(v->zoom() / zoom - 1.25) < 1e-9);
    // The middle button pans: the page moves with the pointer.
    const QPointF origin = v->origin();
    QTest::mousePress(v, Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
    // A move event built by hand, so the middle button is reported as held during the drag from
    // (100, 100) to (160, 130).
    QMouseEvent move(QEvent::MouseMove, QPointF(160, 130), v->mapToGlobal(QPointF(160, 130)),
                     Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(v, &move);
    QTest::mouseRelease(v, Qt::MiddleButton, Qt::NoModifier, QPoint(160, 130));
    // A drag of 60 × 30 pixels moves the origin back by that many pixels divided by the zoom, so
    // the page follows the pointer.
    QVERIFY(QLineF(v->origin(), origin - QPointF(60, 30) / v->zoom()).length() < 1e-9);
}

void TestDrawingWindow::tilesRenderedInTheBackground() {
    // The view paints at once from what it has and the tiles come from the
    // worker; a rendered tile equals the same part of the page rendered whole.
    Standalone s;
    QVERIFY(s.window.openDrawing(m_a3.path));
    TileRenderer* r = s.window.renderer();
    // Painting queues the tiles the view needs; waiting for the queue to empty keeps that work out
    // of the checks below.
    s.window.view()->repaint();
    QTRY_COMPARE(r->pendingCount(), 0);
    const double zoom = 2;
    const qint64 key = TileRenderer::zoomKey(zoom);
    // The renderer is told which page and zoom key are wanted, and two tiles at that key are
    // requested by page, key and two tile indices.
    r->setWanted(0, key);
    r->request({{0, key, 1, 1}, {0, key, 2, 1}});
    QVERIFY(r->tile({0, key, 1, 1}).isNull()); // queued, not rendered on this thread
    QTRY_VERIFY(!r->tile({0, key, 1, 1}).isNull());
    QVERIFY(r->tile({0, key, 1, 2}).isNull()); // only what was asked for
    const QImage tile = r->tile({0, key, 1, 1});
    // The A3 page is 1,191 × 842 pt, so at zoom 2 the whole render is 2,382 × 1,684 pixels.
    const QImage whole = r->renderNow(0, QRect(0, 0, 1191 * 2, 842 * 2), zoom);
    // Tile (1, 1) must equal the 256-pixel square at (256, 256) of the whole page; both images go
    // to RGB32 so a difference in pixel format alone cannot fail the comparison.
    QCOMPARE(tile.convertToFormat(QImage::Format_RGB32),
             whole.copy(256, 256, 256, 256).convertToFormat(QImage::Format_RGB32));
}

void TestDrawingWindow::rectangleTypedIntoTheRoomSheet_data() {
    QTest::addColumn<int>("focusBox");
    QTest::addColumn<int>("widthBox");
    // Each row gives the box focused when F7 is pressed and the box the width then goes into, with
    // the depth in the next one: box 2 writes into 0 and 1, box 5 into 4 and 5, box 6 into 6 and
    // 7.
    QTest::newRow("main room") << 0 << 0;
    QTest::newRow("main room from 天井高") << 2 << 0;
    QTest::newRow("sub-room 1") << 5 << 4;
    QTest::newRow("sub-room 2") << 6 << 6;
}

void TestDrawingWindow::rectangleTypedIntoTheRoomSheet() {
    QFETCH(int, focusBox);
    QFETCH(int, widthBox);
    ScreenFixture f;
    // Opens room index 2 on a sheet where rooms 0 and 2 are named.
    room::open(f, room::named({0, 2}), 2);
    Form::focusField(room::edit(f, "txtSun", focusBox));
    // F7 in a size box opens the drawing window for that box.
    QTest::keyClick(room::edit(f, "txtSun", focusBox), Qt::Key_F7);
    DrawingWindow* w = drawingWindow();
    QVERIFY(w && w->isVisible());
    // The file chooser is replaced, so the open button gets the A3 plan with no dialog.
    w->setFileChooser([this](QWidget*) { return m_a3.path; });
    QTest::mouseClick(w->findChild<QPushButton*>("drwOpen"), Qt::LeftButton);
    chooseRatio(w, "1/100");
    useTool(w, "drwRect");
    clickAt(w, m_a3.toPage({0, 0}));
    clickAt(w, m_a3.toPage({3600, 4500}));
    // Typed and entered as the user would: the sheet shows, stores and calculates.
    QCOMPARE(room::edit(f, "txtSun", widthBox)->text(), QStringLiteral("3.60"));
    QCOMPARE(room::edit(f, "txtSun", widthBox + 1)->text(), QStringLiteral("4.50"));
    QCOMPARE(numbers::value(f.project.roomBuffer.sunpou[widthBox]), 3.6);
    QCOMPARE(numbers::value(f.project.roomBuffer.sunpou[widthBox + 1]), 4.5);
    // lblmen 0 is checked only for the main pair, where 3.6 × 4.5 gives 16.20.
    if (widthBox == 0)
        QCOMPARE(room::label(f, "lblmen", 0)->text(), QStringLiteral("16.20"));
    QVERIFY(focused(room::edit(f, "txtSun", widthBox + 2))); // moved on past 奥行
    QCOMPARE(w->companion().measurements.size(), 1);
    // Targets hold room 2, the box and the value as typed in metres, not the millimetres measured.
    const QList<Target> expected{{2, widthBox, 3.6}, {2, widthBox + 1, 4.5}};
    QCOMPARE(w->companion().measurements[0].targets, expected);
    QCOMPARE(w->view()->overlays().size(), 1);
    // The overlay for room index 2 carries 部屋3 in its label.
    QVERIFY(w->view()->overlays()[0].label.contains("部屋3"));
    QVERIFY(!w->view()->overlays()[0].stale);
    // A measured entry is an ordinary step: 元に戻す takes 奥行, then 間口 back out.
    QAction* undo = f.screen(QStringLiteral("frmInput"))->findChild<QAction*>("actUndo");
    QVERIFY(undo);
    undo->trigger();
    QVERIFY(f.project.roomBuffer.sunpou[widthBox + 1].isEmpty());
    QCOMPARE(room::edit(f, "txtSun", widthBox + 1)->text(), QString());
    undo->trigger();
    QVERIFY(f.project.job.rooms[2].sunpou[widthBox].isEmpty());
    QCOMPARE(room::edit(f, "txtSun", widthBox)->text(), QString());
}

void TestDrawingWindow::areaOfferedForACorrectionWithASign() {
    ScreenFixture f;
    room::open(f, room::named({0}), 0);
    // The main floor is 6 × 5.4 = 32.40 before the correction.
    room::enter(room::edit(f, "txtSun", 0), "6");
    room::enter(room::edit(f, "txtSun", 1), "5.4");
    Form::focusField(room::edit(f, "txtSun", 48)); // 補正 of 床
    QTest::mouseClick(f.find<QPushButton>("cmdZumen"), Qt::LeftButton);
    DrawingWindow* w = drawingWindow();
    QVERIFY(w->openDrawing(m_a1.path));
    chooseRatio(w, "1/50");
    useTool(w, "drwArea");
    // Only the 3,000 x 3,000 notch of the L: it is deducted from the floor.
    for (QPointF c :
         {QPointF(8000, 2400), QPointF(11000, 2400), QPointF(11000, 5400), QPointF(8000, 5400)})
        clickAt(w, m_a1.toPage(c));
    // Return closes the four corners without the first one being clicked again.
    QTest::keyClick(w->view(), Qt::Key_Return);
    QCOMPARE(w->companion().measurements.size(), 0);         // offered, not yet typed
    w->findChild<QComboBox*>("drwSign")->setCurrentIndex(1); // 減（－）
    // The button types the offered area, 3,000 × 3,000 mm = 9.00 m², with the chosen sign into box
    // 48.
    QTest::mouseClick(w->findChild<QPushButton*>("drwAreaToBox"), Qt::LeftButton);
    QCOMPARE(f.project.roomBuffer.sunpou[48].toText(), QStringLiteral("-9.00"));
    QCOMPARE(room::label(f, "lblmen", 84)->text(), QStringLiteral("23.40")); // 32.40 - 9.00
    QCOMPARE(w->companion().measurements.size(), 1);
    // The target keeps the signed value in m², −9.0.
    QCOMPARE(w->companion().measurements[0].targets, (QList<Target>{{0, 48, -9.0}}));
}

void TestDrawingWindow::noNumberBoxNothingTyped() {
    ScreenFixture f;
    room::open(f, room::named({0}), 0);
    Form::focusField(room::edit(f, "txtBikou", 0));
    QTest::mouseClick(f.find<QPushButton>("cmdZumen"), Qt::LeftButton);
    DrawingWindow* w = drawingWindow();
    QVERIFY(w->openDrawing(m_a3.path));
    chooseRatio(w, "1/100");
    useTool(w, "drwLength");
    clickAt(w, m_a3.toPage({0, 0}));
    clickAt(w, m_a3.toPage({3600, 0}));
    // txtBikou gets no value, the status explains why, and no measurement is kept, since one is
    // stored only when a value is typed into a box.
    QCOMPARE(room::edit(f, "txtBikou", 0)->text(), QString());
    QVERIFY(w->statusText().contains("入力先がありません"));
    QCOMPARE(w->companion().measurements.size(), 0);
}

void TestDrawingWindow::measurementsSurviveSaveAndReopen() {
    QString job;
    {
        // Inner scope: f and the drawing window it opened are gone before the second fixture
        // starts.
        ScreenFixture f;
        QVERIFY(QFile::copy(m_a3.path, f.path("plan.pdf")));
        room::open(f, room::named({0, 2}), 2);
        job = f.path("job.nrd");
        Form::focusField(room::edit(f, "txtSun", 0));
        QTest::keyClick(room::edit(f, "txtSun", 0), Qt::Key_F7);
        DrawingWindow* w = drawingWindow();
        QVERIFY(w->openDrawing(f.path("plan.pdf")));
        chooseRatio(w, "1/100");
        useTool(w, "drwRect");
        clickAt(w, m_a3.toPage({0, 0}));
        clickAt(w, m_a3.toPage({3600, 4500}));
        // Leaving the room with cmdOwari, then mnuUpdate saves the job and, as something was
        // measured, its companion.
        room::click(f, "cmdOwari");
        f.find<QAction>("mnuUpdate")->trigger();
        QVERIFY(QFileInfo::exists(f.path("job.nrdm")));
        // The folder moves to another machine: job, companion and drawing together.
        for (const char* name : {"job.nrd", "job.nrdm", "plan.pdf"})
            QVERIFY(QFile::copy(f.path(name), m_dir.filePath(QLatin1String(name))));
    }
    QVERIFY(!drawingWindow()); // went with its program
    ScreenFixture g;
    g.enterMainSheet();
    // The next open prompt answers with the copied job.
    g.prompts.openNames << m_dir.filePath("job.nrd");
    g.find<QAction>("mnuOpen")->trigger();
    // The reopened drawing window loads job.nrdm, and the drawing path comes back under m_dir, not
    // under the first fixture's folder.
    g.find<QAction>("mnuZumen")->trigger();
    DrawingWindow* w = drawingWindow();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->companion().drawingPath, m_dir.filePath("plan.pdf"));
    QCOMPARE(w->view()->overlays().size(), 1);
    // The values in the reopened job still match the targets, so the overlay is drawn as current.
    QVERIFY(!w->view()->overlays()[0].stale);
    QVERIFY(w->statusText().contains("縮尺 1/100"));
    // A click on the measurement opens its room at its box.
    useTool(w, "drwSelect");
    const QPointF edge = m_a3.toPage({1800, 0}); // the middle of the top side
    clickAt(w, edge);
    // The click on the overlay switches to frmInput with room 2 open and box 0 focused.
    QCOMPARE(g.visibleScreens(), QStringList{"frmInput"});
    QCOMPARE(g.project.currentRoom, 2);
    QVERIFY(focused(room::edit(g, "txtSun", 0)));
    QVERIFY(w->view()->overlays()[0].selected);
    // Changed by hand: drawn as stale.
    room::enter(room::edit(g, "txtSun", 0), "3.7");
    // refreshStale is called after the hand edit; the overlay is then stale, 3.7 no longer
    // matching 3.6.
    w->refreshStale();
    QVERIFY(w->view()->overlays()[0].stale);
    // A new project does not show, nor later save, the last one's measurements.
    room::click(g, "cmdOwari");
    // mnuNew starts a new project; saving it writes no .nrdm because nothing was measured in it.
    g.find<QAction>("mnuNew")->trigger();
    g.prompts.saveNames << g.path("new.nrd");
    g.find<QAction>("mnuSave")->trigger();
    QVERIFY(QFileInfo::exists(g.path("new.nrd")));
    QVERIFY(!QFileInfo::exists(g.path("new.nrdm")));
    // Naming a first room and clicking its number opens it, and the window shows it with no
    // measurements or overlays from the old project.
    room::enter(g.find<QLineEdit>(Form::indexed("txtSitu", 0)), QStringLiteral("新室"));
    QTest::mouseClick(g.find<QLabel>(Form::indexed("lblSituno", 0)), Qt::LeftButton);
    QCOMPARE(g.visibleScreens(), QStringList{"frmInput"});
    QCOMPARE(w->companion().measurements.size(), 0);
    QCOMPARE(w->view()->overlays().size(), 0);
}

// QTEST_MAIN starts a full application, which the windows and events above need.
QTEST_MAIN(TestDrawingWindow)
#include "test_drawing_window.moc"
