#include "pdf_output.h"

#include "data_sheet.h"
#include "print_sink.h"
#include "tally_sheet.h"

namespace {

template <typename Draw> bool printAll(PrintSink& sink, const QList<int>& items, Draw draw) {
    for (int item : items) {
        DrawingSurface* surface = sink.beginDocument();
        if (!surface)
            return false;
        draw(*surface, item);
        if (!sink.endDocument())
            return false;
    }
    return true;
}

} // namespace

bool printDataSheets(ProjectData& p, const QList<int>& rooms, PrintSink& sink) {
    QList<int> named;
    for (int r : rooms)
        if (r >= 0 && r < layout::kRooms && !p.job.situmei[r].isEmpty())
            named << r;
    return printAll(sink, named, [&](DrawingSurface& s, int room) {
        loadRoomIntoBuffer(p, room);
        p.print.printRoomName = p.job.situmei[room];
        p.print.printRoomNumber = room + 1;
        detahyou(p, s);
    });
}

bool printTallySheets(const ProjectData& p, const QList<int>& categories, bool fullPageRules,
                      PrintSink& sink) {
    return printAll(sink, categories, [&](DrawingSurface& s, int category) {
        SyukeiHyou(p, category, fullPageRules, s);
    });
}

bool writeDataSheetsPdf(ProjectData& p, const QList<int>& rooms, const QString& path) {
    PdfSink sink(path);
    return printDataSheets(p, rooms, sink) && sink.finish();
}

bool writeTallySheetsPdf(const ProjectData& p, const QList<int>& categories, bool fullPageRules,
                         const QString& path) {
    PdfSink sink(path);
    return printTallySheets(p, categories, fullPageRules, sink) && sink.finish();
}
