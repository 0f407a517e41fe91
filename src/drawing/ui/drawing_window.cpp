/*
 * A top-level window that opens a PDF or image drawing, keeps a scale for each page and measures
 * lengths, rectangles, polylines and areas. Each result is turned into a Transfer and emitted
 * through transferRequested; the room sheet answers through transferred() with the boxes it
 * filled, and only then is the measurement added to the project's companion and drawn as an
 * overlay. Everything that is saved lives in the OpenCompanion looked up by the project's address
 * through open(), while m_pending and m_area hold the measurement that is waiting for its boxes.
 * syncWithProject reloads that data whenever the job file changes, and each activation of the
 * window refreshes the stale marks.
 */
#include "drawing_window.h"

#include "page_view.h"
#include "project/numbers.h"
#include "project/project_data.h"
#include "tile_renderer.h"
#include "widgets/entry_rules.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using namespace drawing;

namespace {

// The ratios offered in the 縮尺 list; each one is stored as its item's data, next to 0 for 未設定 and
// -1 for the free entry.
const int kRatios[] = {10, 20, 30, 50, 100, 200, 300, 500};

// The hue moves 47° per room, so rooms 0, 1 and 8 get hues 0°, 47° and 16°.
QColor roomColour(int room) { return QColor::fromHsv((room * 47) % 360, 220, 190); }

QString toolName(Tool tool) {
    switch (tool) {
    case Tool::Length:
        return QStringLiteral("長さ");
    case Tool::Rect:
        return QStringLiteral("矩形");
    case Tool::Polyline:
        return QStringLiteral("連続線");
    case Tool::Area:
        return QStringLiteral("面積");
    case Tool::Calibrate:
        return QStringLiteral("校正");
    default:
        return QStringLiteral("選択");
    }
}

} // namespace

DrawingWindow::DrawingWindow(const ProjectData& project, QWidget* parent)
    : QWidget(parent, Qt::Window), m_project(project), m_renderer(new TileRenderer(this)),
      m_view(new PageView(*m_renderer, this)) {
    // Registration lets a Transfer be carried by queued signal connections.
    qRegisterMetaType<drawing::Transfer>();
    setObjectName(QStringLiteral("frmZumen"));
    setWindowTitle(QStringLiteral("図面"));
    buildControls();
    connect(m_view, &PageView::measured, this, &DrawingWindow::measured);
    connect(m_view, &PageView::overlayClicked, this, &DrawingWindow::selectOverlay);
    connect(m_view, &PageView::viewChanged, this, [this] { updateStatus(); });
    resize(900, 760);
    updateStatus();
}

// The measurements go with the program that held them (a later project at the
// same address starts afresh).
DrawingWindow::~DrawingWindow() { forgetCompanion(&m_project); }

