#pragma once

#include <QString>

// One cell of a room block: a text or a number. The blank state is the empty
// text; a cell is never "missing". The kind matters to the job file, which
// writes a text cell quoted and a number cell bare.
class CellValue {
public:
    CellValue() = default;
    CellValue(const QString& text) : m_text(text) {} // NOLINT: texts convert freely
    CellValue(const char16_t* text) : m_text(QString::fromUtf16(text)) {} // NOLINT
    static CellValue number(double value) {
        CellValue c;
        c.m_isNumber = true;
        c.m_number = value;
        return c;
    }

    bool isNumber() const { return m_isNumber; }
    bool isEmpty() const { return !m_isNumber && m_text.isEmpty(); }
    double numberValue() const { return m_number; }     // only meaningful for a number cell
    const QString& textValue() const { return m_text; } // only meaningful for a text cell

    // The cell as a text: a text cell's own text, a number in its shortest
    // decimal form with 15 significant digits ("9.72", "12", "-3.5").
    QString toText() const;

    bool operator==(const CellValue& o) const {
        return m_isNumber == o.m_isNumber &&
               (m_isNumber ? m_number == o.m_number : m_text == o.m_text);
    }

private:
    QString m_text;
    double m_number = 0.0;
    bool m_isNumber = false;
};
