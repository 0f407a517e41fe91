#include "recovery.h"

#include "job_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

namespace {
const QString kCopy = QStringLiteral(".nrd");
const QString kPath = QStringLiteral(".path");
const QString kLock = QStringLiteral(".lock");
} // namespace

RecoveryStore::RecoveryStore(QString folder) : m_folder(std::move(folder)) {}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recovery");
}

bool RecoveryStore::claim() {
    if (m_lock)
        return true;
    if (!QDir().mkpath(m_folder))
        return false;
    m_base = QDir(m_folder).filePath(QStringLiteral("work-%1-%2")
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(QDateTime::currentMSecsSinceEpoch()));
    auto lock = std::make_unique<QLockFile>(m_base + kLock);
    lock->setStaleLockTime(0); // held for the whole run
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}

FileStatus RecoveryStore::write(const QByteArray& jobBytes, const QString& jobFilePath) {
    if (!claim())
        return FileStatus::Failed;
    // The path first (when it changed): a copy is only offered once both are there.
    if (!m_written || jobFilePath != m_writtenPath) {
        const FileStatus path = writeWholeFile(m_base + kPath, jobFilePath.toUtf8());
        if (path != FileStatus::Ok)
            return path;
        m_writtenPath = jobFilePath;
    }
    // Rewritten every few seconds: atomic, without waiting for the disk.
    const FileStatus copy = replaceFileQuickly(m_base + kCopy, jobBytes);
    m_written = m_written || copy == FileStatus::Ok;
    return copy;
}

void RecoveryStore::remove() {
    if (!m_lock)
        return;
    QFile::remove(m_base + kCopy);
    QFile::remove(m_base + kCopy + QStringLiteral(".new"));
    QFile::remove(m_base + kPath);
    m_written = false;
}

std::optional<RecoveryStore::Left> RecoveryStore::takeLeftCopy() {
    const QDir dir(m_folder);
    const QStringList copies =
        dir.entryList({QStringLiteral("work-*") + kCopy}, QDir::Files, QDir::Time);
    for (const QString& name : copies) {
        const QString base = dir.filePath(name.chopped(kCopy.size()));
        if (base == m_base)
            continue;
        auto lock = std::make_unique<QLockFile>(base + kLock);
        // A lock whose program no longer runs is stale and is taken over; a
        // running program's copy is left alone, however old its lock.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue;
        QByteArray path;
        if (!readWholeFile(base + kPath, &path)) {
            lock->unlock();
            continue;
        }
        m_leftLock = std::move(lock);
        return Left{base + kCopy, QString::fromUtf8(path)};
    }
    return std::nullopt;
}

bool RecoveryStore::read(const Left& left, JobContents& out) const {
    return yomikomi(out, left.copyPath);
}

void RecoveryStore::discard(const Left& left) {
    const QString base = left.copyPath.chopped(kCopy.size());
    QFile::remove(left.copyPath);
    QFile::remove(left.copyPath + QStringLiteral(".new")); // a write the crash cut short
    QFile::remove(base + kPath);
    if (m_leftLock)
        m_leftLock->unlock(); // removes the lock file
    m_leftLock.reset();
}
