#pragma once

#include "project/project_data.h"

#include <QByteArray>
#include <QString>

// A job file named on the command line, read so that nothing can make the
// tool wait or eat memory (through the program's own readRegularFile): the
// path must name a regular file (after following symbolic links), checked
// before it is opened, and never more than the cap is read, whatever size the
// system reports for it (a device reports 0).
namespace cli {

enum class ReadFailure {
    None,
    NotFound,
    NoPermission,
    Directory,
    NotRegular, // a FIFO, a socket or a device
    TooLarge,
    Unreadable, // the system refused it for another reason
    NotJobFile,
};

inline constexpr qint64 kMaxJobFileBytes = 64 * 1024 * 1024;

// The file's bytes, at most maxBytes of them; None when they were all read.
ReadFailure readInputBytes(const QString& path, QByteArray* bytes,
                           qint64 maxBytes = kMaxJobFileBytes);
// The file read as a job file into p (left as it was on failure).
ReadFailure readJobInput(const QString& path, JobContents& p, QByteArray* bytes = nullptr);

// What failed, in the user's language: "file not found", "a directory" ...
QString describe(ReadFailure failure);

} // namespace cli
