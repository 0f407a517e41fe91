#include "cp932.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <utility>
#include <vector>

namespace cp932 {
namespace {

constexpr const char* kCodec = "CP932";

bool isLeadByte(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrailByte(int b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

constexpr std::pair<int, char16_t> kWindowsSingles[] = {
    {0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'}};

// Both directions of code page 932 as tables, made once from the converter
// itself: every single byte and every lead/trail pair is decoded, and each
// character found is encoded back, so the tables take the converter's choice
// where a character has two codes. 0 marks a code or character with no match.
struct Tables {
    std::vector<char16_t> single = std::vector<char16_t>(0x100, 0);
    std::vector<char16_t> pair = std::vector<char16_t>(0x10000, 0); // lead << 8 | trail
    std::vector<quint16> code = std::vector<quint16>(0x10000, 0);   // character -> bytes
};

const Tables& tables() {
    static const Tables t = [] {
        Tables t;
        QByteArray probe;
        std::vector<int> codes;
        for (int b = 0x80; b <= 0xFF; ++b)
            if (!isLeadByte(b)) {
                probe.append(char(b)).append('\n');
                codes.push_back(b);
            }
        for (int lead = 0x81; lead <= 0xFC; ++lead)
            for (int trail = 0x40; trail <= 0xFC; ++trail)
                if (isLeadByte(lead) && isTrailByte(trail)) {
                    probe.append(char(lead)).append(char(trail)).append('\n');
                    codes.push_back(lead << 8 | trail);
                }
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
        for (int b = 0; b < 0x80; ++b)
            t.single[b] = char16_t(b);
        // Single bytes the converter has no character for, mapped as code page
        // 932 on Windows maps them, so that every byte of a file round-trips.
        for (const auto& [byte, character] : kWindowsSingles) {
            t.single[byte] = character;
            t.code[character] = byte;
        }
        return t;
    }();
    return t;
}

} // namespace

// A byte or pair with no character becomes U+FFFD; a lead byte without a valid
// trail byte is taken alone, so a separator after it is never swallowed.
QString decode(const QByteArray& bytes) {
    const Tables& t = tables();
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = 0;
        if (isLeadByte(b[i]) && i + 1 < n && isTrailByte(b[i + 1])) {
            c = t.pair[b[i] << 8 | b[i + 1]];
            ++i;
        } else {
            c = t.single[b[i]];
        }
        *o++ = (c != 0 || b[i] == 0) ? c : char16_t(0xFFFD);
    }
    out.truncate(o - reinterpret_cast<const char16_t*>(out.constData()));
    return out;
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

} // namespace cp932
