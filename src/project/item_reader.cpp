/*
 * Reads comma-separated items straight from code page 932 bytes and decodes only the items kept as
 * text. next scans from m_pos towards m_end, returns a view into the held bytes, steps past the
 * separator and records whether the item ended its line. readText, readCell, countRemaining
 * (through skip) and onlyBlanksLeft are built on it.
 */
#include "item_reader.h"

#include "cp932.h"
#include "numbers.h"

#include <array>
#include <cstring>

namespace {
bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// The bytes that end an unquoted item: one table entry a byte.
constexpr std::array<bool, 256> kStops = [] {
    std::array<bool, 256> t{};
    // Only comma, CR and LF stop an item; quote and space do not.
    t[','] = t['\r'] = t['\n'] = true;
    return t;
}();

// The first comma or line break at or after p, or end.
const char* endOfItem(const char* p, const char* end) {
    // The cast makes bytes 0x80 and above index entries 128 to 255 rather than negative positions.
    while (p != end && !kStops[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

QString decoded(std::string_view bytes) {
    return cp932::decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}
} // namespace

bool ItemReader::next(std::string_view& value, bool& quoted) {
    const char* const end = m_end;
    const char* p = m_pos;
    while (p != end && *p == ' ') // a blank is U+0020 only
        ++p;
    if (p == end) {
        m_pos = end;
        return false;
    }
    if (*p == '"') {
        const char* const start = p + 1;
        // A missing closing quote takes the item to the end of the bytes.
        const void* found = std::memchr(start, '"', std::size_t(end - start));
        const char* const close = found ? static_cast<const char*>(found) : end;
        value = std::string_view(start, std::size_t(close - start));
        quoted = true;
        // Whatever follows the closing quote up to the separator is skipped.
        p = close != end ? endOfItem(close + 1, end) : end;
    } else {
        const char* const start = p;
        p = endOfItem(p, end);
        const char* last = p;
        while (last != start && last[-1] == ' ')
            --last;
        value = std::string_view(start, std::size_t(last - start));
        quoted = false;
    }
    // The end of the data counts as ending the line, just as a line break does.
    m_lastEndedLine = p == end || isLineBreak(*p);
    if (p != end) {
        // The length check keeps a lone final CR from reading past m_end.
        if (*p == '\r' && end - p > 1 && p[1] == '\n')
            p += 2;
        else
            ++p;
    }
    m_pos = p;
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
    for (const char* p = m_pos; p != m_end; ++p) {
        const char c = *p;
        // Tab, line breaks and the 0x1A end-of-file mark also count as blank here, unlike in next.
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\x1a')
            return false;
    }
    return true;
}
