#include "pdf_output.h"

#include "data_sheet.h"
#include "drawing_surface.h"
#include "tally_sheet.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <functional>

namespace {

constexpr double kTextPoints = 9; // 180 twips: fits the 280-twip rows, 7 digits fit 875-twip columns

// One page per call of drawPage, written through a temporary file.
bool writePdf(const QString& path, int pages, const std::function<void(DrawingSurface&, int)>& drawPage) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(1440); // one device unit per twip
        writer.setCreator(QStringLiteral("ノルダ"));
        QPainter painter(&writer);
        if (!painter.isActive())
            return false;
        PainterSurface surface(painter, 1.0, 1.0, kTextPoints);
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                writer.newPage();
            drawPage(surface, i);
        }
    }
    return file.commit();
}

} // namespace

bool writeDataSheetsPdf(ProjectData& p, const QList<int>& rooms, const QString& path) {
    QList<int> named;
    for (int r : rooms)
        if (r >= 0 && r < layout::kRooms && !p.situmei[r].isEmpty())
            named << r;
    return writePdf(path, int(named.size()), [&](DrawingSurface& s, int i) {
        const int room = named[i];
        p.currentRoom = room;
        yobidasi(p);
        p.printRoomName = p.situmei[room];
        p.printRoomNumber = room + 1;
        detahyou(p, s);
    });
}

bool writeTallySheetsPdf(const ProjectData& p, const QList<int>& categories, bool fullPageRules,
                         const QString& path) {
    return writePdf(path, int(categories.size()), [&](DrawingSurface& s, int i) {
        SyukeiHyou(p, categories[i], fullPageRules, s);
    });
}
