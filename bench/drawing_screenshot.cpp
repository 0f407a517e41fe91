// Renders the drawing window with a plan and measurements on it (and the room
// sheet beside it) to PNG files, to look at:
//   QT_QPA_PLATFORM=offscreen build/bench/norda_drawing_screenshot OUTDIR
#include "app/room_helpers.h"
#include "drawing/plan_fixtures.h"
#include "drawing/ui/drawing_window.h"
#include "drawing/ui/page_view.h"
#include "drawing/ui/tile_renderer.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>

namespace {
void clickAt(DrawingWindow* w, QPointF point, double zoom) {
    PageView* v = w->view();
    const QPoint middle(v->width() / 2, v->height() / 2);
    v->setView(zoom, point - QPointF(middle) / zoom);
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, middle);
}
// Paints until every tile painted is there.
void settle(DrawingWindow* w) {
    for (int i = 0; i < 3; ++i) {
        w->grab();
        QTest::qWait(20);
        for (int k = 0; k < 500 && w->renderer()->pendingCount() > 0; ++k)
            QTest::qWait(20);
    }
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    ScreenFixture f;
    const fixtures::Plan plan =
        fixtures::writePlan(f.path(QStringLiteral("plan.pdf")), QPageSize::A3, 100, false);
    JobContents job = room::named({0, 1, 2});
    room::open(f, job, 0);
    auto* w0 = room::edit(f, "txtSun", 0);
    Form::focusField(w0);
    QTest::keyClick(w0, Qt::Key_F7);
    DrawingWindow* w = nullptr;
    for (QWidget* tl : QApplication::topLevelWidgets())
        if (tl->objectName() == QLatin1String("frmZumen"))
            w = qobject_cast<DrawingWindow*>(tl);
    w->resize(1000, 720);
    w->openDrawing(plan.path);
    auto* ratio = w->findChild<QComboBox*>(QStringLiteral("drwRatio"));
    ratio->setCurrentIndex(ratio->findText(QStringLiteral("1/100")));
    emit ratio->activated(ratio->currentIndex());
    // Room 1: 間口 x 奥行 by 矩形, the 2,400 wall height by 長さ into 天井高.
    w->findChild<QPushButton*>(QStringLiteral("drwRect"))->click();
    clickAt(w, plan.toPage({0, 0}), 6);
    clickAt(w, plan.toPage({3600, 4500}), 6);
    w->findChild<QPushButton*>(QStringLiteral("drwLength"))->click();
    clickAt(w, plan.toPage({600, 4500}), 6);
    clickAt(w, plan.toPage({600, 3700}), 6);
    // Room 2: the L-shaped room, its area offered to 補正(床) with a minus sign.
    room::click(f, QStringLiteral("cmdMae"));
    Form::focusField(room::edit(f, "txtSun", 48));
    w->findChild<QPushButton*>(QStringLiteral("drwArea"))->click();
    for (QPointF c : fixtures::roomL())
        clickAt(w, plan.toPage(c), 6);
    clickAt(w, plan.toPage(fixtures::roomL().first()), 6);
    w->findChild<QComboBox*>(QStringLiteral("drwSign"))->setCurrentIndex(1);
    w->findChild<QPushButton*>(QStringLiteral("drwAreaToBox"))->click();
    // Room 2's 間口 typed by hand after a measurement: drawn as stale.
    Form::focusField(room::edit(f, "txtSun", 0));
    w->findChild<QPushButton*>(QStringLiteral("drwRect"))->click();
    clickAt(w, plan.toPage({5000, 0}), 6);
    clickAt(w, plan.toPage({11000, 2400}), 6);
    room::enter(room::edit(f, "txtSun", 0), QStringLiteral("5.9"));
    w->refreshStale();

    // The whole sheet, and a close view with the magnifier at a corner.
    w->findChild<QPushButton*>(QStringLiteral("drwLength"))->click();
    PageView* v = w->view();
    v->setView(1.6, plan.toPage({-1500, -1500}));
    settle(w);
    const QPointF corner = v->toWidget(plan.toPage({3600, 4500}));
    QMouseEvent move(QEvent::MouseMove, corner, v->mapToGlobal(corner), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(v, &move);
    settle(w);
    w->grab().save(out + QStringLiteral("/drawing_window.png"));
    v->fitPage();
    settle(w);
    w->grab().save(out + QStringLiteral("/drawing_window_fit.png"));
    Form* sheet = f.screen(QStringLiteral("frmInput"));
    sheet->grab().save(out + QStringLiteral("/room_sheet.png"));
    // The same part of the page by QtPdf and by pdftoppm, for the fidelity.
    const double zoom = 300.0 / 72;
    const QRect part((plan.toPage({-1000, -1000}) * zoom).toPoint(), QSize(1400, 900));
    w->renderer()->renderNow(0, part, zoom).save(out + QStringLiteral("/qtpdf_300dpi.png"));
    QFile::copy(plan.path, out + QStringLiteral("/plan.pdf"));
    std::printf("pdftoppm -r 300 -x %d -y %d -W 1400 -H 900 -png plan.pdf poppler\n", part.x(),
                part.y());
    return 0;
}
