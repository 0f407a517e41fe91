#pragma once

#include "estimate.h"
#include "reports/drawing_surface.h"
#include "reports/pdf_output.h"

class PrintSink;

// 見積内訳書 printed on A4 portrait, drawn once for printer, PDF and preview:
// a heading with 工事名 and 積算年月日 (and the tally mode), then per category
// a group 区分 | 名称 | 数量 | 単位 | 単価 | 金額 | 備考 and its 小計, at the end
// 合計, 消費税（10%）, 総合計. Names without a price stand with an empty 単価,
// flagged; a figure that overflowed shows as 「桁あふれ」.

// The pages the bill takes.
int estimatePageCount(const Estimate& e);
// One page (0-based) of the bill, drawn from the origin (offsetX, offsetY) in
// twips. It neither starts nor ends a page.
void mitsumoriSheet(const Estimate& e, int page, DrawingSurface& surface, double offsetX = 0,
                    double offsetY = 0);
// 「工事名 見積内訳書 2/3」: a page's print job name.
QString estimateDocName(const Estimate& e, int page);
// Every page as a document of its own; false as soon as the device fails.
bool printEstimate(const Estimate& e, PrintSink& sink, const PrintProgress& progress = {});
// The same straight into a PDF file, one A4 portrait page a document.
bool writeEstimatePdf(const Estimate& e, const QString& path);
