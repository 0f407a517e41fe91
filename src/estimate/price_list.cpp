/*
 * Reads and writes the unit-price list as CSV and picks which list a job uses. parsePriceList
 * strips a byte order mark, checks that the bytes are UTF-8, splits records with splitCsv and
 * drops blank lines. It then requires the exact header and checks every row in turn, so the first
 * bad row fails the whole read with its line. priceListBytes writes the inverse: the header, the
 * rounding and tax rows, then the entries with guarded texts that unguarded restores on reading.
 * loadPriceListFor chooses between the job's own file and the common one.
 */
#include "price_list.h"

#include "project/csv.h"
#include "reports/tally.h"

#include <QDir>
#include <QFileInfo>

using namespace money;

namespace {

// The first record is compared field by field, untrimmed, so the header must match exactly. Its
// size is also the number of fields every row must have.
const QStringList kHeader{QStringLiteral("区分"), QStringLiteral("名称"), QStringLiteral("単位"),
                          QStringLiteral("単価"), QStringLiteral("備考")};
const QString kSettings = QStringLiteral("設定");
const QString kRoundingRow = QStringLiteral("端数処理");
const QString kTaxRow = QStringLiteral("消費税率");

// A text field as the file holds it: a text a spreadsheet would take for a
// formula (or one already beginning with ') gets a leading ', taken off again
// on reading, so every name comes back exactly.
QString guarded(const QString& text) {
    // Example: "'abc" is written as "''abc"; unguarded removes one quote, so it reads back as
    // "'abc".
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r'").contains(text.front()))
        return u'\'' + text;
    return text;
}
QString unguarded(const QString& text) { return text.startsWith(u'\'') ? text.mid(1) : text; }

// One record of a CSV and the line it begins on.
struct Record {
    int line = 0;
    QStringList fields;
};

// Splits a CSV as RFC 4180 does (CRLF or LF ends a record, "" inside quotes).
// False with the line of the fault when a quote is left open or stray.
bool splitCsv(const QString& text, QList<Record>* records, int* faultLine) {
    // Counts physical lines, including line ends inside quoted fields, so a reported line is where
    // the text really is in the file.
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // Each record keeps the line it starts on, which differs from line once a quoted field
        // spans lines.
        Record record{line, {}};
        QString field;
        bool endOfRecord = false;
        while (!endOfRecord) {
            if (i < n && text[i] == u'"') {
                ++i;
                for (;;) {
                    // When the text ends inside quotes, the error is placed at the line where the
                    // record began.
                    if (i >= n) {
                        *faultLine = record.line;
                        return false;
                    }
                    if (text[i] == u'"') {
                        if (i + 1 < n && text[i + 1] == u'"') {
                            field += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (text[i] == u'\n')
                        ++line;
                    field += text[i++];
                }
                // Only a separator or a line end may follow a closing quote, so "ab"c fails.
                if (i < n && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n') {
                    *faultLine = line;
                    return false;
                }
            } else {
                while (i < n && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n') {
                    // A quote inside an unquoted field is an error, not text.
                    if (text[i] == u'"') {
                        *faultLine = line;
                        return false;
                    }
                    field += text[i++];
                }
            }
            // Fields are appended even when empty, so "a," gives two fields and a blank line gives
            // one empty field.
            record.fields.append(field);
            field.clear();
            // A final line end does not start another record, so no empty record trails the text.
            if (i >= n) {
                endOfRecord = true;
            } else if (text[i] == u',') {
                ++i;
            } else {
                // CR LF, a lone LF or a lone CR each end one record and count as one line.
                if (text[i] == u'\r')
                    ++i;
                if (i < n && text[i] == u'\n')
                    ++i;
                ++line;
                endOfRecord = true;
            }
        }
        records->append(record);
    }
    return true;
}

int categoryOf(const QString& name) {
    for (int c = 0; c < layout::kCategories; ++c)
        if (tally::categoryName(c) == name)
            return c;
    return -1;
}

PriceListRead failed(int line, const QString& why) {
    PriceListRead r;
    r.status = ReadStatus::NotJobFile;
    r.error = QStringLiteral("%1行目：%2").arg(line).arg(why);
    return r;
}

} // namespace

const PriceEntry* PriceList::find(int category, const QString& name) const {
    for (const PriceEntry& e : entries)
        if (e.category == category && e.name == name)
            return &e;
    return nullptr;
}

void PriceList::put(const PriceEntry& entry) {
    for (PriceEntry& e : entries)
        if (e.category == entry.category && e.name == entry.name) {
            e = entry;
            return;
        }
    entries.append(entry);
}

QString commonPriceListPath(const QString& programDir) {
    return QDir(programDir).filePath(QStringLiteral("単価表.csv"));
}

QString jobPriceListPath(const QString& jobPath) {
    const QFileInfo info(jobPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_単価表.csv"));
}

PriceListRead parsePriceList(const QByteArray& bytes) {
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    const QString text = QString::fromUtf8(body);
    // Decoding and re-encoding give back the input only when every byte was valid UTF-8, so any
    // other byte makes the read fail.
    if (text.toUtf8() != body)
        return failed(1, QStringLiteral("UTF-8 の文字として読めないバイトがあります。"));
    QList<Record> records;
    int faultLine = 0;
    if (!splitCsv(text, &records, &faultLine))
        return failed(faultLine, QStringLiteral("引用符 \" の対応がとれていません。"));
    // A blank line (an empty record) is skipped wherever it is.
    records.removeIf([](const Record& r) { return r.fields == QStringList{QString()}; });
    if (records.isEmpty() || records.front().fields != kHeader)
        return failed(records.isEmpty() ? 1 : records.front().line,
                      QStringLiteral("見出しの行「%1」がありません。").arg(kHeader.join(u',')));
    PriceListRead out;
    bool roundingSeen = false, taxSeen = false;
    for (qsizetype k = 1; k < records.size(); ++k) {
        const Record& r = records[k];
        if (r.fields.size() != kHeader.size())
            return failed(r.line, QStringLiteral("項目が %1 個あります（%2 個のはずです）。")
                                      .arg(r.fields.size())
                                      .arg(kHeader.size()));
        // Only the category and the price are trimmed; the name is kept as written, apart from the
        // guard.
        const QString kind = r.fields[0].trimmed();
        const QString name = unguarded(r.fields[1]);
        const QString price = r.fields[3].trimmed();
        if (kind == kSettings) {
            if (name == kRoundingRow) {
                // The rounding rule is read from the remark column and the tax rate from the price
                // column, where priceListBytes writes them.
                const std::optional<Rounding> rounding = roundingFromName(r.fields[4]);
                // A second rounding row fails even when its value is valid; the same holds for the
                // tax rate.
                if (!rounding || roundingSeen)
                    return failed(
                        r.line, roundingSeen ? QStringLiteral("端数処理が2度あります。")
                                             : QStringLiteral("端数処理「%1」は切り捨て・四捨五入・"
                                                              "切り上げのどれでもありません。")
                                                   .arg(r.fields[4]));
                out.list.rounding = *rounding;
                roundingSeen = true;
            } else if (name == kTaxRow) {
                const std::optional<int> rate = parseRate(price);
                if (!rate || taxSeen)
                    return failed(r.line, taxSeen ? QStringLiteral("消費税率が2度あります。")
                                                  : QStringLiteral("消費税率「%1」は 0 から 100 "
                                                                   "までの数ではありません。")
                                                        .arg(price));
                out.list.taxRate = *rate;
                taxSeen = true;
            } else {
                return failed(r.line, QStringLiteral("設定「%1」は知らない設定です。").arg(name));
            }
            continue;
        }
        const int category = categoryOf(kind);
        if (category < 0)
            return failed(r.line, QStringLiteral("区分「%1」は床・腰壁・壁・天井・巾木・回縁の"
                                                 "どれでもありません。")
                                      .arg(kind));
        if (name.isEmpty())
            return failed(r.line, QStringLiteral("名称が空です。"));
        // A repeated category and name fails rather than replacing the earlier row.
        if (out.list.find(category, name))
            return failed(r.line, QStringLiteral("%1「%2」が2度あります。").arg(kind, name));
        PriceEntry e{category, name, unguarded(r.fields[2]), std::nullopt, unguarded(r.fields[4])};
        // An empty price cell stays unpriced; any other text must parse in full.
        if (!price.isEmpty()) {
            const ParsedPrice parsed = parsePrice(price);
            if (!parsed.ok)
                return failed(r.line, parsed.error);
            e.price = parsed.sen;
        }
        out.list.entries.append(e);
    }
    return out;
}

PriceListRead readPriceList(const QString& path) {
    QByteArray bytes;
    // A file that cannot be read passes its status on, with an empty list and no error text.
    const ReadStatus status = readRegularFile(path, &bytes);
    if (status != ReadStatus::Ok) {
        PriceListRead r;
        r.status = status;
        return r;
    }
    return parsePriceList(bytes);
}

QByteArray priceListBytes(const PriceList& list) {
    QString text = csv::row(kHeader);
    auto row = [&](const QStringList& fields) { text += csv::row(fields); };
    // The settings rows are always written. When they are absent on reading, the list keeps
    // PriceList's defaults.
    row({kSettings, kRoundingRow, QString(), QString(), roundingName(list.rounding)});
    row({kSettings, kTaxRow, QStringLiteral("%"), rateText(list.taxRate), QString()});
    // Category names are written as tally::categoryName gives them, which is the text categoryOf
    // matches on reading. An unpriced entry writes an empty cell.
    for (const PriceEntry& e : list.entries)
        row({tally::categoryName(e.category), guarded(e.name), guarded(e.unit),
             e.price ? priceFileText(*e.price) : QString(), guarded(e.remark)});
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

FileStatus writePriceList(const PriceList& list, const QString& path) {
    return writeWholeFile(path, priceListBytes(list));
}

PriceListSource loadPriceListFor(const QString& jobPath, const QString& programDir) {
    PriceListSource source;
    if (!jobPath.isEmpty()) {
        const QString own = jobPriceListPath(jobPath);
        // Existence alone decides. A job file that exists but fails to read is returned with its
        // error, and the common list is not tried.
        if (QFileInfo::exists(own)) {
            source.read = readPriceList(own);
            source.path = own;
            source.jobOwn = true;
            return source;
        }
    }
    const QString common = commonPriceListPath(programDir);
    // With neither file present, the read keeps its defaults (status Ok, empty list) and the path
    // stays empty.
    if (QFileInfo::exists(common)) {
        source.read = readPriceList(common);
        source.path = common;
    }
    return source;
}
