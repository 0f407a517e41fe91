#include "file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace {
// The file's data on the disk, not only handed to the system.
bool syncData(QSaveFile& file) {
#if defined(Q_OS_UNIX)
    return ::fdatasync(file.handle()) == 0;
#elif defined(Q_OS_WIN)
    return FlushFileBuffers(HANDLE(_get_osfhandle(file.handle()))) != 0;
#else
    Q_UNUSED(file);
    return true;
#endif
}
} // namespace

FileStatus replaceFileQuickly(const QString& path, const QByteArray& bytes) {
    const QString temporary = path + QStringLiteral(".new");
    QFile f(temporary);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return FileStatus::Failed;
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    bool replaced = false;
    if (written) {
#ifdef Q_OS_WIN
        replaced =
            MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(temporary).utf16()),
                        reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                        MOVEFILE_REPLACE_EXISTING) != 0;
#else
        replaced = std::rename(QFile::encodeName(temporary).constData(),
                               QFile::encodeName(path).constData()) == 0;
#endif
    }
    if (!replaced)
        QFile::remove(temporary);
    return replaced ? FileStatus::Ok : FileStatus::Failed;
}

bool commitDurably(QSaveFile& file) {
    // QSaveFile's own commit does not report every failure of its last
    // flush or of the sync: check each here.
    if (!file.flush() || file.error() != QFileDevice::NoError || !syncData(file)) {
        file.cancelWriting();
        file.commit(); // cancelled: removes the temporary file
        return false;
    }
    return file.commit();
}

bool deviceMissing(const QString& path) {
    QString dir = QFileInfo(path).absolutePath();
    while (!QFileInfo::exists(dir)) {
        const QString parent = QFileInfo(dir).path();
        if (parent == dir)
            return true;
        dir = parent;
    }
    const QStorageInfo storage(dir);
    return !storage.isValid() || !storage.isReady();
}

bool readWholeFile(const QString& path, QByteArray* out, qint64 maxBytes) {
    if (path.isEmpty())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    if (f.size() > maxBytes)
        return false;
    *out = f.readAll();
    const bool ok = f.error() == QFileDevice::NoError;
    f.close();
    return ok;
}

FileStatus writeWholeFile(const QString& path, const QByteArray& bytes, DeviceProbe probe) {
    if (path.isEmpty())
        return FileStatus::Failed;
    QSaveFile f(path);
    // Through a temporary file renamed over the target; only where the folder
    // takes no new file but the file itself may be written, in place.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        return probe(path) ? FileStatus::DeviceNotReady : FileStatus::Failed;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return FileStatus::Failed;
    }
    return commitDurably(f) ? FileStatus::Ok : FileStatus::Failed;
}
