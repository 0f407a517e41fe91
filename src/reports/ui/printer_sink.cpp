/*
 * Chooses and drives the output of print commands. PrinterSink first checks that the queue still
 * takes jobs. It then opens a fresh QPrinter job for each document on A4 portrait with no margins,
 * and hands out a PainterSurface scaled from twips to printer pixels. endDocument ends that job
 * and drops the printer and painter. defaultPrintSink picks the system default printer, or a
 * PdfSink when there is none. PrinterSetup loads the user's choice from QSettings, changes it
 * through QPrintDialog and setChoice, and turns it into a sink for each command.
 */
#include "printer_sink.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>

#ifdef NORDA_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace {
// Whether the queue takes a job now. Qt hands a job to a stopped queue, to one
// that refuses jobs or to one removed meanwhile without a word, so ask the
// print system itself where it is CUPS.
bool queueReady(const QPrinterInfo& printer) {
    if (printer.isNull() || QPrinterInfo::printerInfo(printer.printerName()).isNull())
        return false; // removed since the command began
#ifdef NORDA_HAVE_CUPS
    // Asks CUPS afresh for each document, so a queue stopped or disabled between documents is
    // caught.
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.printerName().toUtf8().constData(), nullptr);
    if (!dest)
        return false;
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    // A destination that does not report whether it accepts jobs counts as accepting; qstrcmp
    // treats a missing state as different from "5", so that counts as ready too.
    const bool ready = (!accepting || qstrcmp(accepting, "true") == 0) && qstrcmp(state, "5") != 0;
    cupsFreeDests(1, dest);
    return ready;
#else
    return printer.state() != QPrint::Error && printer.state() != QPrint::Aborted;
#endif
}
} // namespace

PrinterSink::PrinterSink(const QPrinterInfo& printer) : m_info(printer) {}

PrinterSink::~PrinterSink() {
    // The surface paints through m_painter, so it goes first, and an unfinished job is ended
    // before the painter and printer are destroyed.
    m_surface.reset();
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

DrawingSurface* PrinterSink::beginDocument(const QString& docName) {
    if (!queueReady(m_info))
        return nullptr; // stopped (5), refusing jobs, or gone
    m_printer = std::make_unique<QPrinter>(m_info, QPrinter::HighResolution);
    m_printer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    m_printer->setDocName(docName.isEmpty() ? QStringLiteral("ノルダ") : docName);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get()))
        return nullptr;
    // Printer dots per twip, at 1440 twips to the inch: a 600 dpi printer gives 600 / 1440 ≈
    // 0.417.
    const double perTwip = m_printer->resolution() / 1440.0;
    m_surface = std::make_unique<PainterSurface>(*m_painter, perTwip, perTwip,
                                                 qRound(kSheetTextTwips * perTwip));
    return m_surface.get();
}

bool PrinterSink::endDocument() {
    m_surface.reset();
    // False when no painter was made (the queue was not ready), or when ending the job fails or
    // the painter never began.
    const bool ok = m_painter && m_painter->end();
    m_painter.reset();
    m_printer.reset();
    return ok;
}

std::unique_ptr<PrintSink> defaultPrintSink(const QString& pdfPath) {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
#ifdef NORDA_HAVE_CUPS
    // A default printer that is set but gone (removed since) is a printer that
    // fails, not a machine without one.
    const char* configured = cupsGetDefault();
    // Only a non-empty default name counts as configured; the sink built from an empty
    // QPrinterInfo fails queueReady on every document.
    if (printer.isNull() && configured && *configured)
        return std::make_unique<PrinterSink>(QPrinterInfo()); // refuses every document
#endif
    if (printer.isNull())
        return std::make_unique<PdfSink>(pdfPath);
    return std::make_unique<PrinterSink>(printer);
}

namespace {
std::unique_ptr<QSettings> settingsAt(const QString& file) {
    // The empty name means the user's own settings store for the program, in the platform's native
    // format.
    if (file.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("norda"), QStringLiteral("norda"));
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}
} // namespace

PrinterSetup::PrinterSetup(const QString& settingsFile) : m_settingsFile(settingsFile) {
    const auto settings = settingsAt(m_settingsFile);
    const QString kind = settings->value(QStringLiteral("printer/kind")).toString();
    // Any other or missing kind leaves m_choice as constructed, which sends commands to
    // defaultPrintSink.
    if (kind == QLatin1String("printer")) {
        m_choice.kind = PrinterChoice::Kind::Printer;
        m_choice.printerName = settings->value(QStringLiteral("printer/name")).toString();
    } else if (kind == QLatin1String("pdf")) {
        m_choice.kind = PrinterChoice::Kind::Pdf;
        m_choice.pdfPath = settings->value(QStringLiteral("printer/pdf")).toString();
    }
}

void PrinterSetup::setChoice(const PrinterChoice& choice) {
    m_choice = choice;
    const auto settings = settingsAt(m_settingsFile);
    // The whole group is removed first, so no key of an earlier kind stays behind, such as a PDF
    // path after a printer is chosen; a Default choice then leaves no kind at all.
    settings->remove(QStringLiteral("printer"));
    switch (choice.kind) {
    case PrinterChoice::Kind::Default:
        break;
    case PrinterChoice::Kind::Printer:
        settings->setValue(QStringLiteral("printer/kind"), QStringLiteral("printer"));
        settings->setValue(QStringLiteral("printer/name"), choice.printerName);
        break;
    case PrinterChoice::Kind::Pdf:
        settings->setValue(QStringLiteral("printer/kind"), QStringLiteral("pdf"));
        settings->setValue(QStringLiteral("printer/pdf"), choice.pdfPath);
        break;
    }
    settings->sync();
}

bool PrinterSetup::ask(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    // The dialog opens on the current choice, so OK without changes keeps it.
    if (m_choice.kind == PrinterChoice::Kind::Pdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_choice.pdfPath);
    } else if (m_choice.kind == PrinterChoice::Kind::Printer) {
        printer.setPrinterName(m_choice.printerName);
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPrinter"));
    dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
    // Only where the documents go: each command prints its own pages.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    // The dialog prints nothing itself: its 印刷 button only takes the choice.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isDefault())
            button->setText(QStringLiteral("OK"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PrinterChoice chosen;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        chosen.kind = PrinterChoice::Kind::Pdf;
        chosen.pdfPath = printer.outputFileName();
        // A PDF output with no file name is treated as a cancel: the earlier choice stays.
        if (chosen.pdfPath.isEmpty())
            return false;
    } else {
        chosen.kind = PrinterChoice::Kind::Printer;
        chosen.printerName = printer.printerName();
    }
    setChoice(chosen);
    return true;
}

std::unique_ptr<PrintSink> PrinterSetup::sink(const QString& pdfPath) const {
    switch (m_choice.kind) {
    case PrinterChoice::Kind::Default:
        break;
    case PrinterChoice::Kind::Printer:
        // A printer removed since it was chosen refuses every document: the
        // command says it could not print.
        return std::make_unique<PrinterSink>(QPrinterInfo::printerInfo(m_choice.printerName));
    case PrinterChoice::Kind::Pdf:
        return std::make_unique<PdfSink>(chosenPdfPath(m_choice.pdfPath, pdfPath), true);
    }
    // Kind::Default breaks out of the switch to here, as does any kind the switch does not name.
    return defaultPrintSink(pdfPath);
}
