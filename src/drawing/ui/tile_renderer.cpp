#include "tile_renderer.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>

#include <mutex>

size_t qHash(const TileKey& k, size_t seed) {
    return qHashMulti(seed, k.page, k.zoomKey, k.tx, k.ty);
}

// What the worker renders from: its own document (QtPdf serialises the
// library's calls itself) or the decoded image. Shared with queued jobs so a
// job outliving a new open() renders nothing wrong.
struct TileRenderer::Source {
    std::mutex mutex;
    std::unique_ptr<QPdfDocument> pdf;
    QList<QImage> images;
    std::atomic<int> wantedPage{-1};
    std::atomic<qint64> wantedZoom{0};

    QImage render(int page, const QRect& pixels, double zoom) {
        std::lock_guard lock(mutex);
        if (pdf) {
            const QSizeF pts = pdf->pagePointSize(page);
            QPdfDocumentRenderOptions options;
            options.setScaledSize(QSize(qRound(pts.width() * zoom), qRound(pts.height() * zoom)));
            options.setScaledClipRect(pixels);
            return pdf->render(page, pixels.size(), options);
        }
        if (page < 0 || page >= images.size())
            return {};
        QImage out(pixels.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform, zoom < 4);
        p.translate(-pixels.topLeft());
        p.scale(zoom, zoom);
        p.drawImage(QPointF(0, 0), images[page]);
        return out;
    }
};

TileRenderer::TileRenderer(QObject* parent) : QObject(parent) {
    m_pool.setMaxThreadCount(1);
    m_cache.setMaxCost(256 * 1024); // KiB: 256 MB of tiles
}

TileRenderer::~TileRenderer() {
    m_pool.clear();
    m_pool.waitForDone();
}

void TileRenderer::close() {
    m_pool.clear();
    m_pool.waitForDone();
    m_source.reset();
    m_cache.clear();
    m_previews.clear();
    m_pending.clear();
    m_sizes.clear();
    m_pageCount = 0;
}

bool TileRenderer::open(const QString& path, QString* error) {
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
        reader.setAutoTransform(true);
        if (!reader.canRead())
            return fail(QStringLiteral("図面として読めない形式です：%1").arg(path));
        do {
            QImage image = reader.read();
            if (image.isNull())
                return fail(
                    QStringLiteral("画像を読めません（%1）：%2").arg(reader.errorString(), path));
            source->images << image;
            m_sizes << QSizeF(image.size());
        } while (reader.jumpToNextImage());
    }
    m_source = std::move(source);
    m_isPdf = pdf;
    m_pageCount = int(m_sizes.size());
    return true;
}

QSizeF TileRenderer::pageSize(int page) const {
    return page >= 0 && page < m_sizes.size() ? m_sizes[page] : QSizeF();
}

void TileRenderer::setWanted(int page, qint64 zoomKey) {
    if (!m_source)
        return;
    m_source->wantedPage = page;
    m_source->wantedZoom = zoomKey;
}

QImage TileRenderer::tile(const TileKey& key) {
    if (const QImage* hit = m_cache.object(key))
        return *hit;
    queue(key, false);
    return {};
}

QImage TileRenderer::preview(int page) {
    if (m_previews.contains(page))
        return m_previews.value(page);
    queue({page, -1, 0, 0}, true);
    return {};
}

void TileRenderer::queue(const TileKey& key, bool isPreview) {
    if (!m_source || m_pending.contains(key))
        return;
    m_pending.insert(key);
    const QSizeF size = pageSize(key.page);
    std::shared_ptr<Source> source = m_source;
    m_pool.start([this, source, key, isPreview, size] {
        QImage image;
        if (isPreview) {
            const double zoom = 1024.0 / std::max(size.width(), size.height());
            image = source->render(
                key.page, QRect(0, 0, qRound(size.width() * zoom), qRound(size.height() * zoom)),
                zoom);
        } else if (key.page == source->wantedPage && key.zoomKey == source->wantedZoom) {
            const double zoom = key.zoomKey / 1e6;
            const QRect full(0, 0, qRound(size.width() * zoom), qRound(size.height() * zoom));
            const QRect pixels =
                QRect(key.tx * kTile, key.ty * kTile, kTile, kTile).intersected(full);
            if (!pixels.isEmpty())
                image = source->render(key.page, pixels, zoom);
        }
        QMetaObject::invokeMethod(
            this,
            [this, source, key, isPreview, image] {
                if (source != m_source)
                    return;
                m_pending.remove(key);
                if (image.isNull())
                    return;
                if (isPreview)
                    m_previews.insert(key.page, image);
                else
                    m_cache.insert(key, new QImage(image), int(image.sizeInBytes() / 1024) + 1);
                emit tileReady();
            },
            Qt::QueuedConnection);
    });
}

void TileRenderer::clearCache() {
    m_cache.clear();
    m_previews.clear();
}

QImage TileRenderer::renderNow(int page, const QRect& pixels, double zoom) {
    return m_source ? m_source->render(page, pixels, zoom) : QImage();
}
