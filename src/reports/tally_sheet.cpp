/*
 * Draws one category's tally sheet onto a DrawingSurface, with every position in twips measured
 * from the print offset. The rows come from the 30-entry list in `p.tally.tallies`, which
 * zaisyukei fills. The notes under the table come from `tallyOverflowNote` and `nonFiniteNote`,
 * computed on the job data. The rules are drawn either for the filled rows or for a full page.
 */
#include "tally_sheet.h"

#include "reports/tally.h"
#include "sheet_text.h"

#include "project/numbers.h"

namespace {
const char16_t* const kHeadings[6] = {u"【床　　　材】", u"【腰　壁　材】", u"【壁　　　材】",
                                      u"【天　井　材】", u"【巾　木　材】", u"【回　縁　材】"};
}

QString tallySheetHeading(int category) { return QString::fromUtf16(kHeadings[category]); }

QString tallySheetMode(TallyMode mode) { return tally::modeHeading(mode); }

void SyukeiHyou(const ProjectData& p, int category, bool fullPageRules, DrawingSurface& s) {
    const double x0 = p.print.printOffsetX, y0 = p.print.printOffsetY;
    // Every position is shifted by the print offset.
    auto text = [&](double x, double y, const QString& t) { s.textAt(x0 + x, y0 + y, t); };
    // A text that may be wider than its room up to `right`: fitted into it.
    auto fit = [&](double x, double y, double right, const QString& t) {
        // The room ends 60 twips before the rule at `right`. Example: a name from 1075 to 4750
        // gets 3615 twips.
        sheettext::textIn(s, x0 + x, y0 + y, right - 60 - x, t);
    };
    const TallyList& list = p.tally.tallies[category];
    const int count = tallyCount(list);

    text(125, 0, tallySheetHeading(category));
    text(2975, 0, QStringLiteral("使　　用　　資　　材　　集　　計　　表"));
    text(7725, 0, tallySheetMode(p.tally.tallyMode));
    text(6650, 0, QStringLiteral("単位：") + tally::unitName(category));
    text(125, 400, QStringLiteral("工事名"));
    fit(1075, 400, 7725, p.job.kouji.toText());
    // 9450 + 60 makes the date's room end at the table's right rule.
    fit(7725, 400, 9450 + 60, p.job.gappi);

    // The table has rows + 2 bands of 400 twips: the heading band from 700, then rows + 1 entry
    // bands, the last one empty. With fullPageRules that is 32 bands below the heading.
    const int rows = fullPageRules ? 31 : count;
    for (int k = 0; k <= rows + 2; ++k)
        s.line(x0, y0 + 700 + 400 * k, x0 + 9450, y0 + 700 + 400 * k);
    for (int x : {0, 950, 4750, 6650, 9450})
        s.line(x0 + x, y0 + 700, x0 + x, y0 + 1500 + 400 * rows);
    text(275, 800, QStringLiteral(" ＮＯ"));
    text(1800, 800, QStringLiteral("材  　　　　   料  　　　　   名"));
    text(5350, 800, QStringLiteral("数　　　量"));
    text(7350, 800, QStringLiteral("備　　　　　　　　考"));
    for (int i = 0; i < count; ++i) {
        const double y = 1200 + 400 * i;
        // Row numbers are right-aligned in three characters.
        text(360, y, sheettext::padLeft(QString::number(i + 1), 3));
        fit(1075, y, 4750, list[i].name);
        // Padding to 8 characters applies only when the figure fits; otherwise `fitted` drops the
        // blanks and narrows the figure.
        fit(5450, y, 6650, sheettext::padLeft(numbers::format(list[i].quantity), 8));
    }
    // Under the table: the names the 30 rows leave out, and the rooms whose
    // quantities overflow.
    double y = 700 + 400 * (rows + 2) + 100;
    for (const QString& note : {tallyOverflowNote(p.job, p.tally.tallyMode, category),
                                nonFiniteNote(p.job, p.tally.tallyMode)})
        if (!note.isEmpty()) {
            text(125, y, note);
            y += 300;
        }
}
