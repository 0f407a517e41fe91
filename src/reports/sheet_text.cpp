#include "sheet_text.h"

#include "project/numbers.h"

QString sheettext::padLeft(const QString& text, int width) {
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

QString sheettext::f7(const CellValue& cell) { return padLeft(numbers::format(cell), 7); }

QString sheettext::direct(double value) {
    const QString digits = numbers::toFileText(value);
    return (value < 0 ? QString() : QStringLiteral(" ")) + digits + u' ';
}

QString sheettext::asStored(const CellValue& cell) {
    return cell.isNumber() ? direct(cell.numberValue()) : cell.textValue();
}
