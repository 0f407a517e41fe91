#pragma once

#include "money.h"
#include "project/file_io.h"

#include <QList>
#include <QString>

#include <optional>

// The user's unit prices (単価表): one row per material, keyed by finish
// category and material name exactly as the tally lists it. Kept as a UTF-8
// CSV with a header row (区分,名称,単位,単価,備考); the rounding rule and the
// tax rate are two rows of the category 「設定」:
//   設定,端数処理,,,切り捨て
//   設定,消費税率,%,10,
struct PriceEntry {
    int category = 0; // 0..5: 床 腰壁 壁 天井 巾木 回縁
    QString name;
    QString unit;                // empty: the category's own unit
    std::optional<qint64> price; // sen; nothing: no price yet
    QString remark;
    bool operator==(const PriceEntry&) const = default;
};

struct PriceList {
    QList<PriceEntry> entries;
    money::Rounding rounding = money::Rounding::Down;
    int taxRate = 1000; // hundredths of a percent: 10 %

    // The row of a material, or nullptr.
    const PriceEntry* find(int category, const QString& name) const;
    // Puts the row in place of the one with its key, or appends it.
    void put(const PriceEntry& entry);
    bool operator==(const PriceList&) const = default;
};

// The common list beside the user's catalogue, in the program's folder.
QString commonPriceListPath(const QString& programDir);
// A job's own list, beside its job file: 「<job>_単価表.csv」.
QString jobPriceListPath(const QString& jobPath);

// Reading is strict: a row that does not parse makes the whole read fail, with
// its line number in the error; nothing is half-read.
struct PriceListRead {
    ReadStatus status = ReadStatus::Ok; // NotJobFile when a row does not parse
    PriceList list;
    QString error; // 「3行目：単価「abc」は数ではありません。」
};
PriceListRead parsePriceList(const QByteArray& bytes);
PriceListRead readPriceList(const QString& path);
// The CSV of a list: a byte order mark, the header row, the two settings rows,
// then the entries, fields quoted as RFC 4180 wants, CRLF line ends.
QByteArray priceListBytes(const PriceList& list);
// Written atomically: a failure leaves the previous file whole.
FileStatus writePriceList(const PriceList& list, const QString& path);

// The list a job is priced with: its own when it has one, else the common
// one, else an empty list. `path` says which was read (empty when none).
struct PriceListSource {
    PriceListRead read;
    QString path;
    bool jobOwn = false;
};
PriceListSource loadPriceListFor(const QString& jobPath, const QString& programDir);
