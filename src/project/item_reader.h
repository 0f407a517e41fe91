#pragma once

#include "cell_value.h"

#include <QByteArray>
#include <QString>

#include <string_view>
#include <utility>

// Comma-separated items of a code page 932 file, as the job file and the
// catalogue file are written, read one at a time straight from the bytes:
//  - blanks before an item are skipped;
//  - a quoted item is the text up to the next double quote; whatever follows
//    the closing quote up to the next comma or line break is skipped;
//  - an unquoted item runs up to the next comma or line break, blanks at its
//    end dropped;
//  - the separator (a comma, or a line break CR LF, CR or LF) is consumed.
// Blank, quote, comma and line breaks are bytes below 0x40, which is never the
// second byte of a double-byte character, so the items are those of the
// decoded text; only the items kept as text are decoded.
class ItemReader {
public:
    // Bytes borrowed with QByteArray::fromRawData must outlive the reader.
    explicit ItemReader(QByteArray bytes)
        : m_bytes(std::move(bytes)), m_pos(m_bytes.constData()), m_end(m_pos + m_bytes.size()) {}
    ItemReader(const ItemReader&) = delete; // the positions point into m_bytes
    ItemReader& operator=(const ItemReader&) = delete;

    // The next item's bytes and whether it stood in double quotes; false when
    // the file holds no further item. The view is valid while the reader lives.
    bool next(std::string_view& value, bool& quoted);
    // An item read into a text member: its value, quoted or not.
    bool readText(QString& out);
    // An item read into a cell: quoted gives a text, unquoted a number when it
    // reads wholly as a decimal number, otherwise a text.
    bool readCell(CellValue& out);
    // Steps over the next item; false when there is none.
    bool skip() {
        std::string_view value;
        bool quoted = false;
        return next(value, quoted);
    }
    // Counts the items left, without keeping them.
    qsizetype countRemaining();
    // Whether nothing but blanks, line breaks and an end-of-file mark (0x1A)
    // is left after the items read.
    bool onlyBlanksLeft() const;
    // Whether the last item read ended its line (a line break or the end of
    // the file, not a comma).
    bool lastEndedLine() const { return m_lastEndedLine; }

private:
    QByteArray m_bytes; // holds the bytes; never read past m_end
    const char* m_pos;  // the next byte to read
    const char* m_end;  // one past the last byte
    bool m_lastEndedLine = false;
};
