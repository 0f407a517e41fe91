/*
 * Reads a job file named on the command line for norda-cli. readInputBytes takes the bytes through
 * readRegularFile, readJobInput parses them with parseJobFile, and describe turns a failed status
 * into the message printed beside the path.
 */
#include "input_file.h"

#include "cli_text.h"
#include "project/file_io.h"
#include "project/job_file.h"

namespace cli {

ReadStatus readInputBytes(const QString& path, QByteArray* bytes, qint64 maxBytes) {
    // Cleared first, so bytes left from an earlier call never mix with this file's.
    bytes->clear();
    return readRegularFile(path, bytes, maxBytes);
}

ReadStatus readJobInput(const QString& path, JobContents& p, QByteArray* bytesOut) {
    QByteArray bytes;
    if (const ReadStatus status = readInputBytes(path, &bytes); status != ReadStatus::Ok)
        return status;
    // Parses into a local JobContents, so p changes only once the whole file has parsed.
    JobContents read;
    if (!parseJobFile(bytes, read))
        return ReadStatus::NotJobFile;
    p = std::move(read);
    if (bytesOut)
        *bytesOut = std::move(bytes);
    return ReadStatus::Ok;
}

QString describe(ReadStatus failure) {
    switch (failure) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::NotFound:
        return Cli::tr("file not found");
    case ReadStatus::NoPermission:
        return Cli::tr("cannot be read (no permission)");
    case ReadStatus::Folder:
        return Cli::tr("a folder, not a file");
    case ReadStatus::NotRegular:
        return Cli::tr("not a regular file (a FIFO, socket or device)");
    case ReadStatus::TooLarge:
        return Cli::tr("too large (over 64 MB)");
    case ReadStatus::ReadError:
        return Cli::tr("cannot be read");
    case ReadStatus::NotJobFile:
        return Cli::tr("not a job file");
    }
    // Ok has no message and gives the empty string.
    return {};
}

} // namespace cli
