/*
 * Measures how many terminal columns text takes, so columns of mixed Japanese and Latin text line
 * up. A text is decoded into code points, with surrogate pairs joined. Each code point then gets
 * 0, 1 or 2 columns from its Unicode category and a sorted table of wide ranges. The padding
 * helpers add blanks up to a target width and never cut text that is already wider.
 */
#include "text_width.h"

#include <QChar>

#include <algorithm>
#include <iterator>

namespace {

// An inclusive range of code points; kWide is sorted by `first`, and its ranges do not overlap.
struct Range {
    char32_t first, last;
};

// The code points whose East Asian Width is W or F (Unicode 14.0), unassigned
// points merged into their neighbours; the CJK planes 2 and 3 are wide whole.
// Made with Python's unicodedata:
//   [cp for cp in range(0x110000) if east_asian_width(chr(cp)) in ('W', 'F')]
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0x3247},   {0x3250, 0x4DBF},   {0x4E00, 0xA4C6},   {0xA960, 0xA97C},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAD9},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6B},
    {0xFF01, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x1B2FB}, {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F320},
    {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA},
    {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E},
    {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E},
    {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4},
    {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2},
    {0x1F6D5, 0x1F6DF}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7F0},
    {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAF6},
    {0x20000, 0x3FFFD}};

// upper_bound finds the first range starting after c, so the range before it is the only one that
// can hold c. For U+3042 that range is {0x3041, 0x3247}, and 0x3042 ≤ 0x3247, so it is wide. For
// 'A' (0x41) the search stops at the start of the table, so it is narrow.
bool isWide(char32_t c) {
    const auto* it = std::upper_bound(std::begin(kWide), std::end(kWide), c,
                                      [](char32_t v, const Range& r) { return v < r.first; });
    return it != std::begin(kWide) && c <= std::prev(it)->last;
}

} // namespace

namespace cli {

int columnsOf(char32_t c) {
    // NUL takes no column.
    if (c == 0)
        return 0;
    // Spacing combining marks and control characters are not caught here; they fall through to the
    // width lookup.
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
        return 0;
    case QChar::Other_Format:
        return c == 0x00AD ? 1 : 0; // the soft hyphen is drawn
    default:
        break;
    }
    if (c >= 0x1160 && c <= 0x11FF) // Hangul vowels and finals join the syllable before
        return 0;
    // Any code point outside the zero-width cases counts as 1 unless the table makes it wide.
    return isWide(c) ? 2 : 1;
}

int columnsOf(const QString& text) {
    int columns = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair is joined into one code point, so U+1F600 counts as 2 columns. A lone
        // surrogate is measured as its own code unit.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        columns += columnsOf(c);
    }
    return columns;
}

QString padToColumns(const QString& text, int columns) {
    // For "漢字" (4 columns) and 6, two blanks are added; std::max keeps the count at zero when the
    // text is wider.
    return text + QString(std::max(0, columns - columnsOf(text)), u' ');
}

QString padLeftToColumns(const QString& text, int columns) {
    return QString(std::max(0, columns - columnsOf(text)), u' ') + text;
}

} // namespace cli
