#include "print_command.h"

#include "reports/print_settings.h"
#include "reports/print_sink.h"
#include "shell/prompts.h"

#include <QDir>

namespace printcommand {

QString pdfPath(const ProjectData& p, const QString& what) {
    return pdfPathFor(p.file.jobFilePath,
                      p.programDir.isEmpty() ? QDir::currentPath() : p.programDir, what);
}

void tellDestination(Prompts& prompts, QWidget* parent, const PrintSink& sink) {
    if (!sink.destination().isEmpty())
        prompts.message(parent,
                        QStringLiteral("プリンターがないため、PDFファイルに出力しました。\n") +
                            QDir::toNativeSeparators(sink.destination()),
                        Prompts::kAppTitle);
}

bool takeOffsets(PrintSettings& settings, QLineEdit* across, QLineEdit* down) {
    const auto offsets = printsettings::offsetsFromMm(across->text(), down->text());
    if (!offsets) {
        across->clear();
        down->clear();
        return false;
    }
    settings.printOffsetX = offsets->x;
    settings.printOffsetY = offsets->y;
    return true;
}

void showOffsets(const PrintSettings& settings, QLineEdit* across, QLineEdit* down) {
    across->setText(printsettings::offsetMmText(settings.printOffsetX));
    down->setText(printsettings::offsetMmText(settings.printOffsetY));
}

} // namespace printcommand
