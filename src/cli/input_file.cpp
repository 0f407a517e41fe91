#include "input_file.h"

#include "cli_text.h"
#include "project/job_file.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace cli {

namespace {

#ifdef Q_OS_UNIX
ReadFailure fromErrno(int e) {
    switch (e) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        return ReadFailure::NotFound;
    case EACCES:
    case EPERM:
        return ReadFailure::NoPermission;
    case EISDIR:
        return ReadFailure::Directory;
    default:
        return ReadFailure::Unreadable;
    }
}

ReadFailure fromMode(mode_t mode) {
    if (S_ISDIR(mode))
        return ReadFailure::Directory;
    return S_ISREG(mode) ? ReadFailure::None : ReadFailure::NotRegular;
}
#endif

} // namespace

ReadFailure readInputBytes(const QString& path, QByteArray* bytes, qint64 maxBytes) {
    bytes->clear();
    if (path.isEmpty())
        return ReadFailure::NotFound;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // The kind of file first: a FIFO opened for reading waits for a writer,
    // a device never ends.
    if (::stat(name.constData(), &st) != 0)
        return fromErrno(errno);
    if (const ReadFailure kind = fromMode(st.st_mode); kind != ReadFailure::None)
        return kind;
    if (st.st_size > maxBytes)
        return ReadFailure::TooLarge;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fromErrno(errno);
    // The file may have been replaced between the look and the opening.
    ReadFailure failure = ::fstat(fd, &st) == 0 ? fromMode(st.st_mode) : ReadFailure::Unreadable;
    if (failure == ReadFailure::None) {
        QByteArray data;
        data.reserve(qsizetype(std::min<qint64>(st.st_size, maxBytes) + 1));
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                failure = fromErrno(errno);
                break;
            }
            if (n == 0)
                break;
            if (data.size() + n > maxBytes) { // the cap holds whatever size was reported
                failure = ReadFailure::TooLarge;
                break;
            }
            data.append(chunk, qsizetype(n));
        }
        if (failure == ReadFailure::None)
            *bytes = std::move(data);
    }
    ::close(fd);
    return failure;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return ReadFailure::NotFound;
    if (info.isDir())
        return ReadFailure::Directory;
    if (!info.isFile())
        return ReadFailure::NotRegular;
    if (info.size() > maxBytes)
        return ReadFailure::TooLarge;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return f.error() == QFileDevice::PermissionsError ? ReadFailure::NoPermission
                                                          : ReadFailure::Unreadable;
    QByteArray data = f.read(maxBytes + 1);
    if (data.size() > maxBytes)
        return ReadFailure::TooLarge;
    *bytes = std::move(data);
    return ReadFailure::None;
#endif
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