void DrawingWindow::buildControls() {
    // Buttons take no focus, so clicking one leaves keyboard focus in the page view or the entry
    // fields.
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    auto* top = new QHBoxLayout;
    QPushButton* openButton = button("drwOpen", QStringLiteral("図面を開く…"));
    connect(openButton, &QPushButton::clicked, this, [this] {
        const QString path =
            m_chooser ? m_chooser(this)
                      : QFileDialog::getOpenFileName(
                            this, QStringLiteral("図面を開く"), QString(),
                            QStringLiteral("図面 (*.pdf *.png *.jpg *.jpeg *.tif *.tiff);;"
                                           "全てのファイル (*)"));
        if (!path.isEmpty())
            openDrawing(path);
    });
    top->addWidget(openButton);
    top->addWidget(new QLabel(QStringLiteral("ページ"), this));
    m_page = new QSpinBox(this);
    m_page->setObjectName(QStringLiteral("drwPage"));
    m_page->setRange(1, 1);
    // The spin box counts pages from 1, while showPage counts them from 0.
    connect(m_page, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    top->addWidget(m_page);
    top->addWidget(new QLabel(QStringLiteral("縮尺"), this));
    m_ratio = new QComboBox(this);
    m_ratio->setObjectName(QStringLiteral("drwRatio"));
    m_ratio->addItem(QStringLiteral("（未設定）"), 0);
    for (int r : kRatios)
        m_ratio->addItem(QStringLiteral("1/%1").arg(r), r);
    m_ratio->addItem(QStringLiteral("自由"), -1);
    // activated fires only on a user's choice, so the setCurrentIndex calls in showPage and
    // calibrate never apply a scale again.
    connect(m_ratio, &QComboBox::activated, this, [this] { applyRatio(); });
    top->addWidget(m_ratio);
    m_freeRatio = new QLineEdit(this);
    m_freeRatio->setObjectName(QStringLiteral("drwFreeRatio"));
    m_freeRatio->setPlaceholderText(QStringLiteral("1/ の値"));
    m_freeRatio->setMaximumWidth(70);
    makeNumberField(m_freeRatio);
    connect(m_freeRatio, &QLineEdit::returnPressed, this, [this] { applyRatio(); });
    top->addWidget(m_freeRatio);
    top->addWidget(new QLabel(QStringLiteral("校正の長さ(mm)"), this));
    m_calibLength = new QLineEdit(this);
    m_calibLength->setObjectName(QStringLiteral("drwCalibLength"));
    m_calibLength->setMaximumWidth(80);
    makeNumberField(m_calibLength);
    connect(m_calibLength, &QLineEdit::returnPressed, this, &DrawingWindow::calibrate);
    top->addWidget(m_calibLength);
    top->addWidget(new QLabel(QStringLiteral("単位"), this));
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("drwUnit"));
    m_unit->addItem(QStringLiteral("m"));
    m_unit->addItem(QStringLiteral("mm"));
    connect(m_unit, &QComboBox::activated, this,
            [this](int i) { open().data.unit = i == 0 ? Unit::Metre : Unit::Millimetre; });
    top->addWidget(m_unit);
    top->addStretch();

    auto* tools = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const struct {
        const char* name;
        Tool tool;
        const char* caption;
    } toolButtons[] = {
        {"drwSelect", Tool::Select, "選択"}, {"drwLength", Tool::Length, "長さ"},
        {"drwRect", Tool::Rect, "矩形"},     {"drwPolyline", Tool::Polyline, "連続線"},
        {"drwArea", Tool::Area, "面積"},     {"drwCalibrate", Tool::Calibrate, "校正"}};
    for (const auto& t : toolButtons) {
        QPushButton* b = button(t.name, QString::fromUtf8(t.caption));
        b->setCheckable(true);
        group->addButton(b);
        m_tools << b;
        const Tool tool = t.tool;
        // In the exclusive group, toggled also fires for the button being switched off; only the
        // newly checked button changes the tool.
        connect(b, &QPushButton::toggled, this, [this, tool](bool on) {
            if (!on)
                return;
            m_view->setTool(tool);
            m_view->setFocus();
            updateStatus();
        });
        tools->addWidget(b);
    }
    // This runs before m_status exists, so the updateStatus it triggers returns at once.
    m_tools.first()->setChecked(true);
    tools->addSpacing(16);
    QPushButton* fitPage = button("drwFitPage", QStringLiteral("全体"));
    QPushButton* fitWidth = button("drwFitWidth", QStringLiteral("幅に合わせる"));
    QPushButton* zoomIn = button("drwZoomIn", QStringLiteral("拡大"));
    QPushButton* zoomOut = button("drwZoomOut", QStringLiteral("縮小"));
    connect(fitPage, &QPushButton::clicked, m_view, &PageView::fitPage);
    connect(fitWidth, &QPushButton::clicked, m_view, &PageView::fitWidth);
    // Zooms about the centre of the view; 1.25 and 0.8 undo each other.
    connect(zoomIn, &QPushButton::clicked, this,
            [this] { m_view->zoomBy(1.25, QPointF(m_view->width(), m_view->height()) / 2); });
    connect(zoomOut, &QPushButton::clicked, this,
            [this] { m_view->zoomBy(0.8, QPointF(m_view->width(), m_view->height()) / 2); });
    for (QPushButton* b : {fitPage, fitWidth, zoomIn, zoomOut})
        tools->addWidget(b);
    tools->addStretch();

    auto* result = new QHBoxLayout;
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("drwResult"));
    result->addWidget(m_result, 1);
    m_sign = new QComboBox(this);
    m_sign->setObjectName(QStringLiteral("drwSign"));
    m_sign->addItem(QStringLiteral("増（＋）"));
    m_sign->addItem(QStringLiteral("減（－）"));
    m_areaToBox = button("drwAreaToBox", QStringLiteral("面積を入力欄へ"));
    m_perimeterToBox = button("drwPerimeterToBox", QStringLiteral("周長を入力欄へ"));
    connect(m_areaToBox, &QPushButton::clicked, this, [this] { offerArea(true); });
    connect(m_perimeterToBox, &QPushButton::clicked, this, [this] { offerArea(false); });
    // These stay disabled until an area has been measured.
    for (QWidget* w : {static_cast<QWidget*>(m_sign), static_cast<QWidget*>(m_areaToBox),
                       static_cast<QWidget*>(m_perimeterToBox)}) {
        w->setEnabled(false);
        result->addWidget(w);
    }

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("drwStatus"));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("drwMessage"));
    m_message->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addLayout(tools);
    layout->addWidget(m_view, 1);
    layout->addLayout(result);
    layout->addWidget(m_message);
    layout->addWidget(m_status);
}

