#include "item_reader.h"

#include "numbers.h"

namespace {
bool isBlank(QChar c) { return c == u' '; } // U+0020 only
bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }
} // namespace

bool ItemReader::next(QStringView& value, bool& quoted) {
    const qsizetype n = m_text.size();
    const QChar* s = m_text.constData();
    qsizetype i = m_pos;
    while (i < n && isBlank(s[i]))
        ++i;
    if (i >= n) {
        m_pos = n;
        return false;
    }
    if (s[i] == u'"') {
        const qsizetype start = i + 1;
        qsizetype close = m_text.indexOf(u'"', start);
        if (close < 0)
            close = n;
        value = QStringView(m_text).mid(start, close - start);
        quoted = true;
        i = close + 1;
        while (i < n && s[i] != u',' && !isLineBreak(s[i]))
            ++i;
    } else {
        const qsizetype start = i;
        while (i < n && s[i] != u',' && !isLineBreak(s[i]))
            ++i;
        qsizetype end = i;
        while (end > start && isBlank(s[end - 1]))
            --end;
        value = QStringView(m_text).mid(start, end - start);
        quoted = false;
    }
    m_lastEndedLine = i >= n || isLineBreak(s[i]);
    if (i < n) {
        if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n')
            i += 2;
        else
            ++i;
    }
    m_pos = i;
    return true;
}

bool ItemReader::readText(QString& out) {
    QStringView value;
    bool quoted = false;
    if (!next(value, quoted))
        return false;
    out = value.toString();
    return true;
}

bool ItemReader::readCell(CellValue& out) {
    QStringView value;
    bool quoted = false;
    if (!next(value, quoted))
        return false;
    double v = 0.0;
    if (!quoted && numbers::parseFileNumber(value, &v))
        out = CellValue::number(v);
    else
        out = CellValue(value.toString());
    return true;
}

qsizetype ItemReader::countRemaining() {
    qsizetype count = 0;
    QStringView value;
    bool quoted = false;
    while (next(value, quoted))
        ++count;
    return count;
}
