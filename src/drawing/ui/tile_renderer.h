#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSizeF>
#include <QThreadPool>

#include <atomic>
#include <memory>

class QPdfDocument;

// One tile of a page at one zoom: tiles are kTile device pixels square,
// numbered from the page's top-left corner.
struct TileKey {
    int page = 0;
    qint64 zoomKey = 0; // the zoom in millionths of a device pixel per drawing unit
    int tx = 0, ty = 0;
    bool operator==(const TileKey&) const = default;
};
size_t qHash(const TileKey& k, size_t seed = 0);

// Renders the pages of a drawing (a PDF through QtPdf, or an image) in tiles on
// a worker thread and keeps the rendered ones. The GUI thread asks for a tile;
// one not rendered yet is queued and tileReady() says when it is there.
class TileRenderer : public QObject {
    Q_OBJECT
public:
    static constexpr int kTile = 256;

    explicit TileRenderer(QObject* parent = nullptr);
    ~TileRenderer() override;

    // A PDF or an image (PNG, JPEG, TIFF ...); false with the reason in Japanese.
    bool open(const QString& path, QString* error);
    void close();
    bool isOpen() const { return m_pageCount > 0; }
    bool isPdf() const { return m_isPdf; }
    int pageCount() const { return m_pageCount; }
    // In the drawing's units: points for a PDF, pixels for an image.
    QSizeF pageSize(int page) const;

    static qint64 zoomKey(double zoom) { return qRound64(zoom * 1e6); }
    // The tile when rendered, else a null image.
    QImage tile(const TileKey& key) const;
    // Renders the tiles not cached nor under way, all of one page and zoom, in
    // one pass over the page on the worker (the page is parsed once for all).
    void request(const QList<TileKey>& keys);
    // Tiles queued for another page or zoom than this are dropped unrendered.
    void setWanted(int page, qint64 zoomKey);
    // A small image of the whole page, shown until the tiles arrive; null until rendered.
    QImage preview(int page);
    int pendingCount() const { return int(m_pending.size()); }
    void clearCache();

    // Renders one device-pixel rectangle of a page at a zoom at once, on the
    // calling thread (for checks and the benchmark).
    QImage renderNow(int page, const QRect& pixels, double zoom);

signals:
    void tileReady();

private:
    struct Source;
    void queuePreview(int page);

    std::shared_ptr<Source> m_source;
    QThreadPool m_pool;
    QCache<TileKey, QImage> m_cache;
    QHash<int, QImage> m_previews;
    QSet<TileKey> m_pending;
    QList<QSizeF> m_sizes;
    int m_pageCount = 0;
    bool m_isPdf = false;
};
