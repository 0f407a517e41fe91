#pragma once

#include "project/project_data.h"

#include <QList>

// Writes the data sheets of the given rooms (named ones only, in the order
// given) to a PDF file, one A4 portrait page each, fonts embedded. The working
// copy ends up holding the last room printed, as after printing. False when the
// file cannot be written.
bool writeDataSheetsPdf(ProjectData& p, const QList<int>& rooms, const QString& path);
// The tally sheets of the given categories, one page each.
bool writeTallySheetsPdf(const ProjectData& p, const QList<int>& categories, bool fullPageRules,
                         const QString& path);
