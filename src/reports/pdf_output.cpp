/*
 * Turns lists of rooms or tally categories into a series of print documents on a PrintSink, each
 * named so it can be told apart in a queue, and writes the same series straight into a PDF.
 * printAll is the loop both kinds share: it asks the progress callback, opens a document, draws it
 * and closes it, stopping at the first failure of the sink. printDataSheets first expands each
 * named room into its pages, so the progress counts pages. It then loads a room's buffer again
 * only when the next page belongs to another room. The PDF writers finish the sink only after
 * every document was drawn.
 */
#include "pdf_output.h"

#include "data_sheet.h"
#include "print_sink.h"
#include "tally.h"
#include "tally_sheet.h"

namespace {

// True when every item was printed or the user stopped early; false as soon as the sink cannot
// begin or end a document, leaving the later items unprinted; name is called only for items
// actually reached.
template <typename Name, typename Draw>
bool printAll(PrintSink& sink, const QList<int>& items, const PrintProgress& progress, Name name,
              Draw draw) {
    for (int i = 0; i < items.size(); ++i) {
        // i is the number of documents already printed; an empty callback is never asked.
        if (progress && !progress(i, int(items.size())))
            return true; // stopped by the user: what was printed stays printed
        const int item = items[i];
        DrawingSurface* surface = sink.beginDocument(name(item));
        if (!surface)
            return false;
        draw(*surface, item);
        if (!sink.endDocument())
            return false;
    }
    return true;
}

} // namespace

namespace {
// The project's name as one line of a job title.
QString jobTitle(const JobContents& p) {
    // simplified turns runs of whitespace, line breaks included, into single blanks; the loop then
    // blanks any other character below U+0020 left in the text.
    QString t = p.kouji.toText().simplified();
    for (QChar& c : t)
        if (c.unicode() < 0x20)
            c = u' ';
    // An empty project name falls back to a fixed title; a long one is cut to 100 characters.
    return t.isEmpty() ? QStringLiteral("ノルダ") : t.left(100);
}
} // namespace

QString dataSheetDocName(const JobContents& p, int roomNumber, const QString& roomName) {
    // trimmed drops the trailing blank left when the room name is empty.
    return QStringLiteral("%1 データ表 部屋%2 %3")
        .arg(jobTitle(p))
        .arg(roomNumber)
        .arg(roomName.simplified().left(60))
        .trimmed();
}

QString tallySheetDocName(const JobContents& p, int category) {
    // Both arguments are filled in one pass, so a % sign inside the project name is not taken for
    // a further placeholder.
    return QStringLiteral("%1 集計表 %2").arg(jobTitle(p), tally::categoryName(category));
}

QList<int> namedRooms(const JobContents& p, const QList<int>& rooms) {
    QList<int> named;
    // Indices outside the room table and rooms without a name are dropped; the rest keep their
    // order and any repeats.
    for (int r : rooms)
        if (r >= 0 && r < layout::kRooms && !p.situmei[r].isEmpty())
            named << r;
    return named;
}

bool printDataSheets(const ProjectData& p, const QList<int>& rooms, PrintSink& sink,
                     const PrintProgress& progress) {
    // Every page counts: a room whose partial rows continue takes two or more.
    struct Page {
        int room, page;
    };
    // Built before printing, so the total given to the progress callback is the number of pages,
    // not rooms.
    QList<Page> pages;
    for (int room : namedRooms(p.job, rooms)) {
        const RoomBuffer b = bufferOf(p.job.rooms[room]);
        // The page count depends on the vertical print offset as well as the room's rows.
        for (int k = 0, n = dataSheetPages(b, p.print.printOffsetY); k < n; ++k)
            pages.append({room, k});
    }
    // printAll is driven by indices into pages, so every page is its own document.
    QList<int> order;
    for (int i = 0; i < pages.size(); ++i)
        order << i;
    // The buffer last built; pages of one room lie next to each other, so it is rebuilt only when
    // the room changes.
    int loaded = -1;
    RoomBuffer b;
    const auto name = [&](int i) {
        const Page& page = pages[i];
        return dataSheetDocName(p.job, page.room + 1, p.job.situmei[page.room]) +
               (page.page > 0 ? QStringLiteral(" %1ページ目").arg(page.page + 1) : QString());
    };
    return printAll(sink, order, progress, name, [&](DrawingSurface& s, int i) {
        const Page& page = pages[i];
        if (page.room != loaded) {
            b = bufferOf(p.job.rooms[page.room]);
            loaded = page.room;
        }
        detahyou(p, b, page.room + 1, p.job.situmei[page.room], s, page.page);
    });
}

bool printTallySheets(const ProjectData& p, const QList<int>& categories, bool fullPageRules,
                      PrintSink& sink, const PrintProgress& progress) {
    const auto name = [&](int category) { return tallySheetDocName(p.job, category); };
    return printAll(sink, categories, progress, name, [&](DrawingSurface& s, int category) {
        SyukeiHyou(p, category, fullPageRules, s);
    });
}

bool writeDataSheetsPdf(const ProjectData& p, const QList<int>& rooms, const QString& path) {
    PdfSink sink(path);
    // When printing fails, finish is not called; the sink's destructor then ends the painter
    // without committing the file.
    return printDataSheets(p, rooms, sink) && sink.finish();
}

bool writeTallySheetsPdf(const ProjectData& p, const QList<int>& categories, bool fullPageRules,
                         const QString& path) {
    PdfSink sink(path);
    return printTallySheets(p, categories, fullPageRules, sink) && sink.finish();
}
