/*
 * Opens a PDF or an image file as pages and renders them on one worker thread into tiles and small
 * whole-page previews. Finished images are posted back to the GUI thread, which owns m_cache,
 * m_previews and m_pending. Each job holds the Source it was queued with; if open or close has
 * replaced it by the time the result arrives, the result is dropped. The view calls setWanted,
 * tile, preview and request on each paint.
 */
#include "tile_renderer.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>

#include <mutex>

// All four fields are hashed, so tiles that differ only in page or zoom key never share a cache
// slot.
size_t qHash(const TileKey& k, size_t seed) {
    return qHashMulti(seed, k.page, k.zoomKey, k.tx, k.ty);
}

// What the worker renders from: its own document (QtPdf serialises the
// library's calls itself) or the decoded image. Shared with queued jobs so a
// job outliving a new open() renders nothing wrong.
struct TileRenderer::Source {
    // The lock serialises rendering between the worker and renderNow on the calling thread.
    std::mutex mutex;
    std::unique_ptr<QPdfDocument> pdf;
    QList<QImage> images;
    // Written by the GUI thread and read by the worker, hence atomic.
    std::atomic<int> wantedPage{-1};
    std::atomic<qint64> wantedZoom{0};

    QImage render(int page, const QRect& pixels, double zoom) {
        std::lock_guard lock(mutex);
        // The page is laid out at the full scaled size, and the clip rectangle then picks out just
        // the requested pixels.
        if (pdf) {
            const QSizeF pts = pdf->pagePointSize(page);
            QPdfDocumentRenderOptions options;
            options.setScaledSize(QSize(qRound(pts.width() * zoom), qRound(pts.height() * zoom)));
            options.setScaledClipRect(pixels);
            return pdf->render(page, pixels.size(), options);
        }
        // An image page is drawn shifted by the block's top-left and then scaled, so image pixel
        // (0,0) lands at page pixel (0,0).
        if (page < 0 || page >= images.size())
            return {};
        QImage out(pixels.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        // Smooth filtering is used only below 4×; at 4× and more each source pixel is drawn as a
        // sharp block.
        p.setRenderHint(QPainter::SmoothPixmapTransform, zoom < 4);
        p.translate(-pixels.topLeft());
        p.scale(zoom, zoom);
        p.drawImage(QPointF(0, 0), images[page]);
        return out;
    }
};

TileRenderer::TileRenderer(QObject* parent) : QObject(parent) {
    // One thread, so jobs run one at a time in the order they were queued.
    m_pool.setMaxThreadCount(1);
    // Cost is counted in KiB: 256 × 1024 KiB.
    m_cache.setMaxCost(256 * 1024); // KiB: 256 MB of tiles
}

TileRenderer::~TileRenderer() {
    // Queued jobs are dropped and a running one is awaited, since its result lambda captures this.
    m_pool.clear();
    m_pool.waitForDone();
}

void TileRenderer::close() {
    m_pool.clear();
    m_pool.waitForDone();
    // Dropping the source after the pool has stopped means no job is using it; pages and sizes go
    // with it.
    m_source.reset();
    m_cache.clear();
    m_previews.clear();
    m_pending.clear();
    m_sizes.clear();
    m_pageCount = 0;
}

bool TileRenderer::open(const QString& path, QString* error) {
    // Closing first means a failed open leaves no drawing: no source and zero pages.
    close();
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("図面が見つかりません：%1").arg(path));
    if (!info.isFile())
        return fail(QStringLiteral("図面はファイルではありません：%1").arg(path));
    auto source = std::make_shared<Source>();
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        return fail(
            QStringLiteral("図面を読み取れません（%1）：%2").arg(probe.errorString(), path));
    // Whether the file is a PDF is decided by its first five bytes, not its file name.
    const bool pdf = probe.peek(5) == "%PDF-";
    probe.close();
    if (pdf) {
        source->pdf = std::make_unique<QPdfDocument>();
        if (source->pdf->load(path) != QPdfDocument::Error::None || source->pdf->pageCount() < 1)
            return fail(QStringLiteral("PDF を開けません（壊れているか、パスワード付きです）：%1")
                            .arg(path));
        for (int i = 0; i < source->pdf->pageCount(); ++i)
            m_sizes << source->pdf->pagePointSize(i);
    } else {
        QImageReader reader(path);
        // Orientation metadata in the image is applied, so sizes and pixels are upright.
        reader.setAutoTransform(true);
        if (!reader.canRead())
            return fail(QStringLiteral("図面として読めない形式です：%1").arg(path));
        // Each frame of a multi-image file becomes a page; a frame that fails to read fails the
        // whole open.
        do {
            QImage image = reader.read();
            if (image.isNull())
                return fail(
                    QStringLiteral("画像を読めません（%1）：%2").arg(reader.errorString(), path));
            source->images << image;
            m_sizes << QSizeF(image.size());
        } while (reader.jumpToNextImage());
    }
    // State is set only after everything has loaded, so the failure paths above leave the renderer
    // closed.
    m_source = std::move(source);
    m_isPdf = pdf;
    m_pageCount = int(m_sizes.size());
    return true;
}

