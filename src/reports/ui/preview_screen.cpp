#include "preview_screen.h"

#include "estimate/estimate_sheet.h"
#include "reports/data_sheet.h"
#include "reports/drawing_surface.h"
#include "reports/print_sink.h"
#include "widgets/palette.h"
#include "widgets/twips.h"

#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Page twips to the screen: 0.75 across and 0.6 down, as the form's own scale
// declares, then 15 twips to a pixel; the text is 6 points.
constexpr double kAcross = 0.75 / twips::kPerPixel;
constexpr double kDown = 0.6 / twips::kPerPixel;
constexpr int kTextPixels = 8; // 6 points at 96 dpi

// The pages one below the other, as printed, a dashed line between them:
// `pages` of them, each `pageHeight` twips, drawn by `draw` at the scales.
// The data sheet's text is drawn in a face of its own size on the screen; a
// report's (`miniature`) is the printed text scaled down with the page, so
// that its figures keep to their columns exactly as on paper.
class Canvas : public QWidget {
public:
    Canvas(std::function<int()> pages, PreviewScreen::DrawPage draw, double across, double down,
           double pageHeight, bool miniature, QWidget* parent)
        : QWidget(parent), m_pages(std::move(pages)), m_draw(std::move(draw)), m_across(across),
          m_down(down), m_pageHeight(pageHeight), m_miniature(miniature) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const double zoom = twips::scale();
        const int pages = m_pages();
        const double pageHeight = m_pageHeight * m_down * zoom;
        for (int page = 0; page < pages; ++page) {
            painter.save();
            painter.translate(0, page * pageHeight);
            if (page > 0) {
                painter.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
                painter.drawLine(QPointF(0, 0), QPointF(width(), 0));
                painter.drawText(QPointF(4, 12), QStringLiteral("― %1 ページ目 ―").arg(page + 1));
            }
            if (m_miniature) {
                painter.scale(m_across * zoom, m_down * zoom);
                PainterSurface surface(painter, 1, 1, kSheetTextTwips);
                m_draw(page, surface);
            } else {
                PainterSurface surface(painter, m_across * zoom, m_down * zoom,
                                       int(std::lround(kTextPixels * zoom)));
                m_draw(page, surface);
            }
            painter.restore();
        }
    }

private:
    std::function<int()> m_pages;
    PreviewScreen::DrawPage m_draw;
    double m_across, m_down, m_pageHeight;
    bool m_miniature;
};

// A report's pages are shown whole and undistorted at the data sheet's scale
// across: the window is as wide as an A4 page there, with room for the scroll
// bar.
constexpr double kPageScale = kAcross;
constexpr int kPageWidth = 8940; // 11906 twips of the page at 0.75, rounded up
constexpr int kPagesWidth = kPageWidth + 310;

} // namespace

PreviewScreen::PreviewScreen(Project& project)
    : Form(QStringLiteral("frmSagyou"), QStringLiteral("データ表の表示"), 7830, 9495, false,
           colour::kLightGrey),
      m_project(&project), m_data(&project.data()) {
    const ProjectData& data = project.data();
    m_draw = [&data](int page, DrawingSurface& surface) { detahyou(data, surface, page); };
    QPushButton* back = build(7830);
    m_canvas = new Canvas([&data] { return dataSheetPages(data); }, m_draw, kAcross, kDown,
                          dataSheetPageHeight(), false, m_scroll);
    m_canvas->setObjectName(QStringLiteral("previewCanvas"));
    m_scroll->setWidget(m_canvas);
    connect(back, &QPushButton::clicked, this, &PreviewScreen::roomSheetRequested);
}

PreviewScreen::PreviewScreen(const QString& caption, int pageCount, DrawPage draw)
    : Form(QStringLiteral("frmPreviewPages"), caption, kPagesWidth, 9495, true, colour::kLightGrey),
      m_pageCount(std::max(0, pageCount)), m_draw(std::move(draw)) {
    // Over the screen that opened it, which may itself be modal.
    setWindowModality(Qt::ApplicationModal);
    QPushButton* back = build(kPagesWidth);
    m_canvas = new Canvas([this] { return m_pageCount; }, m_draw, kPageScale, kPageScale,
                          dataSheetPageHeight(), true, m_scroll);
    m_canvas->setObjectName(QStringLiteral("previewCanvas"));
    m_scroll->setWidget(m_canvas);
    const auto close = [this] {
        hide();
        deleteLater();
    };
    connect(back, &QPushButton::clicked, this, close);
    connect(this, &Form::closeBoxUsed, this, close);
}

QPushButton* PreviewScreen::build(int widthTwips) {
    // The whole page scrolls above the buttons: a room with many partial rows
    // is taller than the drawing area.
    m_scroll = new QScrollArea(client());
    m_scroll->setObjectName(QStringLiteral("previewScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    place(m_scroll, QRect(0, 0, widthTwips, 8900));
    m_scroll->setWidgetResizable(false);
    auto* print = addButton(QStringLiteral("Command1"), QRect(120, 9000, 1335, 375),
                            QStringLiteral("プリントアウト"));
    auto* back = addButton(QStringLiteral("Command2"), QRect(1560, 9000, 1335, 375),
                           QStringLiteral("中止（戻る）"));
    connect(print, &QPushButton::clicked, this, &PreviewScreen::printRequested);
    return back;
}

int PreviewScreen::pageCount() const { return m_data ? dataSheetPages(*m_data) : m_pageCount; }

void PreviewScreen::drawPage(int page, DrawingSurface& surface) const { m_draw(page, surface); }

void PreviewScreen::activate() {
    if (!m_project) {
        // As wide as the drawing area, as tall as the pages.
        m_canvas->setFixedSize(
            twips::px(kPageWidth),
            std::max(int(dataSheetPageHeight() * m_pageCount * kPageScale * twips::scale()) + 1,
                     twips::px(8900)));
        m_scroll->verticalScrollBar()->setValue(0);
        m_canvas->update();
        return;
    }
    // These stay the print offsets afterwards.
    m_project->setPrintOffsets(600, 600);
    // As wide as the drawing area, as tall as this room's sheet.
    const int pages = dataSheetPages(*m_data);
    const double bottom =
        pages > 1 ? dataSheetPageHeight() * pages
                  : m_data->print.printOffsetY + dataSheetHeight(m_data->roomBuffer) + 300;
    m_canvas->setFixedSize(twips::px(7830),
                           std::max(int(bottom * kDown * twips::scale()) + 1, twips::px(8900)));
    m_scroll->verticalScrollBar()->setValue(0);
    m_canvas->update();
}

PreviewScreen* showEstimatePreview(const Estimate& estimate) {
    auto* screen = new PreviewScreen(
        QStringLiteral("見積内訳書の表示"), estimatePageCount(estimate),
        [estimate](int page, DrawingSurface& surface) { mitsumoriSheet(estimate, page, surface); });
    screen->showScreen();
    return screen;
}
