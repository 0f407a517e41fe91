/*
 * Carries out the 見積 menu's print, preview and workbook commands. Each command first passes
 * goOnWithoutList, then builds the bill with currentEstimate and hands it to the printer, the
 * preview window or the workbook writer. The outcome is then reported through Prompts.
 */
#include "estimate_commands.h"

#include "document/price_book.h"
#include "document/project.h"
#include "estimate/estimate_sheet.h"
#include "estimate/estimate_workbook.h"
#include "reports/print_sink.h"
#include "reports/ui/preview_screen.h"
#include "reports/ui/print_command.h"
#include "widgets/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace estimatecmd {

namespace {

// A list that could not be read prices nothing: said before the bill goes out.
bool goOnWithoutList(const PriceBook& book, Prompts& prompts, QWidget* parent) {
    // An empty load error means the list was read. Otherwise the user sees the error and the
    // answer decides; OK goes on with an unpriced bill.
    if (book.loadError().isEmpty())
        return true;
    return prompts.message(parent,
                           book.loadError() +
                               QStringLiteral("\n\n単価なしの見積内訳書になります。続けますか？"),
                           Prompts::kAppTitle, Prompts::Buttons::OkCancel);
}

} // namespace

// The bill is rebuilt on every call, so a print started from a preview prices the project as it is
// at that moment.
Estimate currentEstimate(const Project& project, const PriceBook& book) {
    return buildEstimate(project.data().job, book.mode(), book.list());
}

void print(const Project& project, const PriceBook& book, Prompts& prompts, QWidget* parent) {
    using namespace printcommand;
    if (!goOnWithoutList(book, prompts, parent))
        return;
    const Estimate e = currentEstimate(project, book);
    auto sink = prompts.printSink(pdfPath(project.data(), QStringLiteral("見積内訳書")));
    SheetProgress progress(parent);
    const bool printed = printEstimate(e, *sink, progress.callback());
    // The progress window is closed before any message appears.
    progress.close(); // never left over a message
    // A sheet that printed but whose sink could not finish still counts as a failure.
    if (!printed || !sink->finish()) {
        prompts.message(parent, kPrintFailed, Prompts::kAppTitle);
        return;
    }
    tellDestination(prompts, parent, *sink);
    // A cancelled run still reports where its output went, then says it was cancelled.
    if (progress.cancelled())
        tellCancelled(prompts, parent, progress);
}

void preview(const Project& project, const PriceBook& book, Prompts& prompts, QWidget* parent) {
    if (!goOnWithoutList(book, prompts, parent))
        return;
    PreviewScreen* window = showEstimatePreview(currentEstimate(project, book));
    // プリントアウト prints the bill as it stands then, from the preview.
    QObject::connect(
        window, &PreviewScreen::printRequested, window,
        [&project, &book, &prompts, window] { print(project, book, prompts, window); });
}

void exportWorkbook(const Project& project, const PriceBook& book, Prompts& prompts,
                    QWidget* parent) {
    if (!goOnWithoutList(book, prompts, parent))
        return;
    const ProjectData& p = project.data();
    const QFileInfo job(p.file.jobFilePath);
    // For example, the job file /a/工事.nrd proposes /a/工事_見積.xlsx; an unsaved project proposes a
    // name in Documents.
    const QString proposed =
        p.file.hasJobFile
            ? job.dir().filePath(job.completeBaseName() + QStringLiteral("_見積.xlsx"))
            : QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                  .filePath(QStringLiteral("ノルダ_見積.xlsx"));
    const QString path = prompts.exportFileName(parent, proposed);
    // An empty path means the dialog was cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    const QString where = printcommand::wholePath(path);
    if (exporting::writeEstimateWorkbook(p.job, currentEstimate(project, book), path) !=
        FileStatus::Ok)
        prompts.message(parent,
                        QStringLiteral("書き出しできませんでした。\n") + where + u'\n' +
                            lastWriteFailure().reason,
                        Prompts::kAppTitle);
    else
        prompts.message(parent, QStringLiteral("Excelファイルに書き出しました。\n") + where,
                        Prompts::kAppTitle);
}

} // namespace estimatecmd
