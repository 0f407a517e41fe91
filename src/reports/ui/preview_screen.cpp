#include "preview_screen.h"

#include "reports/data_sheet.h"
#include "reports/drawing_surface.h"
#include "widgets/palette.h"
#include "widgets/twips.h"

#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Page twips to the screen: 0.75 across and 0.6 down, as the form's own scale
// declares, then 15 twips to a pixel; the text is 6 points.
constexpr double kAcross = 0.75 / twips::kPerPixel;
constexpr double kDown = 0.6 / twips::kPerPixel;
constexpr int kTextPixels = 8; // 6 points at 96 dpi

class Canvas : public QWidget {
public:
    Canvas(const ProjectData& p, QWidget* parent) : QWidget(parent), m_project(p) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The pages one below the other, as printed, a dashed line between them.
        const double zoom = twips::scale();
        const int pages = dataSheetPages(m_project);
        const double pageHeight = dataSheetPageHeight() * kDown * zoom;
        for (int page = 0; page < pages; ++page) {
            painter.save();
            painter.translate(0, page * pageHeight);
            if (page > 0) {
                painter.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
                painter.drawLine(QPointF(0, 0), QPointF(width(), 0));
                painter.drawText(QPointF(4, 12), QStringLiteral("― %1 ページ目 ―").arg(page + 1));
            }
            PainterSurface surface(painter, kAcross * zoom, kDown * zoom,
                                   int(std::lround(kTextPixels * zoom)));
            detahyou(m_project, surface, page);
            painter.restore();
        }
    }

private:
    const ProjectData& m_project;
};

} // namespace

PreviewScreen::PreviewScreen(Project& project)
    : Form(QStringLiteral("frmSagyou"), QStringLiteral("データ表の表示"), 7830, 9495, false,
           colour::kLightGrey),
      m_project(project), m_data(project.data()) {
    // The whole page scrolls above the buttons: a room with many partial rows
    // is taller than the drawing area.
    m_scroll = new QScrollArea(client());
    m_scroll->setObjectName(QStringLiteral("previewScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    place(m_scroll, QRect(0, 0, 7830, 8900));
    m_canvas = new Canvas(project.data(), m_scroll);
    m_canvas->setObjectName(QStringLiteral("previewCanvas"));
    m_scroll->setWidget(m_canvas);
    m_scroll->setWidgetResizable(false);
    auto* print = addButton(QStringLiteral("Command1"), QRect(120, 9000, 1335, 375),
                            QStringLiteral("プリントアウト"));
    auto* back = addButton(QStringLiteral("Command2"), QRect(1560, 9000, 1335, 375),
                           QStringLiteral("中止（戻る）"));
    connect(print, &QPushButton::clicked, this, &PreviewScreen::printRequested);
    connect(back, &QPushButton::clicked, this, &PreviewScreen::roomSheetRequested);
}

void PreviewScreen::activate() {
    // These stay the print offsets afterwards.
    m_project.setPrintOffsets(600, 600);
    // As wide as the drawing area, as tall as this room's sheet.
    const int pages = dataSheetPages(m_data);
    const double bottom =
        pages > 1 ? dataSheetPageHeight() * pages
                  : m_data.print.printOffsetY + dataSheetHeight(m_data.roomBuffer) + 300;
    m_canvas->setFixedSize(twips::px(7830),
                           std::max(int(bottom * kDown * twips::scale()) + 1, twips::px(8900)));
    m_scroll->verticalScrollBar()->setValue(0);
    m_canvas->update();
}
