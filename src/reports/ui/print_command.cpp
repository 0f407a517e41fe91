/*
 * Helpers shared by the print dialogs: they pick the PDF written in place of a printer, wrap a
 * destination path so a message box shows it whole, move the offset boxes' millimetre text into
 * and out of the project's print settings, and report how printing ended. SheetProgress hands a
 * printing loop a callback that takes the sheets printed so far and the total. The callback opens
 * a modal progress dialog only when the total exceeds kFew, and returns false once 中止 is clicked
 * so the loop stops. After the loop, close() removes the dialog; tellCancelled then reads
 * printed() and total().
 */
#include "print_command.h"

#include "reports/print_settings.h"
#include "reports/print_sink.h"
#include "widgets/entry_rules.h"
#include "widgets/prompts.h"

#include <QDir>
#include <QProgressDialog>

namespace printcommand {

QString pdfPath(const ProjectData& p, const QString& what) {
    // Falls back to the working directory when the project has no program directory.
    return pdfPathFor(p.file.jobFilePath,
                      p.programDir.isEmpty() ? QDir::currentPath() : p.programDir, what);
}

QString wholePath(const QString& path, int width) {
    const QString native = QDir::toNativeSeparators(path);
    QStringList lines{QString()};
    QString part;
    auto put = [&](const QString& piece) {
        // A piece that would overflow starts a new line, unless the current line is still empty.
        // So a single piece is never split here. With width 5, "ab/cdef/g" gives "ab/", "cdef/"
        // and "g" on three lines.
        if (!lines.last().isEmpty() && lines.last().size() + piece.size() > width)
            lines << QString();
        lines.last() += piece;
    };
    for (const QChar c : native) {
        part += c;
        // A run with no separator is cut every `width` characters, so no piece is longer than a
        // line.
        if (c == QDir::separator() || part.size() >= width) {
            put(part);
            part.clear();
        }
    }
    // Puts the tail after the last separator. An empty path yields one empty line, so the result
    // is empty.
    put(part);
    return lines.join(u'\n');
}

void tellDestination(Prompts& prompts, QWidget* parent, const PrintSink& sink) {
    // A printer sink has no destination, so nothing is said when the documents went to a printer.
    if (sink.destination().isEmpty())
        return;
    const QString why = sink.fileChosen()
                            ? QStringLiteral("PDFファイルに出力しました。\n")
                            : QStringLiteral("プリンターがないため、PDFファイルに出力しました。\n");
    prompts.message(parent, why + wholePath(sink.destination()), Prompts::kAppTitle);
}

bool takeOffsets(Project& project, QLineEdit* across, QLineEdit* down) {
    const auto offsets = printsettings::offsetsFromMm(numberText(across), numberText(down));
    // Either box out of range rejects both, and the project's offsets stay as they were.
    if (!offsets) {
        across->clear();
        down->clear();
        return false;
    }
    project.setPrintOffsets(offsets->x, offsets->y);
    return true;
}

void showOffsets(const PrintSettings& settings, QLineEdit* across, QLineEdit* down) {
    across->setText(printsettings::offsetMmText(settings.printOffsetX));
    down->setText(printsettings::offsetMmText(settings.printOffsetY));
}

// The dialog is owned here and deleted with the progress object, even if close() was never called.
SheetProgress::~SheetProgress() { delete m_dialog; }

void SheetProgress::close() {
    delete m_dialog;
    m_dialog = nullptr;
}

PrintProgress SheetProgress::callback() {
    return [this](int printed, int total) {
        m_printed = printed;
        m_total = total;
        // Three sheets or fewer never open the dialog, and they cannot be cancelled.
        if (total <= kFew)
            return true;
        if (!m_dialog) {
            // The dialog is made once, on the first call above kFew, and its range is fixed by the
            // total of that call.
            m_dialog = new QProgressDialog(m_parent);
            m_dialog->setObjectName(QStringLiteral("dlgInsatuchu"));
            m_dialog->setWindowTitle(Prompts::kAppTitle);
            m_dialog->setWindowModality(Qt::WindowModal);
            m_dialog->setCancelButtonText(QStringLiteral("中止"));
            m_dialog->setRange(0, total);
            m_dialog->setMinimumDuration(0);
        }
        // Checked before the label change too, so a click taken in during the previous sheet stops
        // the loop before anything more is shown.
        if (m_dialog->wasCanceled()) {
            m_cancelled = true;
            return false;
        }
        // printed + 1 names the sheet about to print: with 2 printed of 10, the label reads 3 /
        // 10.
        m_dialog->setLabelText(QStringLiteral("印刷中… %1 / %2").arg(printed + 1).arg(total));
        m_dialog->setValue(printed); // shows it, and takes in a click on 中止
        if (m_dialog->wasCanceled()) {
            m_cancelled = true;
            return false;
        }
        return true;
    };
}

void tellCancelled(Prompts& prompts, QWidget* parent, const SheetProgress& progress) {
    prompts.message(parent,
                    QStringLiteral("印刷を中止しました。（%1 / %2 枚を印刷しました）")
                        .arg(progress.printed())
                        .arg(progress.total()),
                    Prompts::kAppTitle);
}

} // namespace printcommand
