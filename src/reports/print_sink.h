#pragma once

#include "drawing_surface.h"

#include <QString>

#include <memory>

class QPainter;
class QPdfWriter;
class QSaveFile;

// Where one print command's documents go. Each document is one page: the
// printer gets a print job per document; a PDF file gets a page per document.
class PrintSink {
public:
    virtual ~PrintSink() = default;
    // The surface of the next document, named docName where the device keeps
    // a name (a print queue's job title); nullptr when the device fails.
    virtual DrawingSurface* beginDocument(const QString& docName = QString()) = 0;
    // Ends the document; false when the device fails.
    virtual bool endDocument() = 0;
    // After the last document; false when the output could not be completed.
    virtual bool finish() = 0;
    // The file this command's documents went to: the empty text for a printer,
    // and for a file when the command wrote no document into it.
    virtual QString destination() const = 0;
    // True when the file is one the user chose (プリンタの設定…), rather than
    // the PDF written because there is no printer.
    virtual bool fileChosen() const { return false; }
};

// Sheets' text height on paper: 7.5 points (150 twips). Seven half-width
// characters then fit the narrowest number column (幅 of the partial table,
// 556 twips after its text position) and the rows of 280 twips.
inline constexpr int kSheetTextTwips = 150;

// All documents of a command as the pages of one PDF file, fonts embedded,
// written through a temporary file. Nothing is written when no document was.
class PdfSink : public PrintSink {
public:
    explicit PdfSink(QString path, bool chosen = false);
    ~PdfSink() override;
    DrawingSurface* beginDocument(const QString& docName = QString()) override;
    bool endDocument() override { return m_painter != nullptr; }
    bool finish() override;
    QString destination() const override { return m_committed ? m_path : QString(); }
    bool fileChosen() const override { return m_chosen; }

private:
    QString m_path;
    bool m_chosen = false;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<PainterSurface> m_surface;
    bool m_failed = false;
    bool m_committed = false; // pages of this command are in the file
};

// Where the user asked print commands to go (プリンタの設定…): the default
// printer as described, a printer by name, or PDF files.
struct PrinterChoice {
    enum class Kind { Default, Printer, Pdf };
    Kind kind = Kind::Default;
    QString printerName; // Printer
    QString pdfPath;     // Pdf: the file named in the dialog
    bool operator==(const PrinterChoice&) const = default;
};
// The file a print command writes when the user chose PDF output at
// chosenPath: the chosen name with what the command prints, as the PDF in
// place of a printer is named ("見積.pdf" -> "見積_データ表.pdf"), so that the
// tally sheets do not replace the data sheets.
QString chosenPdfPath(const QString& chosenPath, const QString& defaultPdfPath);

// The PDF written in place of a printer: next to the job file, named after it
// and after what it holds ("<job>_データ表.pdf"); in fallbackDir when the
// project has no job file yet.
QString pdfPathFor(const QString& jobFilePath, const QString& fallbackDir, const QString& what);
