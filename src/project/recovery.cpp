/*
 * Keeps a crash-recovery copy of the open job in a folder. Each running program claims a base name
 * from its pid and start time and holds a QLockFile on base.lock for its whole run; the job's path
 * goes to base.path and its bytes to base.nrd. At start, takeLeftCopy looks for other bases whose
 * lock can be taken because their program no longer runs, checks that the copy reads as a job, and
 * returns the newest good one while holding its lock in m_leftLock. The caller then reads, keeps
 * or discards it. Damaged copies are renamed aside, and lock files left without a copy are cleaned
 * up.
 */
#include "recovery.h"

#include "job_file.h"
#include "job_lock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace {
// Suffixes added to a base name: the job bytes, the job file path they belong to, and the lock
// held while the owning program runs.
const QString kCopy = QStringLiteral(".nrd");
const QString kPath = QStringLiteral(".path");
const QString kLock = QStringLiteral(".lock");
} // namespace

RecoveryStore::RecoveryStore(QString folder) : m_folder(std::move(folder)) {}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::defaultFolder() { return recoveryFolder(); }

bool RecoveryStore::claim() {
    // A store claims only once; later calls keep the same base, so every write goes to the same
    // files.
    if (m_lock)
        return true;
    if (!QDir().mkpath(m_folder))
        return false;
    // The pid plus the start time in milliseconds set this run's base apart from other runs, even
    // when a pid is reused.
    m_base = QDir(m_folder).filePath(QStringLiteral("work-%1-%2")
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(QDateTime::currentMSecsSinceEpoch()));
    auto lock = std::make_unique<QLockFile>(m_base + kLock);
    lock->setStaleLockTime(0); // held for the whole run
    // tryLock(0) returns at once; on failure m_lock stays empty, so the next write tries to claim
    // again.
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}

FileStatus RecoveryStore::write(const QByteArray& jobBytes, const QString& jobFilePath) {
    if (!claim()) {
        m_writeFailure = QStringLiteral("回復用フォルダーに書き込めません（") +
                         QDir::toNativeSeparators(m_folder) + QStringLiteral("）");
        return FileStatus::Failed;
    }
    // The path first (when it changed): a copy is only offered once both are there.
    if (!m_written || jobFilePath != m_writtenPath) {
        const FileStatus path = writeWholeFile(m_base + kPath, jobFilePath.toUtf8());
        if (path != FileStatus::Ok) {
            m_writeFailure = lastWriteFailure().reason;
            // A Restored outcome from writing the path file is passed on as Failed; other failures
            // go through unchanged.
            return path == FileStatus::Restored ? FileStatus::Failed : path;
        }
        m_writtenPath = jobFilePath;
    }
    // Rewritten every few seconds: atomic, without waiting for the disk.
    const FileStatus copy = replaceFileQuickly(m_base + kCopy, jobBytes);
    // m_written turns true only after a copy has succeeded and stays so until remove; together
    // with m_writtenPath it decides whether the path file must be written again.
    m_written = m_written || copy == FileStatus::Ok;
    m_writeFailure = copy == FileStatus::Ok ? QString() : lastWriteFailure().reason;
    // Gives the caller a reason text for every failure, even when the write layer left none.
    if (copy != FileStatus::Ok && m_writeFailure.isEmpty())
        m_writeFailure = QStringLiteral("書き込めません");
    return copy;
}

void RecoveryStore::remove() {
    if (!m_lock)
        return;
    // The lock and m_base stay, so a later write reuses the same names and rewrites the path
    // because m_written is false.
    QFile::remove(m_base + kCopy);
    QFile::remove(m_base + kCopy + QStringLiteral(".new"));
    QFile::remove(m_base + kPath);
    m_written = false;
}

