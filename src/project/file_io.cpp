#include "file_io.h"

#include "platform_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>
#include <atomic>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace {
thread_local WriteFailure t_failure;

void failWith(const QString& reason, const QString& backupPath = QString()) {
    t_failure = {reason, backupPath};
}

// The file's data on the disk, not only handed to the system.
bool syncHandle(int handle) {
#if defined(Q_OS_UNIX)
    return ::fdatasync(handle) == 0;
#elif defined(Q_OS_WIN)
    return FlushFileBuffers(HANDLE(_get_osfhandle(handle))) != 0;
#else
    Q_UNUSED(handle);
    return true;
#endif
}

// A whole file written through a temporary one and synced before the rename.
bool writeDurably(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        failWith(f.errorString());
        return false;
    }
    if (f.write(bytes) != bytes.size()) {
        failWith(f.errorString());
        f.cancelWriting();
        f.commit();
        return false;
    }
    if (!commitDurably(f)) {
        failWith(f.errorString());
        return false;
    }
    return true;
}

// The copy of the previous file an in-place write keeps in the recovery folder
// while it writes; held by a lock for as long, so that a program that dies
// during the write leaves it to the next start.
class PreviousCopy {
public:
    bool make(const QString& target, const QByteArray& previous, WriteKind kind) {
        const QString folder = recoveryFolder();
        if (!QDir().mkpath(folder)) {
            failWith(QStringLiteral("元のファイルの控えを置く回復用フォルダーを作れません：") +
                     QDir::toNativeSeparators(folder));
            return false;
        }
        static std::atomic<int> serial{0};
        m_base = QDir(folder).filePath(QStringLiteral("work-%1-%2-%3")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(QDateTime::currentMSecsSinceEpoch())
                                           .arg(serial++));
        m_lock = std::make_unique<QLockFile>(m_base + QStringLiteral(".lock"));
        m_lock->setStaleLockTime(0);
        if (!m_lock->tryLock(0)) {
            failWith(QStringLiteral("元のファイルの控えを回復用フォルダーに置けません：") +
                     QDir::toNativeSeparators(folder));
            m_lock.reset();
            return false;
        }
        m_copy = m_base + (kind == WriteKind::JobFile ? QStringLiteral(".nrd")
                                                      : QStringLiteral(".previous"));
        if (!writeDurably(m_copy, previous) ||
            !writeDurably(m_base + QStringLiteral(".path"), target.toUtf8())) {
            t_failure.reason =
                QStringLiteral("元のファイルの控えを作れません：") + t_failure.reason;
            drop();
            return false;
        }
        return true;
    }
    // The write went through, or the previous bytes are back: no copy is needed.
    void drop() {
        QFile::remove(m_copy);
        QFile::remove(m_base + QStringLiteral(".path"));
        release();
    }
    // Kept for the next start, which offers it like any copy left by a crash.
    void release() {
        if (m_lock)
            m_lock->unlock();
        m_lock.reset();
    }
    QString path() const { return m_copy; }

private:
    QString m_base;
    QString m_copy;
    std::unique_ptr<QLockFile> m_lock;
};

// Writes bytes over the file from its start and cuts it to their length,
// synced; false on any failure.
bool overwrite(QFile& f, const QByteArray& bytes) {
    return f.seek(0) && f.write(bytes) == bytes.size() && f.flush() && f.resize(bytes.size()) &&
           syncHandle(f.handle());
}

FileStatus writeOverPrevious(const QString& path, const QByteArray& bytes,
                             const QByteArray& previous, PreviousCopy& copy);

FileStatus writeInPlace(const QString& path, const QByteArray& bytes, WriteKind kind) {
    QByteArray previous;
    if (readRegularFile(path, &previous) != ReadStatus::Ok) {
        failWith(QStringLiteral("元のファイルを読めません"));
        t_failure.inPlace = true;
        return FileStatus::Failed;
    }
    PreviousCopy copy;
    if (!copy.make(path, previous, kind)) {
        t_failure.inPlace = true;
        return FileStatus::Failed; // nothing written: no way back, no write
    }
    const FileStatus status = writeOverPrevious(path, bytes, previous, copy);
    t_failure.inPlace = status != FileStatus::Ok;
    return status;
}

