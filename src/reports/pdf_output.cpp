#include "pdf_output.h"

#include "data_sheet.h"
#include "print_sink.h"
#include "tally_sheet.h"

namespace {

template <typename Draw>
bool printAll(PrintSink& sink, const QList<int>& items, const PrintProgress& progress, Draw draw) {
    for (int i = 0; i < items.size(); ++i) {
        if (progress && !progress(i, int(items.size())))
            return true; // stopped by the user: what was printed stays printed
        const int item = items[i];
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

QList<int> namedRooms(const JobContents& p, const QList<int>& rooms) {
    QList<int> named;
    for (int r : rooms)
        if (r >= 0 && r < layout::kRooms && !p.situmei[r].isEmpty())
            named << r;
    return named;
}

bool printDataSheets(const ProjectData& p, const QList<int>& rooms, PrintSink& sink,
                     const PrintProgress& progress) {
    return printAll(sink, namedRooms(p.job, rooms), progress, [&](DrawingSurface& s, int room) {
        detahyou(p, bufferOf(p.job.rooms[room]), room + 1, p.job.situmei[room], s);
    });
}

bool printTallySheets(const ProjectData& p, const QList<int>& categories, bool fullPageRules,
                      PrintSink& sink, const PrintProgress& progress) {
    return printAll(sink, categories, progress, [&](DrawingSurface& s, int category) {
        SyukeiHyou(p, category, fullPageRules, s);
    });
}

bool writeDataSheetsPdf(const ProjectData& p, const QList<int>& rooms, const QString& path) {
    PdfSink sink(path);
    return printDataSheets(p, rooms, sink) && sink.finish();
}

bool writeTallySheetsPdf(const ProjectData& p, const QList<int>& categories, bool fullPageRules,
                         const QString& path) {
    PdfSink sink(path);
    return printTallySheets(p, categories, fullPageRules, sink) && sink.finish();
}
