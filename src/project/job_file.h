#pragma once

#include "file_io.h"
#include "project_data.h"

// The job file holds one whole project: the project name, the estimate date and
// the 60 rooms, each with its name and its five blocks, 2 + 60 x 384 = 23042
// items. kouji, gappi and each room name end their line; every block value is
// followed by a comma; the file ends after the last comma with no line break.
namespace jobfile {
inline constexpr int kItems = 23042;
inline constexpr int kOldItems = 18782; // earlier format: shorter blocks
} // namespace jobfile

// The file's bytes for a project.
QByteArray jobFileBytes(const JobContents& p);
// Writes the project to path. On any failure the file there stays as it was.
FileStatus kakidasi(const JobContents& p, const QString& path);

// Reads a job file. The project is replaced only when all 23042 items were
// read; on failure it is left exactly as it was, and the status says why:
// the file's own (not found, no permission, a folder, a FIFO or device, over
// 64 MB) or NotJobFile when its items are not in a job file's shape.
ReadStatus readJobFile(JobContents& p, const QString& path);
// The same, true on Ok.
bool yomikomi(JobContents& p, const QString& path);
bool parseJobFile(const QByteArray& bytes, JobContents& p);

// Reads a job file of the earlier format (18782 items). Elements the old
// format lacks are empty afterwards. A file of the current format is refused,
// since reading it as old would scramble every room.
enum class OldImportResult { Ok, Failed, CurrentFormat };
// status, when given, says why a Failed read failed (as readJobFile does).
OldImportResult readOldJobFile(JobContents& p, const QString& path, ReadStatus* status = nullptr);
OldImportResult parseOldJobFile(const QByteArray& bytes, JobContents& p);
