/*
 * PdfSink gathers every document it is given into one A4 portrait PDF: the first beginDocument
 * opens the file and the painter, and each later one adds a page. It writes through a QSaveFile,
 * so a file appears only when finish commits it. After any failure the sink stays failed and hands
 * out no more surfaces. The two path helpers choose where such a PDF is written.
 */
#include "print_sink.h"

#include "project/file_io.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

PdfSink::PdfSink(QString path, bool chosen) : m_path(std::move(path)), m_chosen(chosen) {}

// The surface refers to the painter, so it goes first; the file is not committed here, so an
// unfinished job leaves no PDF.
PdfSink::~PdfSink() {
    m_surface.reset();
    if (m_painter)
        m_painter->end();
}

// The name is ignored: all documents share one file.
DrawingSurface* PdfSink::beginDocument(const QString&) {
    if (m_failed)
        return nullptr;
    if (m_painter) {
        // Later documents reuse the same painter and surface on a new page.
        if (!m_writer->newPage()) {
            m_failed = true;
            return nullptr;
        }
        return m_surface.get();
    }
    // The file is opened only with the first document, so a job that prints nothing creates no
    // file.
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_failed = true;
        return nullptr;
    }
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    m_writer->setResolution(1440); // one device unit per twip
    m_writer->setCreator(QStringLiteral("ノルダ"));
    m_painter = std::make_unique<QPainter>(m_writer.get());
    // The painter is dropped so the destructor does not end a painter that never began.
    if (!m_painter->isActive()) {
        m_painter.reset();
        m_failed = true;
        return nullptr;
    }
    m_surface = std::make_unique<PainterSurface>(*m_painter, 1.0, 1.0, kSheetTextTwips);
    return m_surface.get();
}

bool PdfSink::finish() {
    if (m_failed)
        return false;
    if (!m_painter)
        return true; // nothing printed, nothing written
    // The surface goes first, then the painter is ended so the PDF is written into the save file,
    // and only then is the file committed.
    m_surface.reset();
    m_painter->end();
    m_painter.reset();
    m_writer.reset();
    m_committed = commitDurably(*m_file);
    return m_committed;
}

QString pdfPathFor(const QString& jobFilePath, const QString& fallbackDir, const QString& what) {
    if (jobFilePath.isEmpty())
        return QDir(fallbackDir)
            .filePath(QStringLiteral("ノルダ_") + what + QStringLiteral(".pdf"));
    const QFileInfo job(jobFilePath);
    // For "/work/a.job" and "集計表" this gives "/work/a_集計表.pdf"; completeBaseName drops only the
    // last suffix.
    return job.dir().filePath(job.completeBaseName() + u'_' + what + QStringLiteral(".pdf"));
}

QString chosenPdfPath(const QString& chosenPath, const QString& defaultPdfPath) {
    const QFileInfo chosen(chosenPath);
    const QString base = QFileInfo(defaultPdfPath).completeBaseName();
    const qsizetype cut = base.lastIndexOf(u'_');
    // The suffix keeps its underscore; a default name without one adds nothing. A default
    // "a_データ表.pdf" and a chosen "b.PDF" give "b_データ表.pdf".
    const QString what = cut < 0 ? QString() : base.mid(cut); // "_データ表"
    QString name = chosen.fileName();
    if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name.chop(4);
    // A chosen name that was only ".pdf" falls back to a fixed name.
    if (name.isEmpty())
        name = QStringLiteral("ノルダ");
    return chosen.dir().filePath(name + what + QStringLiteral(".pdf"));
}
