#pragma once

#include "cell_value.h"

#include <QByteArray>
#include <QString>

#include <string>

// Comma-separated item files in code page 932 (Shift-JIS), as the job file and
// the catalogue file are written.

namespace cp932 {
QString decode(const QByteArray& bytes);
// Characters code page 932 cannot hold are written as "?".
QByteArray encode(QStringView text);
void encodeAppend(std::string& out, QStringView text);
} // namespace cp932

// Reads items one at a time:
//  - blanks before an item are skipped;
//  - a quoted item is the text up to the next double quote; whatever follows
//    the closing quote up to the next comma or line break is skipped;
//  - an unquoted item runs up to the next comma or line break, blanks at its
//    end dropped;
//  - the separator (a comma, or a line break CR LF, CR or LF) is consumed.
class ItemReader {
public:
    explicit ItemReader(QString text) : m_text(std::move(text)) {}

    // The next item's text and whether it stood in double quotes; false when
    // the text holds no further item. The view is valid while the reader lives.
    bool next(QStringView& value, bool& quoted);
    // An item read into a text member: its value, quoted or not.
    bool readText(QString& out);
    // An item read into a cell: quoted gives a text, unquoted a number when it
    // reads wholly as a decimal number, otherwise a text.
    bool readCell(CellValue& out);
    // Counts the items left, without keeping them.
    qsizetype countRemaining();
    // Whether the last item read ended its line (a line break or the end of
    // the text, not a comma).
    bool lastEndedLine() const { return m_lastEndedLine; }

private:
    QString m_text;
    qsizetype m_pos = 0;
    bool m_lastEndedLine = false;
};

// Collects items and writes them out in code page 932.
class ItemWriter {
public:
    explicit ItemWriter(qsizetype expectedSize = 0) { m_out.reserve(std::size_t(expectedSize)); }
    // A text is written in double quotes; an ASCII double quote inside it, which
    // the format cannot hold, is written as "”".
    void text(const QString& value);
    // A number cell bare (15 significant digits), a text cell quoted.
    void cell(const CellValue& value);
    void comma() { m_out += ','; }
    void lineBreak() { m_out += "\r\n"; }
    QByteArray bytes() const { return QByteArray(m_out.data(), qsizetype(m_out.size())); }

private:
    std::string m_out; // already in code page 932
};

enum class FileStatus { Ok, DeviceNotReady, Failed };

// Reads a whole file (released again before returning). Files larger than
// maxBytes are refused as not ours.
bool readWholeFile(const QString& path, QByteArray* out, qint64 maxBytes = 64 * 1024 * 1024);

// Writes through a temporary file renamed over the target, so a failure at any
// point leaves the previous file whole. DeviceNotReady when the drive or mount
// that should hold the file is not there at all.
FileStatus writeWholeFile(const QString& path, const QByteArray& bytes);
