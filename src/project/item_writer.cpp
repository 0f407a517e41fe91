/*
 * Appends items to m_out already in code page 932: texts in quotes with each ASCII quote turned
 * into U+201D, numbers bare, and an overflow as its quoted text.
 */
#include "item_writer.h"

#include "cp932.h"
#include "numbers.h"

void ItemWriter::text(const QString& value) {
    m_out += '"';
    if (value.contains(u'"')) {
        QString safe = value;
        safe.replace(u'"', u'\u201D');
        cp932::encodeAppend(m_out, safe);
    } else {
        cp932::encodeAppend(m_out, value);
    }
    m_out += '"';
}

void ItemWriter::cell(const CellValue& value) {
    if (numbers::isOverflow(value))
        text(numbers::overflowText()); // no number to write: never "inf" or "nan"
    else if (value.isNumber())
        numbers::appendFileText(m_out, value.numberValue());
    else
        text(value.textValue());
}
