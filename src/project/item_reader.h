#pragma once

#include "cell_value.h"

#include <QString>

// Comma-separated items of a text file, as the job file and the catalogue file
// are written, read one at a time:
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