// A const method that still hands out the shared, writable companion of this project, keyed by the
// project's address.
OpenCompanion& DrawingWindow::open() const { return openCompanion(&m_project); }

const Companion& DrawingWindow::companion() const { return open().data; }

void DrawingWindow::syncWithProject() {
    OpenCompanion& oc = open();
    const QString jobPath = m_project.file.hasJobFile ? m_project.file.jobFilePath : QString();
    // The data is read again when the job file differs from the one it belongs to, or when nothing
    // was loaded and nothing is held. A project without a job file gets an empty path, so its
    // companion is reset and nothing is read.
    if (oc.jobPath != jobPath || (!oc.loaded && oc.data.isEmpty())) {
        oc = OpenCompanion{jobPath, false, {}};
        QString error;
        if (!jobPath.isEmpty()) {
            switch (readCompanion(jobPath, oc.data, &error)) {
            case ReadStatus::Ok:
                oc.loaded = true;
                break;
            case ReadStatus::Damaged:
                // A damaged file leaves loaded false, and the message warns that new measurements
                // will overwrite it.
                updateStatus(
                    QStringLiteral("図面の測定を読めません（新しく測ると上書きされます）：") +
                        error,
                    true);
                break;
            case ReadStatus::Missing:
                break;
            }
        }
        // Anything waiting or selected belongs to the old data, so it is dropped together with the
        // open drawing.
        m_renderer->close();
        m_pending.reset();
        m_area.reset();
        m_selected = -1;
        m_unit->setCurrentIndex(oc.data.unit == Unit::Metre ? 0 : 1);
        if (!oc.data.drawingPath.isEmpty()) {
            // The page is taken first because openDrawing calls showPage(0), which writes page 0
            // into the companion.
            const int page = oc.data.page;
            if (openDrawing(oc.data.drawingPath))
                m_page->setValue(page + 1);
        } else {
            m_view->update();
        }
    }
    // The stale marks are refreshed even when nothing was reloaded.
    refreshStale();
}

bool DrawingWindow::openDrawing(const QString& path) {
    QString error;
    if (!m_renderer->open(path, &error)) {
        updateStatus(error, true);
        m_view->update();
        return false;
    }
    OpenCompanion& oc = open();
    // Compares the file paths. The same drawing keeps its scales and page, while a different one
    // starts with none and marks the companion loaded, so it is written on save.
    if (QFileInfo(oc.data.drawingPath) != QFileInfo(path)) {
        // Another drawing: measurements of the earlier one stay in the file but
        // its scales do not apply.
        oc.data.drawingPath = QFileInfo(path).absoluteFilePath();
        oc.data.scales.clear();
        oc.data.page = 0;
        oc.loaded = true;
    }
    // The 縮尺 controls work only on PDF pages; an image has to be calibrated.
    m_ratio->setEnabled(m_renderer->isPdf());
    m_freeRatio->setEnabled(m_renderer->isPdf());
    // Signals are blocked so that changing the range and value does not call showPage early; page
    // 0 is then shown once, explicitly.
    m_page->blockSignals(true);
    m_page->setRange(1, m_renderer->pageCount());
    m_page->setValue(1);
    m_page->blockSignals(false);
    showPage(0);
    updateStatus(QStringLiteral("図面を開きました：%1").arg(QFileInfo(path).fileName()));
    return true;
}

