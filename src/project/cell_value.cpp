/*
 * Gives a cell's text: a number through numbers::toFileText, a text cell unchanged.
 */
#include "cell_value.h"

#include "numbers.h"

QString CellValue::toText() const { return m_isNumber ? numbers::toFileText(m_number) : m_text; }
