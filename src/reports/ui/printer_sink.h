#pragma once

#include "reports/print_sink.h"

#include <QPrinterInfo>

#include <memory>

class QPrinter;

// A real printer: each document is a print job of its own, one A4 portrait page.
class PrinterSink : public PrintSink {
public:
    explicit PrinterSink(const QPrinterInfo& printer);
    ~PrinterSink() override;
    DrawingSurface* beginDocument() override;
    bool endDocument() override;
    bool finish() override { return true; }
    QString destination() const override { return QString(); }

private:
    QPrinterInfo m_info;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<PainterSurface> m_surface;
};

// The default printer, or a PDF file at pdfPath when the machine has none.
std::unique_ptr<PrintSink> defaultPrintSink(const QString& pdfPath);
