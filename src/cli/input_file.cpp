#include "input_file.h"

#include "cli_text.h"
#include "project/file_io.h"
#include "project/job_file.h"

namespace cli {

ReadFailure readInputBytes(const QString& path, QByteArray* bytes, qint64 maxBytes) {
    bytes->clear();
    // The program's own reading: the kind of file looked at before it is
    // opened, the cap on the bytes read.
    switch (readRegularFile(path, bytes, maxBytes)) {
    case ReadStatus::Ok:
        return ReadFailure::None;
    case ReadStatus::NotFound:
        return ReadFailure::NotFound;
    case ReadStatus::NoPermission:
        return ReadFailure::NoPermission;
    case ReadStatus::Folder:
        return ReadFailure::Directory;
    case ReadStatus::NotRegular:
        return ReadFailure::NotRegular;
    case ReadStatus::TooLarge:
        return ReadFailure::TooLarge;
    case ReadStatus::NotJobFile:
        return ReadFailure::NotJobFile;
    case ReadStatus::ReadError:
        break;
    }
    return ReadFailure::Unreadable;
}

namespace {
// Line breaks as the reader counts them: CR LF, CR or LF.
int lineBreaks(const QByteArray& bytes) {
    int n = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            ++n;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (bytes[i] == '\n') {
            ++n;
        }
    }
    return n;
}
} // namespace

ReadFailure readJobInput(const QString& path, JobContents& p, QByteArray* bytesOut) {
    QByteArray bytes;
    if (const ReadFailure f = readInputBytes(path, &bytes); f != ReadFailure::None)
        return f;
    JobContents read;
    if (!parseJobFile(bytes, read))
        return ReadFailure::NotJobFile;
    // A job file has the lines its writer gives it (a final line break added by
    // an editor aside): a text whose first 23042 items merely read as a job
    // file has its own lines, and the reader would ignore all text after them.
    const int extra = lineBreaks(bytes) - lineBreaks(jobFileBytes(read));
    if (extra != 0 && !(extra == 1 && (bytes.endsWith('\n') || bytes.endsWith('\r'))))
        return ReadFailure::NotJobFile;
    p = std::move(read);
    if (bytesOut)
        *bytesOut = std::move(bytes);
    return ReadFailure::None;
}

QString describe(ReadFailure failure) {
    switch (failure) {
    case ReadFailure::None:
        break;
    case ReadFailure::NotFound:
        return Cli::tr("file not found");
    case ReadFailure::NoPermission:
        return Cli::tr("cannot be read (no permission)");
    case ReadFailure::Directory:
        return Cli::tr("a folder, not a file");
    case ReadFailure::NotRegular:
        return Cli::tr("not a regular file (a FIFO, socket or device)");
    case ReadFailure::TooLarge:
        return Cli::tr("too large (over 64 MB)");
    case ReadFailure::Unreadable:
        return Cli::tr("cannot be read");
    case ReadFailure::NotJobFile:
        return Cli::tr("not a job file");
    }
    return {};
}

} // namespace cli
