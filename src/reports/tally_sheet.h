#pragma once

#include "drawing_surface.h"
#include "project/project_data.h"

// SyukeiHyou: the tally sheet of one category, drawn from the origin
// (printOffsetX, printOffsetY). With fullPageRules the table has 32 rows
// whatever the list holds. The heading line names the unit; under the table a
// note says which names the 30 rows leave out and which rooms' quantities
// overflow. It neither starts nor ends a page.
void SyukeiHyou(const ProjectData& p, int category, bool fullPageRules, DrawingSurface& surface);

// "【床　　　材】" ... by category.
QString tallySheetHeading(int category);
// "（全体の集計）" ... by tally mode.
QString tallySheetMode(TallyMode mode);
