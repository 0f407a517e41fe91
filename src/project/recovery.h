#pragma once

#include "file_io.h"
#include "project_data.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLockFile;

// The recovery copy: while a project has unsaved changes, the work in progress
// is kept in a folder of the user's (never beside the job file), as a job file
// with the path of the job file it belongs to beside it. Each running program
// has a copy of its own, held by a lock; a copy whose lock nobody holds was
// left by a program that did not end normally.
class RecoveryStore {
public:
    explicit RecoveryStore(QString folder);
    ~RecoveryStore();

    // The folder in the user's state folder where copies are kept.
    static QString defaultFolder();

    // Writes this program's copy (atomically): the project and the job file
    // it is bound to (empty when none).
    FileStatus write(const QByteArray& jobBytes, const QString& jobFilePath);
    // Why the last write failed, in words for the user (the system's reason, or
    // the folder that could not be made); empty after a write that worked.
    QString writeFailure() const { return m_writeFailure; }
    // Removes this program's copy; the program's own state is "nothing to recover".
    void remove();
    bool hasCopy() const { return m_written; }

    // A copy left by a program that ended abnormally, now held by this one so
    // that no other program offers it too. A left copy that does not read as a
    // job file is never offered and never deleted: it is renamed to
    // "damaged-....nrd" in the same folder and listed by damagedCopies(). Lock
    // files left by programs that no longer run, with no copy beside them, are
    // removed on the way.
    struct Left {
        QString copyPath;
        QString jobFilePath; // empty when the project had no job file
    };
    std::optional<Left> takeLeftCopy();
    // The copies the last takeLeftCopy() set aside as damaged (their new paths),
    // for the start to say so.
    const QStringList& damagedCopies() const { return m_damaged; }
    // Reads a left copy; false when it does not read as a job file.
    bool read(const Left& left, JobContents& out) const;
    // Deletes a left copy and lets its lock go; the lock file a program that
    // no longer runs left beside the copy's job file goes too.
    void discard(const Left& left);
    // Keeps a left copy the user chose not to restore once more: renamed to
    // "kept-<yyyyMMdd-HHmmss>.nrd" (the time it was written) in the same
    // folder, never offered again, its locks let go as discard() does. The
    // new path, or empty when it could not be renamed (the copy is then
    // discarded).
    QString keep(const Left& left);
    // Renames a left copy aside as damaged (see damagedCopies) and lets its
    // lock go; the new path, or empty when it could not be renamed.
    QString setAside(const Left& left);

private:
    bool claim(); // this program's own lock, made on first write
    QString m_folder;
    QString m_base; // this program's copy, without extension
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLockFile> m_leftLock;
    void removeOrphanLocks();
    bool m_written = false;
    QString m_writeFailure;
    QStringList m_damaged;
    QString m_writtenPath; // the job file path the copy's companion holds
};