void DrawingWindow::showPage(int page) {
    // A page outside the drawing is ignored.
    if (page < 0 || page >= m_renderer->pageCount())
        return;
    open().data.page = page;
    m_view->setPage(page);
    m_view->fitPage();
    const Scale s = scale();
    int index = 0;
    // The list shows 未設定 for an unset or calibrated scale. A whole ratio from the list selects its
    // item (100 → "1/100"); any other ratio (75 or 100.5) selects 自由 and is written into the free
    // field.
    if (s.isSet() && !s.calibrated) {
        index = m_ratio->findData(int(s.ratio));
        if (index < 0 || s.ratio != int(s.ratio)) {
            index = m_ratio->count() - 1;
            m_freeRatio->setText(QString::number(s.ratio));
        }
    }
    m_ratio->setCurrentIndex(index);
    rebuildOverlays();
    updateStatus();
}

// A page without a scale gets a default, unset Scale from value().
Scale DrawingWindow::scale() const { return companion().scales.value(m_view->page()); }

void DrawingWindow::setScale(const Scale& s) {
    OpenCompanion& oc = open();
    oc.data.scales.insert(m_view->page(), s);
    // Marks the companion loaded, so a scale set alone is still saved.
    oc.loaded = true;
    updateStatus();
}

void DrawingWindow::applyRatio() {
    // Item data: 0 for 未設定, a ratio, or -1 for 自由. Choosing 未設定 gives ratio 0 and leaves the
    // page's scale unchanged.
    const int chosen = m_ratio->currentData().toInt();
    double ratio = chosen;
    if (chosen < 0) {
        // The free value: "1/75" or "75" alike.
        QString text = m_freeRatio->text().trimmed();
        if (text.startsWith(QLatin1String("1/")))
            text = text.mid(2);
        ratio = numbers::value(QStringView(text));
        if (!(ratio > 0)) {
            updateStatus(QStringLiteral("自由な縮尺は 1/ の後の数を入力してください（例：75）"),
                         true);
            m_freeRatio->setFocus();
            return;
        }
    }
    if (ratio > 0)
        setScale(scaleFromRatio(ratio));
}

void DrawingWindow::measured(Tool tool, const QList<QPointF>& points) {
    if (tool == Tool::Calibrate) {
        // The two calibration points are kept until calibrate() succeeds. If a length is already
        // typed they are applied at once; otherwise pressing Enter in the length field applies
        // them.
        m_calibPoints = points;
        if (numbers::value(QStringView(m_calibLength->text())) > 0) {
            calibrate();
        } else {
            updateStatus(
                QStringLiteral("2 点の間の実際の長さ（mm）を「校正の長さ」に入力して Enter"));
            m_calibLength->setFocus();
        }
        return;
    }
    const Scale s = scale();
    if (!s.isSet()) {
        updateStatus(
            m_renderer->isPdf()
                ? QStringLiteral("縮尺が未設定です。縮尺を選ぶか、校正してから測ってください。")
                : QStringLiteral("画像の図面は校正してから測ってください。"),
            true);
        return;
    }
    const Unit unit = companion().unit;
    // The measurement keeps the scale in use, so later changes to the page's scale do not alter
    // its values.
    Measurement m{tool, m_view->page(), points, s, {}};
    switch (tool) {
    case Tool::Length:
    case Tool::Polyline: {
        m_resultValues = {polylineLength(points) * s.mmPerUnit};
        const QString text = lengthText(m_resultValues[0], unit);
        m_resultText = QStringLiteral("%1 %2").arg(toolName(tool), text);
        // The measurement waits in m_pending until the sheet answers through transferred(); a
        // newer measurement replaces it.
        m_pending = m;
        requestTransfer(TransferKind::FocusedBox, {text});
        break;
    }
    case Tool::Rect: {
        // The two corners give the width from x and the depth from y.
        m_resultValues = {std::abs(points[1].x() - points[0].x()) * s.mmPerUnit,
                          std::abs(points[1].y() - points[0].y()) * s.mmPerUnit};
        const QString w = lengthText(m_resultValues[0], unit);
        const QString d = lengthText(m_resultValues[1], unit);
        m_resultText = QStringLiteral("間口 %1 × 奥行 %2").arg(w, d);
        m_pending = m;
        requestTransfer(TransferKind::WidthDepth, {w, d});
        break;
    }
    case Tool::Area: {
        // An area is not sent at once; it waits in m_area until one of the two buttons chooses
        // what to send.
        m_area = m;
        const double k = s.mmPerUnit;
        // Areas use the scale squared: 100×100 units at 35.28 mm per unit give 12 445 200 mm²,
        // shown as "12.45" m².
        m_resultValues = {polygonArea(points) * k * k, polygonPerimeter(points) * k};
        m_resultText = QStringLiteral("面積 %1 %2　周長 %3 %4")
                           .arg(areaText(polygonArea(points) * k * k, unit),
                                unit == Unit::Metre ? QStringLiteral("m²") : QStringLiteral("mm²"),
                                lengthText(polygonPerimeter(points) * k, unit),
                                unit == Unit::Metre ? QStringLiteral("m") : QStringLiteral("mm"));
        for (QWidget* w : {static_cast<QWidget*>(m_sign), static_cast<QWidget*>(m_areaToBox),
                           static_cast<QWidget*>(m_perimeterToBox)})
            w->setEnabled(true);
        updateStatus(
            QStringLiteral("入力先（補正など）を選び、符号を決めてボタンで入力してください"));
        break;
    }
    default:
        break;
    }
    m_result->setText(m_resultText);
}

