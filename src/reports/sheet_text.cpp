/*
 * Turns cell values and numbers into the fixed-width texts the printed sheets use, and fits a text
 * into the room a column leaves. `columns` measures a text in half-width columns; `fitFor` turns
 * the ratio of room to natural width into a narrowing (`stretch`) and a size. `fitted` keeps a
 * text that fits as it is, trims and shrinks a figure, and hands anything else to `fittedBetween`,
 * which cuts the name with "…" once the size floor is reached. `textIn` draws the result.
 */
#include "sheet_text.h"

#include "project/numbers.h"

#include <algorithm>

QString sheettext::padLeft(const QString& text, int width) {
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

QString sheettext::f7(const CellValue& cell) { return padLeft(numbers::format(cell), 7); }

QString sheettext::direct(double value) {
    const QString digits = numbers::toFileText(value);
    // The leading blank takes the place of a minus sign, so positive and negative numbers start
    // their digits in the same column.
    return (value < 0 ? QString() : QStringLiteral(" ")) + digits + u' ';
}

QString sheettext::asStored(const CellValue& cell) {
    return cell.isNumber() ? direct(cell.numberValue()) : cell.textValue();
}

double sheettext::columns(QStringView text) {
    double n = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (QChar::isLowSurrogate(u))
            continue; // counted with its high half
        // Latin-1 (below 0x100) and half-width katakana (U+FF61..U+FF9F) take one column;
        // everything else takes two.
        n += (u < 0x100 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
    }
    return n;
}

namespace {
// The fit that makes `columns` columns take at most `width`, down to `smallest`.
TextFit fitFor(double columns, double width, double smallest) {
    // Example: 9 columns into 556 twips gives natural 675 and factor 0.824, so stretch 0.824 and
    // size 1. Twenty columns give natural 1500 and factor 0.371, so stretch 0.6 and size 0.618,
    // raised to the floor 0.8 for a name.
    const double natural = columns * sheettext::kColumnTwips;
    TextFit fit;
    // A zero-width (empty) text returns the default fit before it could divide by zero.
    if (natural <= width || natural <= 0)
        return fit;
    const double factor = width / natural;
    fit.stretch = std::max(sheettext::kNarrowest, factor);
    fit.size = std::max(smallest, std::min(1.0, factor / fit.stretch));
    return fit;
}
// The most columns of `name` (from its start) that take at most `room` columns.
qsizetype fittingCharacters(const QString& name, double room) {
    double used = 0;
    qsizetype i = 0;
    for (; i < name.size(); ++i) {
        // A surrogate pair is measured as one step, so a cut never splits it.
        const qsizetype n = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const double c = sheettext::columns(QStringView(name).mid(i, n));
        if (used + c > room)
            break;
        used += c;
        // Skips the low half of a pair.
        i += n - 1;
    }
    return i;
}
} // namespace

sheettext::Fitted sheettext::fitted(const QString& text, double width) {
    if (columns(text) * kColumnTwips <= width)
        return {text, {}};
    // A figure loses its blanks only when it does not fit, and it is never cut.
    if (numbers::isNumeric(text) || text.trimmed().isEmpty()) {
        const QString figure = text.trimmed();
        return {figure, fitFor(columns(figure), width, kSmallestFigure)};
    }
    return fittedBetween(QString(), text, QString(), width);
}

sheettext::Fitted sheettext::fittedBetween(const QString& before, const QString& name,
                                           const QString& after, double width) {
    const QString whole = before + name + after;
    const double n = columns(whole);
    TextFit fit = fitFor(n, width, kSmallestName);
    const double scale = fit.stretch * fit.size;
    // Once size has been clamped up to kSmallestName, the scaled text can still be wider than the
    // room; the 1e-6 absorbs rounding.
    if (n * kColumnTwips * scale <= width + 1e-6)
        return {whole, fit};
    // Past the floor: the beginning of the name and "…" in the room left.
    const QString ellipsis = QStringLiteral("…");
    // Room is in columns at the final scale, less the fixed parts and "…". A negative room is
    // clamped to 0, leaving before + "…" + after.
    const double room =
        width / (kColumnTwips * scale) - columns(before) - columns(after) - columns(ellipsis);
    const QString cut = name.left(fittingCharacters(name, std::max(0.0, room)));
    return {before + cut + ellipsis + after, fit};
}

void sheettext::textIn(DrawingSurface& s, double x, double y, double width, const QString& text) {
    const Fitted f = fitted(text, width);
    s.fittedAt(x, y, f.text, f.fit);
}
