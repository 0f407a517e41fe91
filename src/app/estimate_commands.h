#pragma once

#include "estimate/estimate.h"

class PriceBook;
class Project;
class Prompts;
class QWidget;

// The 見積 menu's commands on the priced bill of the open project, priced
// with the list of the price book in its mode.
namespace estimatecmd {

// The bill as it stands: the project's tally in the book's mode, the book's prices.
Estimate currentEstimate(const Project& project, const PriceBook& book);
// 見積内訳書の印刷: to the printer (or the PDF beside the job file), said where.
void print(const Project& project, const PriceBook& book, Prompts& prompts, QWidget* parent);
// 見積内訳書のプレビュー.
void preview(const Project& project, const PriceBook& book, Prompts& prompts, QWidget* parent);
// 見積内訳書をExcelに書き出し…: the workbook with 見積内訳書 first.
void exportWorkbook(const Project& project, const PriceBook& book, Prompts& prompts,
                    QWidget* parent);

} // namespace estimatecmd
