// The drawing window's speed on an A1 plan at 1/50 drawn by the test fixtures:
// the visible part of the page rendered at screen resolution (cold: a fresh
// document and no tiles; warm: the document open, tiles not yet rendered), a pan
// with the tiles cached, and a click that types a length into the room sheet;
// against pdftoppm rendering the same part at the same resolution. Run:
//   QT_QPA_PLATFORM=offscreen build/bench/norda_drawing_bench
#include "app/room_helpers.h"
#include "drawing/plan_fixtures.h"
#include "drawing/ui/drawing_window.h"
#include "drawing/ui/page_view.h"
#include "drawing/ui/tile_renderer.h"
#include "load_average.h"
#include "widgets/form.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

constexpr double kScreenZoom = 96.0 / 72.0; // 100 % on a 96 dpi screen: pixels per point
const QSize kViewport(1600, 1000);          // the window's view on a full-HD screen
const QPointF kOrigin(600, 300);            // points: a part of the page with rooms and desks

// Renders every tile of the viewport and waits for the last one.
double cpuMs() { return std::clock() * 1000.0 / CLOCKS_PER_SEC; } // every thread of the process
double g_cpu = 0; // the processor time of the last renderViewport

double renderViewport(TileRenderer& r) {
    QElapsedTimer t;
    t.start();
    const double cpu0 = cpuMs();
    const qint64 key = TileRenderer::zoomKey(kScreenZoom);
    const double zoom = key / 1e6;
    r.setWanted(0, key);
    const QRectF px(kOrigin * zoom, QSizeF(kViewport));
    const int T = TileRenderer::kTile;
    QList<TileKey> keys;
    for (int ty = int(px.top()) / T; ty <= int(px.bottom()) / T; ++ty)
        for (int tx = int(px.left()) / T; tx <= int(px.right()) / T; ++tx)
            keys << TileKey{0, key, tx, ty};
    r.request(keys);
    while (r.pendingCount() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    g_cpu = cpuMs() - cpu0;
    return t.nsecsElapsed() / 1e6;
}

double pdftoppm(const QString& pdf, const QString& out, bool part) {
    QStringList args{QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                     QStringLiteral("1"),  QStringLiteral("-l"), QStringLiteral("1")};
    if (part)
        args << QStringLiteral("-x") << QString::number(qRound(kOrigin.x() * kScreenZoom))
             << QStringLiteral("-y") << QString::number(qRound(kOrigin.y() * kScreenZoom))
             << QStringLiteral("-W") << QString::number(kViewport.width()) << QStringLiteral("-H")
             << QString::number(kViewport.height());
    args << QStringLiteral("-png") << pdf << out;
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTest::qWait(0); // fonts and the platform up before the first figure
    QTemporaryDir dir;
    const fixtures::Plan plan =
        fixtures::writePlan(dir.filePath(QStringLiteral("a1.pdf")), QPageSize::A1, 50, true);
    std::printf("A1 plan at 1/50: %lld bytes; viewport %dx%d px at %.0f dpi\n",
                QFileInfo(plan.path).size(), kViewport.width(), kViewport.height(), 96.0);
    printLoadAverage();
    constexpr int kRuns = 9;

    std::vector<double> cold, warm, whole, warmCpu, wholeCpu;
    double first = -1;
    for (int i = 0; i < kRuns; ++i) {
        TileRenderer r;
        QElapsedTimer t;
        t.start();
        r.open(plan.path, nullptr);
        const double ms = t.nsecsElapsed() / 1e6 + renderViewport(r);
        (i == 0 ? first : cold.emplace_back()) = ms;
        r.clearCache();
        warm.push_back(renderViewport(r));
        warmCpu.push_back(g_cpu);
        t.start();
        const double cpu0 = cpuMs();
        r.renderNow(0, QRect((kOrigin * kScreenZoom).toPoint(), kViewport), kScreenZoom);
        whole.push_back(t.nsecsElapsed() / 1e6);
        wholeCpu.push_back(cpuMs() - cpu0);
    }
    std::printf("visible part, tiles on the worker: first of the process %.1f ms, cold median "
                "%.1f ms (open + render), warm median %.1f ms (render; processor time %.1f ms)\n",
                first, median(cold), median(warm), median(warmCpu));
    std::printf("visible part as one image on the calling thread: median %.1f ms (processor "
                "time %.1f ms)\n",
                median(whole), median(wholeCpu));

    std::vector<double> ppmPart, ppmPage;
    for (int i = 0; i < kRuns; ++i) {
        ppmPart.push_back(pdftoppm(plan.path, dir.filePath(QStringLiteral("part")), true));
        ppmPage.push_back(pdftoppm(plan.path, dir.filePath(QStringLiteral("page")), false));
    }
    std::printf("pdftoppm -r 96, the same part: median %.1f ms; the whole page: median %.1f ms "
                "(each a process of its own)\n",
                median(ppmPart), median(ppmPage));

    // A pan with cached tiles: the window's view moved 40 px at a time and painted.
    {
        ProjectData project;
        DrawingWindow w(project);
        w.resize(kViewport + QSize(8, 120));
        w.show();
        QTest::qWaitForWindowExposed(&w);
        w.openDrawing(plan.path);
        PageView* v = w.view();
        v->setView(kScreenZoom, kOrigin);
        v->repaint();
        while (w.renderer()->pendingCount() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Every tile the pan reaches, rendered once before timing.
        for (int i = 0; i < 40; ++i) {
            v->setView(kScreenZoom, kOrigin + QPointF(i % 20, i / 20) * 30 / kScreenZoom);
            v->repaint();
            while (w.renderer()->pendingCount() > 0)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        std::vector<double> frames, zoomFrames;
        QElapsedTimer t;
        for (int i = 0; i < 40; ++i) {
            v->setView(kScreenZoom, kOrigin + QPointF(i % 20, i / 20) * 30 / kScreenZoom);
            t.start();
            v->repaint();
            frames.push_back(t.nsecsElapsed() / 1e6);
        }
        // A zoom step before its tiles are there: painted from the whole-page image.
        for (int i = 0; i < 20; ++i) {
            v->setView(kScreenZoom * (1.1 + i * 0.05), kOrigin);
            t.start();
            v->repaint();
            zoomFrames.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("pan with cached tiles: median %.2f ms a frame (max %.2f); zoom step before "
                    "its tiles: median %.2f ms a frame (view %dx%d)\n",
                    median(frames), *std::max_element(frames.begin(), frames.end()),
                    median(zoomFrames), v->width(), v->height());
    }

    // Click to field: the second click of 長さ until the room sheet has taken
    // the value with Enter (calculated, redrawn, moved on), through the real
    // program's screens.
    {
        ScreenFixture f;
        room::open(f, room::named({0}), 0);
        auto* box = room::edit(f, "txtSun", 0);
        Form::focusField(box);
        QTest::keyClick(box, Qt::Key_F7);
        DrawingWindow* w = nullptr;
        for (QWidget* tl : QApplication::topLevelWidgets())
            if (tl->objectName() == QLatin1String("frmZumen") && tl->isVisible())
                w = qobject_cast<DrawingWindow*>(tl);
        if (!w) {
            std::printf("click to field: no drawing window\n");
            return 1;
        }
        w->openDrawing(plan.path);
        auto* ratio = w->findChild<QComboBox*>(QStringLiteral("drwRatio"));
        ratio->setCurrentIndex(ratio->findText(QStringLiteral("1/50")));
        emit ratio->activated(ratio->currentIndex());
        w->findChild<QPushButton*>(QStringLiteral("drwLength"))->click();
        PageView* v = w->view();
        v->setView(4, plan.toPage({0, 0}) - QPointF(200, 200) / 4.0);
        std::vector<double> clicks, typed;
        QElapsedTimer t;
        for (int i = 0; i < 101; ++i) {
            Form::focusField(box);
            const QPoint a(200, 200), b(300 + i % 7, 200);
            QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, a);
            QMouseEvent p2(QEvent::MouseButtonPress, QPointF(b), v->mapToGlobal(QPointF(b)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            t.start();
            QApplication::sendEvent(v, &p2);
            typed.push_back(t.nsecsElapsed() / 1e6); // typed, entered, calculated
            QApplication::processEvents();           // the repaints asked for
            clicks.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf(
            "click to field (長さ into 間口 with Enter): typed and calculated median %.2f ms; "
            "with the sheet and the drawing redrawn median %.2f ms, max %.2f ms over %zu "
            "clicks; 間口 holds %s\n",
            median(typed), median(clicks), *std::max_element(clicks.begin(), clicks.end()),
            clicks.size(), qPrintable(box->text()));
    }
    return 0;
}
