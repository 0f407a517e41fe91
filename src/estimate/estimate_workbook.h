#pragma once

#include "estimate.h"
#include "project/file_io.h"

#include <QByteArray>

// The priced bill handed on to a spreadsheet.
namespace exporting {

// The whole workbook (as writeWorkbook writes it) with the sheet 「見積内訳書」
// first, before 内訳書: per category 区分 | 名称 | 数量 | 単位 | 単価 | 金額 |
// 備考, 小計, 合計, 消費税, 総合計. Every 金額 and total is a formula
// (=ROUNDDOWN(C5*E5,0), ROUND or ROUNDUP by the estimate's rule, SUM) whose
// cached value is the estimate's own, so any spreadsheet recalculates to the
// same figures. Written atomically.
FileStatus writeEstimateWorkbook(const JobContents& p, const Estimate& e, const QString& path);
// The bill as CSV (UTF-8 with a byte order mark): one row per line, then the
// subtotals and totals; amounts as plain numbers, texts guarded.
QByteArray estimateCsv(const Estimate& e);

} // namespace exporting