void DrawingWindow::calibrate() {
    // The length is read first, but the points are checked before it.
    const double length = numbers::value(QStringView(m_calibLength->text()));
    if (m_calibPoints.size() != 2) {
        updateStatus(QStringLiteral("校正：先に長さの分かっている 2 点をクリックしてください"),
                     true);
        return;
    }
    const Scale s = scaleFromCalibration(m_calibPoints[0], m_calibPoints[1], length);
    if (!s.isSet()) {
        updateStatus(
            QStringLiteral("校正できません：長さは正の数（mm）で、2 点は離れている必要があります"),
            true);
        return;
    }
    // Clearing the points means a second Enter asks for new points instead of calibrating again.
    m_calibPoints.clear();
    setScale(s);
    // A calibrated scale shows as 未設定 in the list, as showPage also does.
    m_ratio->setCurrentIndex(0);
    updateStatus(QStringLiteral("校正しました"));
    m_view->setFocus();
}

void DrawingWindow::offerArea(bool area) {
    if (!m_area)
        return;
    // Uses the scale stored with the area, not the page's current scale.
    const double k = m_area->scale.mmPerUnit;
    const Unit unit = companion().unit;
    QString text = area ? areaText(polygonArea(m_area->points) * k * k, unit)
                        : lengthText(polygonPerimeter(m_area->points) * k, unit);
    // The second sign item makes the value negative, e.g. "-12.45".
    if (m_sign->currentIndex() == 1)
        text.prepend(QLatin1Char('-'));
    // m_area stays set, so the same area can also send its perimeter; each send becomes its own
    // measurement once the sheet answers.
    m_pending = m_area;
    requestTransfer(TransferKind::FocusedBox, {text});
}

void DrawingWindow::requestTransfer(TransferKind kind, const QStringList& texts) {
    Transfer t{kind, texts, {}};
    for (const QString& s : texts)
        t.values << s.toDouble();
    emit transferRequested(t);
}

void DrawingWindow::transferred(const QList<Target>& targets) {
    if (!m_pending)
        return;
    // The pending measurement is taken out before anything else, so an answer with no boxes
    // discards it, and a second answer finds nothing.
    Measurement m = *std::exchange(m_pending, std::nullopt);
    if (targets.isEmpty()) {
        updateStatus(QStringLiteral("入力先がありません：ノルダデータ入力シートの数値の欄を選んでか"
                                    "ら測ってください（%1）")
                         .arg(m_resultText),
                     true);
        return;
    }
    m.targets = targets;
    OpenCompanion& oc = open();
    oc.data.measurements << m;
    oc.loaded = true;
    QStringList where;
    for (const Target& t : targets)
        where << QStringLiteral("%1 %2").arg(boxCaption(t.box)).arg(t.value, 0, 'f', 3);
    // Rooms are numbered from 1 for display.
    updateStatus(QStringLiteral("部屋 %1 に入力しました：%2")
                     .arg(targets.first().room + 1)
                     .arg(where.join(QStringLiteral("、"))));
    rebuildOverlays();
}