FileStatus writeOverPrevious(const QString& path, const QByteArray& bytes,
                             const QByteArray& previous, PreviousCopy& copy) {
    QFile f(path);
    // Read and write, not truncated: the file is cut to the new length only
    // once the new bytes are in.
    if (!f.open(QIODevice::ReadWrite)) {
        failWith(f.errorString());
        copy.drop();
        return FileStatus::Failed;
    }
    if (overwrite(f, bytes)) {
        f.close();
        copy.drop();
        return FileStatus::Ok;
    }
    const QString reason = f.errorString().isEmpty() ? platform::lastErrorText() : f.errorString();
    (void)overwrite(f, previous);
    f.close();
    // Whether the previous bytes are back is what the file now reads.
    QByteArray now;
    if (readRegularFile(path, &now) == ReadStatus::Ok && now == previous) {
        failWith(reason);
        copy.drop();
        return FileStatus::Restored;
    }
    failWith(reason, copy.path());
    copy.release();
    return FileStatus::Failed;
}
} // namespace

WriteFailure lastWriteFailure() { return t_failure; }

QString recoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recovery");
}

FileStatus replaceFileQuickly(const QString& path, const QByteArray& bytes) {
    const QString temporary = path + QStringLiteral(".new");
    QFile f(temporary);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failWith(f.errorString());
        return FileStatus::Failed;
    }
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    if (!written)
        failWith(f.errorString());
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
        if (!replaced)
            failWith(platform::lastErrorText());
    }
    if (!replaced)
        QFile::remove(temporary);
    return replaced ? FileStatus::Ok : FileStatus::Failed;
}

bool commitDurably(QSaveFile& file) {
    // QSaveFile's own commit does not report every failure of its last
    // flush or of the sync: check each here.
    if (!file.flush() || file.error() != QFileDevice::NoError || !syncHandle(file.handle())) {
        file.cancelWriting();
        file.commit(); // cancelled: removes the temporary file
        return false;
    }
    if (!file.commit())
        return false;
    // The rename itself reaches the disk with the folder's entry.
    platform::syncFolder(QFileInfo(file.fileName()).absolutePath());
    return true;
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

ReadStatus readRegularFile(const QString& path, QByteArray* out, qint64 maxBytes) {
    if (path.isEmpty())
        return ReadStatus::NotFound;
    int handle = -1;
    switch (platform::openRegularFile(path, &handle)) {
    case platform::OpenOutcome::Ok:
        break;
    case platform::OpenOutcome::NotFound:
        return ReadStatus::NotFound;
    case platform::OpenOutcome::NoPermission:
        return ReadStatus::NoPermission;
    case platform::OpenOutcome::Folder:
        return ReadStatus::Folder;
    case platform::OpenOutcome::NotRegular:
        return ReadStatus::NotRegular;
    case platform::OpenOutcome::Failed:
        return ReadStatus::ReadError;
    }
    QFile f;
    if (!f.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
#ifdef Q_OS_UNIX
        ::close(handle);
#endif
        return ReadStatus::ReadError;
    }
    if (f.size() > maxBytes)
        return ReadStatus::TooLarge;
    // The cap holds for what is read, whatever size the file reported (a
    // file of the system reports 0): read in pieces, never past the cap.
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<qint64>(f.size(), maxBytes)) + 1);
    constexpr qint64 kPiece = 1 << 20;
    for (;;) {
        const qsizetype had = bytes.size();
        const qint64 want = std::min<qint64>(kPiece, maxBytes + 1 - had);
        bytes.resize(had + qsizetype(want));
        const qint64 got = f.read(bytes.data() + had, want);
        if (got < 0)
            return ReadStatus::ReadError;
        bytes.resize(had + qsizetype(got));
        if (bytes.size() > maxBytes)
            return ReadStatus::TooLarge;
        if (got == 0)
            break;
    }
    *out = std::move(bytes);
    return ReadStatus::Ok;
}

bool readWholeFile(const QString& path, QByteArray* out, qint64 maxBytes) {
    return readRegularFile(path, out, maxBytes) == ReadStatus::Ok;
}

FileStatus writeWholeFile(const QString& path, const QByteArray& bytes, DeviceProbe probe,
                          WriteKind kind) {
    t_failure = {};
    if (path.isEmpty())
        return FileStatus::Failed;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        // Only where the folder takes no new file but the file itself is
        // there (and may be written): in place, with a way back.
        const QFileInfo target(path);
        if (target.isFile() && platform::folderRefusesNewFiles(target.absolutePath()))
            return writeInPlace(path, bytes, kind);
        failWith(f.errorString());
        return probe(path) ? FileStatus::DeviceNotReady : FileStatus::Failed;
    }
    if (f.write(bytes) != bytes.size()) {
        failWith(f.errorString());
        f.cancelWriting();
        f.commit();
        return FileStatus::Failed;
    }
    if (!commitDurably(f)) {
        failWith(f.errorString());
        return FileStatus::Failed;
    }
    return FileStatus::Ok;
}
