#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

class QLockFile;

// The lock a program holds on the job file it has open, as office programs
// keep one: a lock file beside the job file, named ".~norda.<file name>#",
// holding the process, host, user and time it was taken. A lock left by a
// program that no longer runs (on this host) is taken over. Where the folder
// takes no lock file, the lock remembers the file as it was read or last
// written (size, time, hash), so that a change by someone else can be seen
// before a save overwrites it.
class JobLock {
public:
    enum class State {
        Held,          // this program holds the lock
        HeldElsewhere, // another program holds it: see holder()
        Unlockable,    // no lock file can be made beside the job file
    };
    // Who holds a lock, from its lock file.
    struct Holder {
        QString user;
        QString host;
        QString application;
        qint64 pid = 0;
        QDateTime since; // invalid when the lock does not say
    };

    explicit JobLock(QString jobFilePath);
    ~JobLock();
    JobLock(const JobLock&) = delete;
    JobLock& operator=(const JobLock&) = delete;

    static QString lockFilePath(const QString& jobFilePath);

    // Tries to take the lock, once, without waiting.
    State acquire();
    State state() const { return m_state; }
    const QString& jobFilePath() const { return m_path; }
    // Who holds the lock when another program does.
    Holder holder() const;

    // A project opened while another program holds its file: it is never
    // saved over that file (Save As elsewhere is fine).
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Records the file as it is now (after a read or a save of this program).
    void remember();
    // Whether the file differs from what was recorded: its size, its time or
    // its bytes; also when it is gone or unreadable. False when nothing was
    // recorded.
    bool changedOnDisk() const;

private:
    struct Stamp {
        bool valid = false;
        qint64 size = -1;
        QDateTime modified;
        QByteArray hash;
    };
    static Stamp stampOf(const QString& path);

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    State m_state = State::Unlockable;
    bool m_readOnly = false;
    Stamp m_stamp;
};

// "<user>（<host>）が yyyy/MM/dd HH:mm から開いています" for a message.
QString describeHolder(const JobLock::Holder& holder);