void DrawingWindow::refreshStale() { rebuildOverlays(); }

void DrawingWindow::rebuildOverlays() {
    QList<Overlay> overlays;
    m_overlayIndex.clear();
    const Companion& c = companion();
    // Only measurements on the shown page that have boxes are drawn. m_overlayIndex maps each
    // overlay's position to its measurement's index, which selectOverlay uses.
    for (qsizetype i = 0; i < c.measurements.size(); ++i) {
        const Measurement& m = c.measurements[i];
        if (m.page != m_view->page() || m.targets.isEmpty())
            continue;
        Overlay o;
        o.points = m.points;
        // A rectangle is kept as two opposite corners and is expanded here into its four corners.
        if (m.tool == Tool::Rect && m.points.size() == 2)
            o.points = {m.points[0], QPointF(m.points[1].x(), m.points[0].y()), m.points[1],
                        QPointF(m.points[0].x(), m.points[1].y())};
        o.closed = m.tool == Tool::Rect || m.tool == Tool::Area;
        o.colour = roomColour(m.targets.first().room);
        QStringList parts;
        // An area is labelled as typed (two decimals), lengths to the millimetre.
        const double area = m.tool == Tool::Area ? polygonArea(m.points) * m.scale.mmPerUnit *
                                                       m.scale.mmPerUnit / 1e6
                                                 : -1;
        for (const Target& t : m.targets) {
            const bool isArea = area >= 0 && std::abs(std::abs(t.value) - area) < 0.006;
            parts << QStringLiteral("%1 %2").arg(boxCaption(t.box),
                                                 QString::number(t.value, 'f', isArea ? 2 : 3));
        }
        o.label = QStringLiteral("%1 %2（%3）")
                      .arg(QStringLiteral("部屋%1").arg(m.targets.first().room + 1),
                           parts.join(QStringLiteral(" × ")),
                           scaleCaption(m.scale).section(QLatin1Char(' '), 1));
        o.stale = isStale(m, m_project);
        o.selected = i == m_selected;
        m_overlayIndex << int(i);
        overlays << o;
    }
    m_view->setOverlays(overlays);
}

void DrawingWindow::selectOverlay(int index) {
    if (index < 0 || index >= m_overlayIndex.size())
        return;
    // Maps the overlay's position back to the measurement; the sheet is then sent to its first
    // box.
    m_selected = m_overlayIndex[index];
    rebuildOverlays();
    const Target& t = companion().measurements[m_selected].targets.first();
    emit measurementActivated(t.room, t.box);
}

void DrawingWindow::updateStatus(const QString& message, bool error) {
    if (!m_status) // while the controls are being made
        return;
    QString line;
    if (!m_renderer->isOpen()) {
        line = QStringLiteral("図面なし");
    } else {
        const QSizeF size = m_renderer->pageSize(m_view->page());
        line =
            QStringLiteral("ページ %1/%2　%3　%4　表示 %5%　道具：%6")
                .arg(m_view->page() + 1)
                .arg(m_renderer->pageCount())
                .arg(m_renderer->isPdf()
                         ? paperCaption(size)
                         : QStringLiteral("画像 %1×%2 px").arg(size.width()).arg(size.height()),
                     scaleCaption(scale()))
                .arg(std::lround(m_view->zoom() * (m_renderer->isPdf() ? 100.0 * 72 / 96 : 100.0)))
                .arg(toolName(m_view->tool()));
    }
    m_status->setText(line);
    // A null message leaves the message line as it is; error messages are shown in red.
    if (!message.isNull()) {
        m_message->setText(message);
        m_message->setStyleSheet(error ? QStringLiteral("color: #c00000") : QString());
    }
}

QString DrawingWindow::statusText() const {
    // The status line and the message line, joined by a newline.
    return m_status->text() + QLatin1Char('\n') + m_message->text();
}

QString DrawingWindow::resultText() const { return m_resultText; }

void DrawingWindow::changeEvent(QEvent* e) {
    // The sheet may have been edited while another window was active, so each activation checks
    // the stale marks again.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        refreshStale();
    QWidget::changeEvent(e);
}
