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
    DrawingSurface* beginDocument(const QString& docName = QString()) override;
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

class QWidget;

// The printer of the user's choice (ファイル → 集計・印刷 → プリンタの設定…):
// Qt's printer selection, PDF output included. The choice holds for the rest
// of the session and is kept with QSettings for the next one (the only
// setting the program keeps); without one, print commands go where
// defaultPrintSink sends them.
class PrinterSetup {
public:
    // settingsFile: an INI file to keep the choice in (tests); the empty text
    // for the user's own settings.
    explicit PrinterSetup(const QString& settingsFile = QString());
    const PrinterChoice& choice() const { return m_choice; }
    // Takes a choice for this session and the next ones.
    void setChoice(const PrinterChoice& choice);
    // QPrintDialog over parent; false when the user cancelled (nothing changes).
    bool ask(QWidget* parent);
    // Where a print command goes; pdfPath is the PDF written in place of a
    // printer (its name also names the file of a chosen PDF output).
    std::unique_ptr<PrintSink> sink(const QString& pdfPath) const;

private:
    QString m_settingsFile;
    PrinterChoice m_choice;
};
