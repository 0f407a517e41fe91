/*
 * Wraps the few direct file-system calls the program makes. The Unix branch works on raw
 * descriptors, and the other branch falls back on QFileInfo checks plus _wopen on Windows. On
 * Unix, openRegularFile opens first and then inspects the opened descriptor with fstat, so the
 * type check applies to exactly what was opened; elsewhere the path is checked before it is
 * opened. lastErrorText reads errno, so it must be called right after the failing call, before
 * anything else can change errno.
 */
#include "platform_files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <fcntl.h>
#include <io.h>
#endif

namespace platform {

#if defined(Q_OS_UNIX)

OpenOutcome openRegularFile(const QString& path, int* handle) {
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of
    // waiting for one; the type is then checked on what was opened.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Maps errno from the failed open onto an outcome; any code not listed here, such as ELOOP
        // or EMFILE, becomes Failed.
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
            return OpenOutcome::NotFound;
        case EACCES:
        case EPERM:
            return OpenOutcome::NoPermission;
        case EISDIR:
            return OpenOutcome::Folder;
        case ENXIO: // a socket, or a device that is not there
            return OpenOutcome::NotRegular;
        default:
            return OpenOutcome::Failed;
        }
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return OpenOutcome::Failed;
    }
    // A FIFO opened with no writer, or a device, is caught here as NotRegular (or Folder), and the
    // descriptor is closed before returning, so nothing leaks on refusal.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? OpenOutcome::Folder : OpenOutcome::NotRegular;
    }
    // A regular file: reads as usual from here on.
    const int flags = ::fcntl(fd, F_GETFL);
    // Clearing O_NONBLOCK makes later reads block normally; if F_GETFL fails the flag stays set
    // and the open still counts as Ok.
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    *handle = fd;
    return OpenOutcome::Ok;
}

bool syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool folderRefusesNewFiles(const QString& folder) {
    // The process id plus this counter give each probe of the run its own name, so O_EXCL does not
    // collide with an earlier probe of the same run.
    static int serial = 0;
    const QByteArray probe = QFile::encodeName(folder) + "/.~norda-probe-" +
                             QByteArray::number(qint64(::getpid())) + '-' +
                             QByteArray::number(++serial);
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.constData());
        return false;
    }
    // Only lack of rights or a read-only mount counts as a refusal; EEXIST, ENOSPC or EIO give
    // false.
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

QString lastErrorText() { return QString::fromLocal8Bit(std::strerror(errno)); }

#else

// Unlike the Unix branch, the type is judged on the path before opening, not on the opened handle.
OpenOutcome openRegularFile(const QString& path, int* handle) {
    const QFileInfo info(path);
    if (!info.exists())
        return OpenOutcome::NotFound;
    if (info.isDir())
        return OpenOutcome::Folder;
    if (!info.isFile())
        return OpenOutcome::NotRegular;
#if defined(Q_OS_WIN)
    const int fd = ::_wopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return errno == EACCES ? OpenOutcome::NoPermission : OpenOutcome::Failed;
    *handle = fd;
    return OpenOutcome::Ok;
#else
    // Without _wopen no descriptor can be made here, so even an existing regular file is reported
    // as Failed.
    Q_UNUSED(handle);
    return OpenOutcome::Failed;
#endif
}

bool syncFolder(const QString&) { return true; }

bool folderRefusesNewFiles(const QString& folder) {
    const QFileInfo info(folder);
    // No probe file on these platforms: only an existing folder that QFileInfo reports as not
    // writable counts as refusing.
    return info.isDir() && !info.isWritable();
}

QString lastErrorText() { return QString::fromLocal8Bit(std::strerror(errno)); }

#endif

} // namespace platform
