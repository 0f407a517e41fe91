/*
 * Converts text to and from code page 932, splits comma-separated text into items, builds items
 * back up, and reads and writes whole files. ItemReader walks m_text from m_pos, and each call of
 * next consumes one item together with its separator; readText, readCell and countRemaining are
 * all built on next. writeWholeFile writes through QSaveFile, and when it cannot even open the
 * file it asks deviceMissing whether the drive itself is absent.
 */
#include "item_file.h"

#include "numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace cp932 {
namespace {

constexpr const char* kCodec = "CP932";

bool representable(char16_t c) {
    // Per-thread cache, so each distinct code unit is run through the encoder at most once per
    // thread.
    thread_local QHash<char16_t, bool> cache;
    const auto it = cache.constFind(c);
    if (it != cache.constEnd())
        return *it;
    QStringEncoder enc(kCodec);
    const QChar ch(c);
    const QByteArray b = enc.encode(QStringView(&ch, 1));
    // A round trip is required: the character must encode without error and decode back to itself,
    // otherwise it counts as not representable.
    const bool ok = !enc.hasError() && decode(b) == QString(ch);
    cache.insert(c, ok);
    return ok;
}

} // namespace

QString decode(const QByteArray& bytes) {
    QStringDecoder dec(kCodec);
    return dec.decode(bytes);
}

QByteArray encode(QStringView text) {
    QString substituted;
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool surrogate = QChar::isSurrogate(c);
        // ASCII below 0x80 skips the lookup; a surrogate is never looked up, so it always becomes
        // "?".
        if (c < 0x80 || (!surrogate && representable(c))) {
            if (changed)
                substituted += QChar(c);
            continue;
        }
        // The copy is started only at the first replacement, e.g. at index 2 of a text it begins
        // with the first two characters; text that needs no replacement is encoded as given.
        if (!changed) {
            substituted = text.left(i).toString();
            changed = true;
        }
        substituted += u'?';
        // A high surrogate followed by a low one is skipped as a pair, so it gives one "?"; a lone
        // surrogate also gives one.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one "?" for the whole character
    }
    QStringEncoder enc(kCodec);
    return enc.encode(changed ? QStringView(substituted) : text);
}

} // namespace cp932

namespace {
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// True when the drive or mount that should hold the file is absent or not
// ready: not even the root of the path exists, or its storage does not answer.
bool deviceMissing(const QString& path) {
    QString dir = QFileInfo(path).absolutePath();
    // Climbs to the nearest existing ancestor; reaching a root, whose parent is itself, without
    // finding one means the device is missing.
    while (!QFileInfo::exists(dir)) {
        const QString parent = QFileInfo(dir).path();
        if (parent == dir)
            return true;
        dir = parent;
    }
    const QStorageInfo storage(dir);
    return !storage.isValid() || !storage.isReady();
}
} // namespace

bool ItemReader::next(Item& out) {
    const qsizetype n = m_text.size();
    const QChar* s = m_text.constData();
    qsizetype i = m_pos;
    // Blanks here are space and tab.
    while (i < n && isBlank(s[i]))
        ++i;
    if (i >= n) {
        m_pos = n;
        return false;
    }
    if (s[i] == u'"') {
        const qsizetype start = i + 1;
        qsizetype close = m_text.indexOf(u'"', start);
        // An unterminated quote runs to the end of the text.
        if (close < 0)
            close = n;
        out.value = m_text.mid(start, close - start);
        out.quoted = true;
        // Anything between the closing quote and the separator is dropped.
        i = close + 1;
        while (i < n && s[i] != u',' && !isLineBreak(s[i]))
            ++i;
    } else {
        const qsizetype start = i;
        while (i < n && s[i] != u',' && !isLineBreak(s[i]))
            ++i;
        qsizetype end = i;
        // Only trailing blanks are trimmed; leading ones were skipped above.
        while (end > start && isBlank(s[end - 1]))
            --end;
        out.value = m_text.mid(start, end - start);
        out.quoted = false;
    }
    if (i < n) {
        // CR LF is one separator, so "a\r\nb" gives "a" and "b" with no empty item between.
        if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n')
            i += 2;
        else
            ++i;
    }
    m_pos = i;
    return true;
}

bool ItemReader::readText(QString& out) {
    Item item;
    if (!next(item))
        return false;
    out = std::move(item.value);
    return true;
}

bool ItemReader::readCell(CellValue& out) {
    Item item;
    if (!next(item))
        return false;
    double v = 0.0;
    // A quoted "12" stays text, while a bare 12 becomes a number.
    if (!item.quoted && numbers::parseFileNumber(item.value, &v))
        out = CellValue::number(v);
    else
        out = CellValue(item.value);
    return true;
}

qsizetype ItemReader::countRemaining() {
    qsizetype count = 0;
    Item item;
    // Consumes every item, so the reader is at the end afterwards.
    while (next(item))
        ++count;
    return count;
}

void ItemWriter::text(const QString& value) {
    m_out += u'"';
    // The format has no escape for a quote, so each one is replaced with U+201D.
    if (value.contains(u'"')) {
        QString safe = value;
        safe.replace(u'"', u'\u201D');
        m_out += safe;
    } else {
        m_out += value;
    }
    m_out += u'"';
}

void ItemWriter::cell(const CellValue& value) {
    if (value.isNumber())
        m_out += numbers::toFileText(value.numberValue());
    else
        text(value.textValue());
}

bool readWholeFile(const QString& path, QByteArray* out, qint64 maxBytes) {
    if (path.isEmpty())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The size is checked before anything is read, and a failed readAll is caught through error().
    if (f.size() > maxBytes)
        return false;
    *out = f.readAll();
    const bool ok = f.error() == QFileDevice::NoError;
    f.close();
    return ok;
}

FileStatus writeWholeFile(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty())
        return FileStatus::Failed;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return deviceMissing(path) ? FileStatus::DeviceNotReady : FileStatus::Failed;
    // A short write cancels, so the target file is never touched.
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return FileStatus::Failed;
    }
    // commit replaces the target only when everything was written.
    return f.commit() ? FileStatus::Ok : FileStatus::Failed;
}
