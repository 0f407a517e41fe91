#include "cp932.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <array>
#include <iterator>
#include <utility>
#include <vector>

#include "cp932_tables.inc"

namespace cp932 {
namespace {

constexpr const char* kCodec = "CP932";

bool isLeadByte(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrailByte(int b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

constexpr std::pair<int, char16_t> kWindowsSingles[] = {
    {0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'}};

// Both directions of code page 932 as tables. 0 marks a code or character
// with no match.
struct Tables {
    std::vector<char16_t> single = std::vector<char16_t>(0x100, 0);
    std::vector<char16_t> pair = std::vector<char16_t>(0x10000, 0); // lead << 8 | trail
    std::vector<quint16> code = std::vector<quint16>(0x10000, 0);   // character -> bytes
};

// Every lead/trail pair in the order the generated table lists them.
template <typename Visit> void forEachPair(Visit visit) {
    for (int lead = 0x81; lead <= 0xFC; ++lead)
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            if (isLeadByte(lead) && isTrailByte(trail))
                visit(lead << 8 | trail);
}

// The code of each character as the first code that decodes to it gives it:
// singles first, then pairs in order. The converter's own choice, where a
// character has several codes, comes on top of it (generated::kCodes).
void deriveCodes(Tables& t) {
    for (int b = 0x80; b <= 0xFF; ++b)
        if (t.single[b] >= 0x80 && t.code[t.single[b]] == 0)
            t.code[t.single[b]] = quint16(b);
    forEachPair([&](int code) {
        if (t.pair[code] != 0 && t.code[t.pair[code]] == 0)
            t.code[t.pair[code]] = quint16(code);
    });
}

void addAsciiAndWindowsSingles(Tables& t) {
    for (int b = 0; b < 0x80; ++b)
        t.single[b] = char16_t(b);
    // Single bytes the converter has no character for, mapped as code page
    // 932 on Windows maps them, so that every byte of a file round-trips.
    for (const auto& [byte, character] : kWindowsSingles) {
        t.single[byte] = character;
        t.code[character] = quint16(byte);
    }
}

// The tables made from the system's converter itself: every single byte and
// every lead/trail pair is decoded, and each character found is encoded back,
// so the tables take the converter's choice where a character has two codes.
Tables fromConverter() {
    Tables t;
    QByteArray probe;
    std::vector<int> codes;
    for (int b = 0x80; b <= 0xFF; ++b)
        if (!isLeadByte(b)) {
            probe.append(char(b)).append('\n');
            codes.push_back(b);
        }
    forEachPair([&](int code) {
        probe.append(char(code >> 8)).append(char(code & 0xFF)).append('\n');
        codes.push_back(code);
    });
    const QStringList decoded = QString(QStringDecoder(kCodec).decode(probe)).split(u'\n');
    QString candidates;
    for (std::size_t k = 0; k < codes.size() && qsizetype(k) < decoded.size(); ++k) {
        const QString& c = decoded[qsizetype(k)];
        if (c.size() != 1 || c[0] == QChar::ReplacementCharacter)
            continue;
        (codes[k] > 0xFF ? t.pair[codes[k]] : t.single[codes[k]]) = c[0].unicode();
        if (c[0].unicode() >= 0x80)
            candidates.append(c[0]).append(u'\n');
    }
    const QList<QByteArray> encoded =
        QByteArray(QStringEncoder(kCodec).encode(candidates)).split('\n');
    for (qsizetype i = 0; i + 1 < encoded.size() && 2 * i < candidates.size(); ++i) {
        const QByteArray& bytes = encoded[i];
        const char16_t c = candidates[2 * i].unicode();
        if (bytes.size() == 1)
            t.code[c] = quint8(bytes[0]);
        else if (bytes.size() == 2 && bytes != "\xfc\xfc") // the converter's substitute
            t.code[c] = quint16(quint8(bytes[0]) << 8 | quint8(bytes[1]));
    }
    addAsciiAndWindowsSingles(t);
    return t;
}

// The characters of the bytes 0x80..0xFF read alone, fixed at compile time.
constexpr std::array<char16_t, 0x80> kHighSingles = [] {
    std::array<char16_t, 0x80> a{};
    for (int b = 0x80; b <= 0xFF; ++b)
        a[b - 0x80] = generated::kSingles[b - 0x80];
    for (const auto& [byte, character] : kWindowsSingles)
        a[byte - 0x80] = character;
    return a;
}();

// The character of a lead/trail pair straight from the generated array, in
// the order forEachPair lists the pairs (188 trail bytes to a lead byte).
static_assert(std::size(generated::kPairs) == (31 + 29) * 188);
char16_t pairChar(int lead, int trail) {
    const int leadIndex = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
    const int trailIndex = trail < 0x7F ? trail - 0x40 : trail - 0x41;
    return generated::kPairs[leadIndex * 188 + trailIndex];
}

// The tables from the generated arrays: no converter is asked at run time.
const Tables& tables() {
    static const Tables t = [] {
        Tables t;
        for (int b = 0x80; b <= 0xFF; ++b)
            t.single[b] = generated::kSingles[b - 0x80];
        int k = 0;
        forEachPair([&](int code) { t.pair[code] = generated::kPairs[k++]; });
        deriveCodes(t);
        for (const auto& [character, code] : generated::kCodes)
            t.code[character] = code;
        addAsciiAndWindowsSingles(t);
        return t;
    }();
    return t;
}

} // namespace

// Decoding reads the generated arrays directly, so a process that only reads
// files builds no table. A byte or pair with no character becomes U+FFFD; a lead byte without a
// valid trail byte is taken alone, so a separator after it is never swallowed.
QString decode(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    if (n == 0)
        return QString();
    // A short text (a name, a typed figure) is decoded on the stack and
    // allocated once at its size.
    char16_t small[256];
    QString large;
    char16_t* const begin =
        n <= qsizetype(std::size(small))
            ? small
            : reinterpret_cast<char16_t*>((large = QString(n, Qt::Uninitialized)).data());
    char16_t* o = begin;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < n; ++i) {
        if (b[i] < 0x80) { // ASCII, the figures and most of a file's bytes
            *o++ = b[i];
            continue;
        }
        char16_t c = 0;
        if (isLeadByte(b[i]) && i + 1 < n && isTrailByte(b[i + 1])) {
            c = pairChar(b[i], b[i + 1]);
            ++i;
        } else {
            c = kHighSingles[b[i] - 0x80];
        }
        *o++ = (c != 0 || b[i] == 0) ? c : char16_t(0xFFFD);
    }
    if (begin == small)
        return QString(reinterpret_cast<const QChar*>(small), o - small);
    large.truncate(o - begin);
    return large;
}

QByteArray encode(QStringView text) {
    std::string out;
    encodeAppend(out, text);
    return QByteArray(out.data(), qsizetype(out.size()));
}

void encodeAppend(std::string& out, QStringView text) {
    const std::vector<quint16>& table = tables().code;
    const std::size_t start = out.size();
    out.resize(start + std::size_t(text.size()) * 2); // at most two bytes a character
    char* o = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const quint16 code = c < 0x80 ? c : QChar::isSurrogate(c) ? 0 : table[c];
        if (code > 0xFF) {
            *o++ = char(code >> 8);
            *o++ = char(code & 0xFF);
        } else if (code != 0 || c == 0) {
            *o++ = char(code);
        } else {
            *o++ = '?';
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i; // one "?" for the whole character
        }
    }
    out.resize(std::size_t(o - out.data()));
}

QString unencodable(QStringView text) {
    const std::vector<quint16>& table = tables().code;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (!QChar::isSurrogate(c) && table[c] != 0))
            continue;
        qsizetype n = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            n = 2;
        const QStringView character = text.mid(i, n);
        if (!out.contains(character))
            out += character;
        i += n - 1;
    }
    return out;
}

QString windowsForms(QStringView text) {
    // The pairs where a Unicode converter and code page 932 on Windows read
    // one JIS character as two different code points.
    static constexpr std::pair<char16_t, char16_t> kPairs[] = {
        {u'\u301C', u'\uFF5E'}, // 〜 wave dash -> ～
        {u'\u2212', u'\uFF0D'}, // − minus sign -> －
        {u'\u2014', u'\u2015'}, // — em dash -> ―
        {u'\u2016', u'\u2225'}, // ‖ double vertical line -> ∥
        {u'\u00A2', u'\uFFE0'}, // ¢ -> ￠
        {u'\u00A3', u'\uFFE1'}, // £ -> ￡
        {u'\u00AC', u'\uFFE2'}, // ¬ -> ￢
        {u'\u00A6', u'\uFFE4'}, // ¦ broken bar -> ￤
        {u'\u203E', u'\uFFE3'}, // ‾ overline -> ￣
        {u'\u00A5', u'\uFFE5'}, // ¥ -> ￥
    };
    const std::vector<quint16>& table = tables().code;
    QString out = text.toString();
    for (QChar& c : out)
        for (const auto& [from, to] : kPairs)
            if (c.unicode() == from && table[from] == 0 && table[to] != 0)
                c = QChar(to);
    return out;
}

QString generatedTablesSource() {
    const Tables conv = fromConverter();
    Tables derived;
    derived.single = conv.single;
    derived.pair = conv.pair;
    for (int b = 0; b < 0x80; ++b)
        derived.single[b] = 0;
    for (const auto& [byte, character] : kWindowsSingles)
        derived.single[byte] = 0;
    deriveCodes(derived);
    addAsciiAndWindowsSingles(derived);
    QString out;
    out += QStringLiteral(
        "// Code page 932 as the system's converter maps it, made by\n"
        "// tools/make_cp932_tables (norda_make_cp932_tables > src/project/cp932_tables.inc);\n"
        "// do not edit. TestJobFile::cp932TablesMatchTheConverter checks it.\n"
        "// clang-format off\n#include <QtGlobal>\n\nnamespace cp932::generated {\n\n");
    out += QStringLiteral("// Characters of the single bytes 0x80..0xFF; 0 for none.\ninline "
                          "constexpr char16_t kSingles[128] = {");
    for (int b = 0x80; b <= 0xFF; ++b)
        out += QStringLiteral("%1%2")
                   .arg(b % 16 == 0 ? QStringLiteral("\n    ") : QStringLiteral(" "))
                   .arg(b >= 0x80 && !isLeadByte(b) ? conv.single[b] : 0) +
               u',';
    out += QStringLiteral("\n};\n\n// Characters of the lead/trail pairs, leads 0x81..0x9F and "
                          "0xE0..0xFC, trails\n// 0x40..0xFC without 0x7F, in that order; 0 for "
                          "none.\ninline constexpr char16_t kPairs[] = {");
    int n = 0;
    forEachPair([&](int code) {
        out += QStringLiteral("%1%2,")
                   .arg(n++ % 16 == 0 ? QStringLiteral("\n    ") : QStringLiteral(" "))
                   .arg(conv.pair[code]);
    });
    out += QStringLiteral(
        "\n};\n\nstruct CodeOf {\n    char16_t character;\n    quint16 code;\n};\n"
        "// The converter's code where it is not the first code that decodes to the\n"
        "// character (0: the converter writes none).\ninline constexpr CodeOf kCodes[] = {");
    int m = 0;
    for (int c = 0x80; c <= 0xFFFF; ++c)
        if (derived.code[c] != conv.code[c])
            out += QStringLiteral("%1{0x%2, 0x%3},")
                       .arg(m++ % 6 == 0 ? QStringLiteral("\n    ") : QStringLiteral(" "))
                       .arg(c, 4, 16, QLatin1Char('0'))
                       .arg(conv.code[c], 4, 16, QLatin1Char('0'));
    out += QStringLiteral("\n};\n\n} // namespace cp932::generated\n");
    return out;
}

} // namespace cp932
