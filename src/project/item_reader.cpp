#include "item_reader.h"

#include "cp932.h"
#include "numbers.h"

#include <array>
#include <cstring>

namespace {
bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// The bytes that end an unquoted item, and the NUL that ends the buffer (a
// QByteArray always has one after its last byte), so that the scan tests one
// table entry a byte and looks at the length only where it stops.
constexpr std::array<bool, 256> kStops = [] {
    std::array<bool, 256> t{};
    t[','] = t['\r'] = t['\n'] = t['\0'] = true;
    return t;
}();

// The position of the first comma or line break at or after i, or n.
qsizetype endOfItem(const char* s, qsizetype i, qsizetype n) {
    for (;;) {
        while (!kStops[static_cast<unsigned char>(s[i])])
            ++i;
        if (i >= n || s[i] != '\0')
            return i;
        ++i; // a NUL inside the file: part of the item
    }
}

QString decoded(std::string_view bytes) {
    return cp932::decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}
} // namespace

bool ItemReader::next(std::string_view& value, bool& quoted) {
    const qsizetype n = m_bytes.size();
    const char* s = m_bytes.constData(); // followed by a NUL
    qsizetype i = m_pos;
    while (s[i] == ' ') // a blank is U+0020 only
        ++i;
    if (i >= n) {
        m_pos = n;
        return false;
    }
    if (s[i] == '"') {
        const qsizetype start = i + 1;
        const void* found = std::memchr(s + start, '"', std::size_t(n - start));
        const qsizetype close = found ? static_cast<const char*>(found) - s : n;
        value = std::string_view(s + start, std::size_t(close - start));
        quoted = true;
        i = close < n ? endOfItem(s, close + 1, n) : n;
    } else {
        const qsizetype start = i;
        i = endOfItem(s, i, n);
        qsizetype end = i;
        while (end > start && s[end - 1] == ' ')
            --end;
        value = std::string_view(s + start, std::size_t(end - start));
        quoted = false;
    }
    m_lastEndedLine = i >= n || isLineBreak(s[i]);
    if (i < n) {
        if (s[i] == '\r' && s[i + 1] == '\n')
            i += 2;
        else
            ++i;
    }
    m_pos = i;
    return true;
}

bool ItemReader::readText(QString& out) {
    std::string_view value;
    bool quoted = false;
    if (!next(value, quoted))
        return false;
    out = decoded(value);
    return true;
}

bool ItemReader::readCell(CellValue& out) {
    std::string_view value;
    bool quoted = false;
    if (!next(value, quoted))
        return false;
    double v = 0.0;
    if (!quoted && numbers::parseFileNumber(value, &v))
        out = CellValue::number(v);
    else
        out = CellValue(decoded(value));
    return true;
}

qsizetype ItemReader::countRemaining() {
    qsizetype count = 0;
    while (skip())
        ++count;
    return count;
}

bool ItemReader::onlyBlanksLeft() const {
    for (qsizetype i = m_pos; i < m_bytes.size(); ++i) {
        const char c = m_bytes[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\x1a')
            return false;
    }
    return true;
}
