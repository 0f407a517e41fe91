// libFuzzer target: the export writers. A project, read from the input as a job
// file or, when it is none, built from the input's texts, is written as the two
// CSV files and a workbook; each is read back and must be valid and safe:
// - CSV: UTF-8, RFC 4180 with as many fields in every row as in its heading, no
//   control character but tab and line breaks inside quotes, every text field
//   beginning with = + - @ (or a tab or CR) guarded by a leading ';
// - workbook: a zip whose entries unpack to their recorded size and CRC and
//   whose XML parts are well-formed UTF-8 with no character XML forbids, every
//   shared string, read as a spreadsheet reads it (_xHHHH_ as U+HHHH), within
//   the cell's 32,767 characters and with no control but tab and line breaks;
// - sheet names and clipboard texts as Excel and a pasted table take them.
// Any violation aborts.
#include "project/job_file.h"
#include "reports/export.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace layout;

namespace {

// A violation: said on stderr with its line, then abort.
#define require(ok) check((ok), #ok, __LINE__)
void check(bool ok, const char* what, int line) {
    if (ok)
        return;
    std::fprintf(stderr, "fuzz_export.cpp:%d: violated: %s\n", line, what);
    std::abort();
}

// ---- the project ------------------------------------------------------------

// Input that is not a job file: byte 0 says how texts are decoded (bit 0 set:
// UTF-16 code units, so NULs and lone surrogates come through; else UTF-8), then
// records separated by the byte 0xFE, each [place][room][text...]:
// place % 8 picks where the text goes (project name, date, room name, finish
// name, remark, quantity as text, quantity as the double in the text's first 8
// bytes, partial finish name with an amount of 1); place / 8 % 6 the category
// (% 3 the remark line); place bit 7 repeats the text to over
// 40,000 characters (the first four such only). room % 60 is the room, room / 60
// the name slot (% 3) and the partial row (% 5).
QString decode(const QByteArray& bytes, bool utf16) {
    if (!utf16)
        return QString::fromUtf8(bytes);
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

std::unique_ptr<JobContents> projectFromTexts(const QByteArray& input) {
    auto p = std::make_unique<JobContents>();
    if (input.isEmpty())
        return p;
    const bool utf16 = input[0] & 1;
    int longTexts = 0;
    for (const QByteArray& record : input.mid(1).split('\xFE')) {
        if (record.size() < 2)
            continue;
        const int place = uchar(record[0]), room = uchar(record[1]) % kRooms;
        const int sub = uchar(record[1]) / kRooms; // 0..4
        const int slot = sub % kNameSlots, row = sub % kPartialRows;
        const int cat = place / 8 % kCategories;
        const QByteArray raw = record.mid(2);
        QString text = decode(raw, utf16);
        if ((place & 0x80) && longTexts++ < 4) {
            const QString unit = text.isEmpty() ? QStringLiteral("長") : text;
            while (text.size() <= 40000)
                text += unit;
        }
        RoomRecord& r = p->rooms[room];
        if (place % 8 > 2 && p->situmei[room].isEmpty())
            p->situmei[room] = QStringLiteral("室");
        switch (place % 8) {
        case 0:
            p->kouji = CellValue(text);
            break;
        case 1:
            p->gappi = text;
            break;
        case 2:
            p->situmei[room] = text;
            break;
        case 3:
            r.siagemei[mainName(cat, slot)] = CellValue(text);
            break;
        case 4:
            r.bikou[cat % kBikou] = text;
            break;
        case 5:
            r.suuryou[mainQuantity(cat)] = CellValue(text);
            break;
        case 6: {
            double v = 0;
            std::memcpy(&v, raw.leftJustified(sizeof v, '\0').constData(), sizeof v);
            r.suuryou[mainQuantity(cat)] = CellValue::number(v);
            break;
        }
        case 7:
            r.siagemei[partialName(cat, row, slot)] = CellValue(text);
            r.suuryou[partialAmount(cat, row)] = CellValue::number(1);
            break;
        }
    }
    return p;
}

// ---- CSV --------------------------------------------------------------------

bool isControl(char32_t c) { return c < 0x20; }

QString strictUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    require(!decoder.hasError());
    return text;
}

bool looksLikeNumber(const QString& field) {
    static const QRegularExpression number(
        QStringLiteral("^-?[0-9]+(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    return number.match(field).hasMatch();
}

void checkCsv(const QByteArray& bytes) {
    require(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = strictUtf8(bytes.mid(3));
    qsizetype i = 0, columns = -1;
    while (i < text.size()) { // one record, ended by CRLF
        QStringList fields;
        for (;;) { // one field
            QString field;
            if (text[i] == u'"') {
                for (++i;; ++i) {
                    require(i < text.size());
                    if (text[i] == u'"') {
                        if (i + 1 < text.size() && text[i + 1] == u'"')
                            ++i;
                        else
                            break;
                    } else {
                        const char16_t c = text[i].unicode();
                        require(!isControl(c) || c == u'\t' || c == u'\r' || c == u'\n');
                    }
                    field += text[i];
                }
                ++i; // the closing quote
            } else {
                for (; i < text.size() && text[i] != u',' && text[i] != u'\r'; ++i) {
                    require(text[i] != u'"' && !isControl(text[i].unicode()));
                    field += text[i];
                }
            }
            // A formula-like start is a number or carries the guard.
            if (!field.isEmpty() && QStringLiteral("=+-@\t\r").contains(field.front()))
                require(looksLikeNumber(field));
            fields << field;
            require(i < text.size());
            if (text[i] == u',') {
                ++i;
                continue;
            }
            require(text.mid(i, 2) == QStringLiteral("\r\n"));
            i += 2;
            break;
        }
        require(columns < 0 || fields.size() == columns);
        columns = fields.size();
    }
    require(columns > 0); // at least the heading
}

// ---- workbook ---------------------------------------------------------------

quint32 le(const QByteArray& b, qsizetype at, int size) {
    require(at >= 0 && at + size <= b.size());
    quint32 v = 0;
    for (int k = size - 1; k >= 0; --k)
        v = v << 8 | uchar(b[at + k]);
    return v;
}

// The entries of a zip archive (stored or deflated), by name.
QList<std::pair<QString, QByteArray>> unzip(const QByteArray& zip) {
    qsizetype end = zip.lastIndexOf("PK\x05\x06");
    require(end >= 0);
    const quint32 count = le(zip, end + 10, 2);
    qsizetype at = le(zip, end + 16, 4);
    QList<std::pair<QString, QByteArray>> entries;
    for (quint32 n = 0; n < count; ++n) {
        require(le(zip, at, 4) == 0x02014b50);
        const quint32 method = le(zip, at + 10, 2), crc = le(zip, at + 16, 4);
        const quint32 packed = le(zip, at + 20, 4), size = le(zip, at + 24, 4);
        const quint32 nameSize = le(zip, at + 28, 2);
        const qsizetype local = le(zip, at + 42, 4);
        const QString name = strictUtf8(zip.mid(at + 46, nameSize));
        at += 46 + nameSize + le(zip, at + 30, 2) + le(zip, at + 32, 2);

        require(le(zip, local, 4) == 0x04034b50);
        const qsizetype data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        require(data + qsizetype(packed) <= zip.size());
        QByteArray out(qsizetype(size), '\0');
        if (method == 0) {
            require(packed == size);
            out = zip.mid(data, packed);
        } else {
            require(method == 8);
            z_stream z{};
            require(inflateInit2(&z, -MAX_WBITS) == Z_OK);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = size;
            const int rc = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            require(rc == Z_STREAM_END && z.total_out == size);
        }
        require(crc32(0, reinterpret_cast<const Bytef*>(out.constData()), out.size()) == crc);
        entries.append({name, out});
    }
    return entries;
}

bool xmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// A shared string as a spreadsheet reads it: _xHHHH_ stands for the character
// U+HHHH (the library writes control characters so). Within the cell's limit,
// no control but tab and line breaks.
void checkSharedString(const QString& xmlText) {
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString text;
    qsizetype from = 0;
    for (const auto& m : escape.globalMatch(xmlText)) {
        text += xmlText.mid(from, m.capturedStart() - from);
        text += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        from = m.capturedEnd();
    }
    text += xmlText.mid(from);
    require(text.size() <= exporting::kCellTextLimit);
    for (const QChar c : text)
        require(!isControl(c.unicode()) || c == u'\t' || c == u'\n' || c == u'\r');
}

void checkXml(const QString& name, const QByteArray& bytes) {
    const QString text = strictUtf8(bytes);
    for (const char32_t c : text.toUcs4())
        require(xmlChar(c));
    QXmlStreamReader xml(bytes);
    const bool strings = name == QStringLiteral("xl/sharedStrings.xml");
    QString shared;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!strings)
            continue;
        if (xml.isStartElement() && xml.name() == QStringLiteral("si"))
            shared.clear();
        else if (xml.isCharacters())
            shared += xml.text();
        else if (xml.isEndElement() && xml.name() == QStringLiteral("si"))
            checkSharedString(shared);
    }
    if (xml.hasError())
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(xml.errorString()));
    require(!xml.hasError());
}

void checkWorkbook(const JobContents& p) {
    static QTemporaryDir dir;
    require(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    require(exporting::writeWorkbook(p, path) == FileStatus::Ok);
    if (const char* keep = std::getenv("FUZZ_EXPORT_KEEP")) { // to look at a finding's workbook
        QFile::remove(QString::fromLocal8Bit(keep));
        QFile::copy(path, QString::fromLocal8Bit(keep));
    }
    QFile file(path);
    require(file.open(QIODevice::ReadOnly));
    const auto entries = unzip(file.readAll());
    require(!entries.isEmpty());
    for (const auto& [name, bytes] : entries)
        if (name.endsWith(QStringLiteral(".xml")) || name.endsWith(QStringLiteral(".rels")))
            checkXml(name, bytes);
}

// ---- names and clipboard texts ----------------------------------------------

void checkSheetNames(const JobContents& p) {
    const QStringList names = exporting::sheetNames(p);
    require(names.size() == 3 + namedRoomCount(p));
    for (int k = 0; k < names.size(); ++k) {
        const QString& n = names[k];
        require(!n.isEmpty() && n.size() <= 31 && !n.startsWith(u'\'') && !n.endsWith(u'\''));
        for (const QChar c : n)
            require(!isControl(c.unicode()) && !QStringLiteral("[]:*?/\\").contains(c));
        for (int j = 0; j < k; ++j)
            require(names[j].compare(n, Qt::CaseInsensitive) != 0);
    }
}

void checkClipboard(const QString& text) {
    const QString c = exporting::clipboardText(text);
    for (const QChar ch : c)
        require(!isControl(ch.unicode()));
    require(c.isEmpty() || !QStringLiteral("=+-@").contains(c.front()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    auto p = std::make_unique<JobContents>();
    if (!parseJobFile(bytes, *p))
        p = projectFromTexts(bytes);
    checkCsv(exporting::tallyCsv(*p));
    checkCsv(exporting::roomListCsv(*p));
    checkSheetNames(*p);
    checkClipboard(p->kouji.toText());
    for (int r = 0; r < kRooms; ++r) {
        checkClipboard(p->situmei[r]);
        for (const CellValue& name : p->rooms[r].siagemei)
            checkClipboard(name.toText());
    }
    checkWorkbook(*p);
    return 0;
}