void RecoveryStore::removeOrphanLocks() {
    const QDir dir(m_folder);
    for (const QString& name : dir.entryList({QStringLiteral("work-*") + kLock}, QDir::Files)) {
        const QString base = dir.filePath(name.chopped(kLock.size()));
        // This run's own base is skipped, and a base with a copy or a .previous file is left for
        // takeLeftCopy or the caller.
        if (base == m_base || QFile::exists(base + kCopy) ||
            QFile::exists(base + QStringLiteral(".previous")))
            continue; // a copy to offer (or to keep) is still there
        QLockFile lock(base + kLock);
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue; // its program still runs
        // Only files not worth offering are removed: the path file and an unfinished .new write.
        QFile::remove(base + kPath);
        QFile::remove(base + kCopy + QStringLiteral(".new"));
        lock.unlock(); // removes the lock file
    }
}

std::optional<RecoveryStore::Left> RecoveryStore::takeLeftCopy() {
    m_damaged.clear();
    removeOrphanLocks();
    const QDir dir(m_folder);
    // QDir::Time lists the newest first, so the most recent left copy is the one offered.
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
        // A copy without a readable path file is skipped and its lock released; it stays on disk
        // and is tried again on a later start.
        if (!readWholeFile(base + kPath, &path)) {
            lock->unlock();
            continue;
        }
        // The lock moves into m_leftLock before the copy is read, because setAside and discard
        // release m_leftLock.
        m_leftLock = std::move(lock);
        const Left left{base + kCopy, QString::fromUtf8(path)};
        JobContents probe;
        // The copy is parsed into a throwaway JobContents; only whether it reads matters here.
        if (!read(left, probe)) {
            // Damaged: kept under another name, never offered again, said.
            const QString aside = setAside(left);
            if (!aside.isEmpty())
                m_damaged << aside;
            continue;
        }
        return left;
    }
    return std::nullopt;
}

QString RecoveryStore::setAside(const Left& left) {
    const QString base = left.copyPath.chopped(kCopy.size());
    const QString name = QFileInfo(base).fileName();
    const QString aside =
        QDir(QFileInfo(base).absolutePath()).filePath(QStringLiteral("damaged-") + name + kCopy);
    const bool renamed = QFile::rename(left.copyPath, aside);
    if (renamed && QFile::exists(base + kPath))
        QFile::rename(base + kPath, aside.chopped(kCopy.size()) + kPath);
    if (m_leftLock)
        m_leftLock->unlock();
    m_leftLock.reset();
    return renamed ? aside : QString();
}

QString RecoveryStore::keep(const Left& left) {
    const QFileInfo copy(left.copyPath);
    const QDir dir(copy.absolutePath());
    const QString stamp = copy.lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = dir.filePath(QStringLiteral("kept-") + stamp + kCopy);
    // Names come from the copy's modification time; if one is taken, suffixes -2 up to -999 are
    // tried.
    for (int n = 2; QFileInfo::exists(kept) && n < 1000; ++n)
        kept = dir.filePath(QStringLiteral("kept-%1-%2").arg(stamp).arg(n) + kCopy);
    const QString base = left.copyPath.chopped(kCopy.size());
    // If the last name tried still exists, no rename is attempted and an empty text is returned.
    const bool renamed = !QFileInfo::exists(kept) && QFile::rename(left.copyPath, kept);
    if (renamed && QFile::exists(base + kPath))
        QFile::rename(base + kPath, kept.chopped(kCopy.size()) + kPath);
    // After a successful rename the copy path is gone, so discard removes only the .new file and
    // the path file, then releases the locks.
    discard(left); // what is left of it, and the locks
    return renamed ? kept : QString();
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
    // The dead program's lock on the job file itself, when it left one.
    if (!left.jobFilePath.isEmpty()) {
        // tryLock succeeds only when no running program holds the job file's lock, and unlocking
        // then deletes the lock file; a lock held by a live program is left alone.
        QLockFile jobLock(JobLock::lockFilePath(left.jobFilePath));
        jobLock.setStaleLockTime(0);
        if (jobLock.tryLock(0))
            jobLock.unlock();
    }
}
