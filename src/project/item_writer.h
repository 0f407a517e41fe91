#pragma once

#include "cell_value.h"

#include <QByteArray>
#include <QString>

#include <string>

// Collects items and writes them out in code page 932.
class ItemWriter {
public:
    explicit ItemWriter(qsizetype expectedSize = 0) { m_out.reserve(std::size_t(expectedSize)); }
    // A text is written in double quotes; an ASCII double quote inside it, which
    // the format cannot hold, is written as "”".
    void text(const QString& value);
    // A number cell bare (15 significant digits), a text cell quoted; a number
    // that is not finite as the quoted text 「桁あふれ」.
    void cell(const CellValue& value);
    void comma() { m_out += ','; }
    void lineBreak() { m_out += "\r\n"; }
    QByteArray bytes() const { return QByteArray(m_out.data(), qsizetype(m_out.size())); }

private:
    std::string m_out; // already in code page 932
};