QSizeF TileRenderer::pageSize(int page) const {
    // A page out of range gives an empty size, which fitPage and fitWidth treat as nothing to fit.
    return page >= 0 && page < m_sizes.size() ? m_sizes[page] : QSizeF();
}

void TileRenderer::setWanted(int page, qint64 zoomKey) {
    if (!m_source)
        return;
    m_source->wantedPage = page;
    m_source->wantedZoom = zoomKey;
}

QImage TileRenderer::tile(const TileKey& key) const {
    const QImage* hit = m_cache.object(key);
    return hit ? *hit : QImage();
}

QImage TileRenderer::preview(int page) {
    if (m_previews.contains(page))
        return m_previews.value(page);
    queuePreview(page);
    return {};
}

void TileRenderer::queuePreview(int page) {
    // Zoom key −1 keeps a pending preview apart from any tile of the same page.
    const TileKey key{page, -1, 0, 0};
    if (!m_source || m_pending.contains(key))
        return;
    m_pending.insert(key);
    const QSizeF size = pageSize(page);
    std::shared_ptr<Source> source = m_source;
    m_pool.start([this, source, key, size] {
        // The longest side becomes 1024 pixels: an 842×595 page gives zoom ≈ 1.216 and an image of
        // 1024×724.
        const double zoom = 1024.0 / std::max(size.width(), size.height());
        const QImage image = source->render(
            key.page, QRect(0, 0, qRound(size.width() * zoom), qRound(size.height() * zoom)), zoom);
        QMetaObject::invokeMethod(
            this,
            [this, source, key, image] {
                // The result is applied on the GUI thread. If the drawing was reopened meanwhile,
                // m_pending was already cleared by close, so the result is simply dropped.
                if (source != m_source)
                    return;
                m_pending.remove(key);
                if (!image.isNull()) {
                    m_previews.insert(key.page, image);
                    emit tileReady();
                }
            },
            Qt::QueuedConnection);
    });
}

void TileRenderer::request(const QList<TileKey>& keys) {
    if (!m_source)
        return;
    QList<TileKey> wanted;
    // The bounding box of all the wanted tiles. Example: tiles (2,1), (3,1) and (2,2) give a span
    // 2 tiles wide and 2 tall, rendered as one block.
    QRect span; // in tiles
    for (const TileKey& k : keys)
        if (!m_cache.contains(k) && !m_pending.contains(k)) {
            wanted << k;
            span |= QRect(k.tx, k.ty, 1, 1);
        }
    if (wanted.isEmpty())
        return;
    for (const TileKey& k : wanted)
        m_pending.insert(k);
    const QSizeF size = pageSize(wanted.first().page);
    std::shared_ptr<Source> source = m_source;
    m_pool.start([this, source, wanted, span, size] {
        const TileKey& first = wanted.first();
        QList<QImage> images;
        // Dropped unrendered when the view has moved to another page or zoom.
        if (first.page == source->wantedPage && first.zoomKey == source->wantedZoom) {
            // Every key in a batch is taken to share the first key's page and zoom, as paintPage
            // asks for them.
            const double zoom = first.zoomKey / 1e6;
            const QRect full(0, 0, qRound(size.width() * zoom), qRound(size.height() * zoom));
            // The block is cut to the page, so edge tiles come out smaller than kTile.
            const QRect pixels = QRect(span.x() * kTile, span.y() * kTile, span.width() * kTile,
                                       span.height() * kTile)
                                     .intersected(full);
            const QImage block =
                pixels.isEmpty() ? QImage() : source->render(first.page, pixels, zoom);
            for (const TileKey& k : wanted) {
                const QRect tile =
                    QRect(k.tx * kTile, k.ty * kTile, kTile, kTile).intersected(full);
                // Each tile is copied out of the block in block coordinates; a skipped or failed
                // render leaves null images.
                images << (block.isNull() || tile.isEmpty()
                               ? QImage()
                               : block.copy(tile.translated(-pixels.topLeft())));
            }
        }
        QMetaObject::invokeMethod(
            this,
            [this, source, wanted, images] {
                if (source != m_source)
                    return;
                for (qsizetype i = 0; i < wanted.size(); ++i) {
                    m_pending.remove(wanted[i]);
                    const QImage image = images.value(i);
                    // The result is cached only if non-null, at a cost of at least 1 KiB. A
                    // dropped batch just leaves m_pending, so a later paint can ask for it again.
                    if (!image.isNull())
                        m_cache.insert(wanted[i], new QImage(image),
                                       int(image.sizeInBytes() / 1024) + 1);
                }
                // A repaint is signalled only when this batch was rendered rather than skipped.
                if (!images.isEmpty())
                    emit tileReady();
            },
            Qt::QueuedConnection);
    });
}

void TileRenderer::clearCache() {
    // Jobs still pending are not cancelled, so their results are still stored when they arrive.
    m_cache.clear();
    m_previews.clear();
}

QImage TileRenderer::renderNow(int page, const QRect& pixels, double zoom) {
    // Renders synchronously on the caller's thread and bypasses the cache, taking the same lock as
    // the worker.
    return m_source ? m_source->render(page, pixels, zoom) : QImage();
}
