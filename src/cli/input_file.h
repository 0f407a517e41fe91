#pragma once

#include "project/file_io.h"
#include "project/project_data.h"

#include <QByteArray>
#include <QString>

// A job file named on the command line, read so that nothing can make the
// tool wait or eat memory (through the program's own readRegularFile): the
// path must name a regular file (after following symbolic links), checked
// before it is opened, and never more than the cap is read, whatever size the
// system reports for it (a device reports 0).
namespace cli {

// The file's bytes, at most maxBytes of them; Ok when they were all read.
ReadStatus readInputBytes(const QString& path, QByteArray* bytes, qint64 maxBytes = kMaxFileBytes);
// The file read as a job file into p (left as it was on failure): the same
// reading and shape checks as the program's Open.
ReadStatus readJobInput(const QString& path, JobContents& p, QByteArray* bytes = nullptr);

// What failed, in the user's language: "file not found", "a folder" ...
QString describe(ReadStatus failure);

} // namespace cli
