#pragma once

#include "project/file_io.h"
#include "project/project_data.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A project handed on to a spreadsheet: the tally and the room list as CSV
// (UTF-8 with a byte order mark, fields quoted as RFC 4180 wants), and a whole
// workbook: the tally, the room list and a sheet per named room, numbers as
// numbers.
namespace exporting {

// The tally in the given modes (all three by default), category by category.
QByteArray tallyCsv(const JobContents& p,
                    const QList<TallyMode>& modes = {TallyMode::All, TallyMode::Marked,
                                                     TallyMode::Unmarked});
QByteArray roomListCsv(const JobContents& p);

// The workbook's sheet names: "集計表", "部屋一覧", then one per named room
// ("1 ＬＤＫ"), within Excel's rules: no []:*?/\, at most 31 characters, unique.
QStringList sheetNames(const JobContents& p);

// The columns a text takes in a spreadsheet or a terminal: two for a
// full-width character, one for the others.
int displayWidth(const QString& text);

// Writes the workbook to path through a temporary file: a failure leaves no
// partial file and the previous one whole.
FileStatus writeWorkbook(const JobContents& p, const QString& path);
// Writes a CSV (or any bytes) the same way.
FileStatus writeCsv(const QByteArray& bytes, const QString& path);

} // namespace exporting
