// libFuzzer target: the CP932 decoder and the item reader on any bytes.
#include "project/cp932.h"
#include "project/item_reader.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

// The items of the decoded text by the file's rules, character by character:
// what the reader, which splits the bytes before decoding, must find too.
QStringList itemsOfText(const QString& t) {
    QStringList items;
    const qsizetype n = t.size();
    auto endsItem = [&](qsizetype i) { return t[i] == u',' || t[i] == u'\r' || t[i] == u'\n'; };
    qsizetype i = 0;
    for (;;) {
        while (i < n && t[i] == u' ')
            ++i;
        if (i >= n)
            return items;
        if (t[i] == u'"') {
            qsizetype close = t.indexOf(u'"', i + 1);
            if (close < 0)
                close = n;
            items.append(t.mid(i + 1, close - i - 1));
            for (i = close + 1; i < n && !endsItem(i);)
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && !endsItem(i))
                ++i;
            qsizetype end = i;
            while (end > start && t[end - 1] == u' ')
                --end;
            items.append(t.mid(start, end - start));
        }
        if (i < n)
            i += (t[i] == u'\r' && i + 1 < n && t[i + 1] == u'\n') ? 2 : 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = cp932::decode(bytes);
    // Decoding never yields more characters than bytes, and encoding what was
    // decoded never fails.
    if (text.size() > bytes.size())
        std::abort();
    (void)cp932::encode(text);
    const QStringList expected = itemsOfText(text);
    ItemReader in(bytes);
    QString item;
    qsizetype items = 0;
    while (in.readText(item)) {
        if (items >= expected.size() || item != expected[items])
            std::abort();
        ++items;
    }
    if (items != expected.size())
        std::abort();
    return 0;
}
