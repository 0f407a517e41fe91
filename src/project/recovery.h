#pragma once

#include "file_io.h"
#include "project_data.h"

#include <QString>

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
    // Removes this program's copy; the program's own state is "nothing to recover".
    void remove();
    bool hasCopy() const { return m_written; }

    // A copy left by a program that ended abnormally, now held by this one so
    // that no other program offers it too.
    struct Left {
        QString copyPath;
        QString jobFilePath; // empty when the project had no job file
    };
    std::optional<Left> takeLeftCopy();
    // Reads a left copy; false when it does not read as a job file.
    bool read(const Left& left, JobContents& out) const;
    // Deletes a left copy and lets its lock go.
    void discard(const Left& left);

private:
    bool claim(); // this program's own lock, made on first write
    QString m_folder;
    QString m_base; // this program's copy, without extension
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLockFile> m_leftLock;
    bool m_written = false;
    QString m_writtenPath; // the job file path the copy's companion holds
};
