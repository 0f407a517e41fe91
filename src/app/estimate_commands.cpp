#include "estimate_commands.h"

#include "document/price_book.h"
#include "document/project.h"
#include "widgets/prompts.h"

namespace estimatecmd {

namespace {

const QString kCaption = QStringLiteral("見積内訳書");

// The printed bill and its workbook are not in this build yet.
void notYet(Prompts& prompts, QWidget* parent, const QString& what) {
    prompts.message(parent, what + QStringLiteral("は、この版ではまだ使えません。"), kCaption);
}

} // namespace

Estimate currentEstimate(const Project& project, const PriceBook& book) {
    return buildEstimate(project.data().job, book.mode(), book.list());
}

void print(const Project&, const PriceBook&, Prompts& prompts, QWidget* parent) {
    notYet(prompts, parent, QStringLiteral("見積内訳書の印刷"));
}

void preview(const Project&, const PriceBook&, Prompts& prompts, QWidget* parent) {
    notYet(prompts, parent, QStringLiteral("見積内訳書のプレビュー"));
}

void exportWorkbook(const Project&, const PriceBook&, Prompts& prompts, QWidget* parent) {
    notYet(prompts, parent, QStringLiteral("見積内訳書のExcel書き出し"));
}

} // namespace estimatecmd
