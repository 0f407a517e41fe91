#include "printer_sink.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

PrinterSink::PrinterSink(const QPrinterInfo& printer) : m_info(printer) {}

PrinterSink::~PrinterSink() {
    m_surface.reset();
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

DrawingSurface* PrinterSink::beginDocument() {
    m_printer = std::make_unique<QPrinter>(m_info, QPrinter::HighResolution);
    m_printer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    m_printer->setDocName(QStringLiteral("ノルダ"));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get()))
        return nullptr;
    const double perTwip = m_printer->resolution() / 1440.0;
    m_surface = std::make_unique<PainterSurface>(*m_painter, perTwip, perTwip,
                                                 qRound(kSheetTextTwips * perTwip));
    return m_surface.get();
}

bool PrinterSink::endDocument() {
    m_surface.reset();
    const bool ok = m_painter && m_painter->end();
    m_painter.reset();
    m_printer.reset();
    return ok;
}

std::unique_ptr<PrintSink> defaultPrintSink(const QString& pdfPath) {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return std::make_unique<PdfSink>(pdfPath);
    return std::make_unique<PrinterSink>(printer);
}
