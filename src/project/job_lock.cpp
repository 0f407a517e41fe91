/*
 * Takes a lock file beside a job file and keeps a fingerprint of the job file so that outside
 * changes can be seen. acquire creates the QLockFile and then appends user and time lines; holder
 * reads QLockFile's fields and those lines back, falling back to the lock file's owner and time.
 * remember stores stampOf the job file, and changedOnDisk compares a fresh stamp with it.
 */
#include "job_lock.h"

#include "file_io.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace {
// Lines this program adds after QLockFile's own (pid, application, host, ...),
// which QLockFile reads line by line and does not look past.
const QByteArray kUser = "norda-user:";
const QByteArray kSince = "norda-since:";

QString userName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return user;
}
} // namespace

JobLock::JobLock(QString jobFilePath) : m_path(std::move(jobFilePath)) {}

JobLock::~JobLock() = default;

QString JobLock::lockFilePath(const QString& jobFilePath) {
    const QFileInfo job(jobFilePath);
    // For "/jobs/a.job" the lock file is "/jobs/.~norda.a.job#".
    return job.absoluteDir().filePath(QStringLiteral(".~norda.") + job.fileName() + u'#');
}

JobLock::State JobLock::acquire() {
    // A lock already held is not taken again.
    if (m_state == State::Held)
        return m_state;
    auto lock = std::make_unique<QLockFile>(lockFilePath(m_path));
    lock->setStaleLockTime(0); // held while the file is open, however long
    if (lock->tryLock(0)) {
        QFile f(lockFilePath(m_path));
        // A failed append still keeps the lock; holder then falls back to the file's owner and
        // time.
        if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            f.write(kUser + userName().toUtf8() + '\n' + kSince +
                    QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + '\n');
            f.close();
        }
        m_lock = std::move(lock);
        m_state = State::Held;
    } else {
        // Only LockFailedError means another holder; any other error leaves the lock Unlockable.
        m_state =
            lock->error() == QLockFile::LockFailedError ? State::HeldElsewhere : State::Unlockable;
    }
    return m_state;
}

JobLock::Holder JobLock::holder() const {
    Holder h;
    const QString path = lockFilePath(m_path);
    QLockFile probe(path);
    // When the info cannot be read, pid, host and application keep their defaults.
    probe.getLockInfo(&h.pid, &h.host, &h.application);
    QByteArray content;
    // Reading is capped at 64 KiB.
    if (readWholeFile(path, &content, 64 * 1024)) {
        for (const QByteArray& line : content.split('\n')) {
            if (line.startsWith(kUser))
                h.user = QString::fromUtf8(line.mid(kUser.size()));
            else if (line.startsWith(kSince))
                h.since =
                    QDateTime::fromString(QString::fromUtf8(line.mid(kSince.size())), Qt::ISODate);
        }
    }
    // A lock written by another program: its file's owner and time.
    const QFileInfo info(path);
    if (h.user.isEmpty())
        h.user = info.owner();
    if (!h.since.isValid())
        h.since = info.lastModified();
    return h;
}

JobLock::Stamp JobLock::stampOf(const QString& path) {
    Stamp s;
    QByteArray bytes;
    // An unreadable or irregular file gives an invalid stamp.
    if (readRegularFile(path, &bytes) != ReadStatus::Ok)
        return s;
    const QFileInfo info(path);
    s.valid = true;
    s.size = bytes.size();
    s.modified = info.lastModified();
    s.hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return s;
}

void JobLock::remember() { m_stamp = stampOf(m_path); }

bool JobLock::changedOnDisk() const {
    if (!m_stamp.valid)
        return false;
    const Stamp now = stampOf(m_path);
    // A file now gone or unreadable counts as changed.
    return !now.valid || now.size != m_stamp.size || now.modified != m_stamp.modified ||
           now.hash != m_stamp.hash;
}

QString describeHolder(const JobLock::Holder& holder) {
    // A placeholder is used when the user is unknown.
    QString who = holder.user.isEmpty() ? QStringLiteral("（ユーザー名不明）") : holder.user;
    if (!holder.host.isEmpty())
        who += QStringLiteral("（") + holder.host + QStringLiteral("）");
    QString text = who + QStringLiteral("が");
    // The time is left out when it is not valid.
    if (holder.since.isValid())
        text += holder.since.toString(QStringLiteral("yyyy/MM/dd HH:mm")) + QStringLiteral("から");
    return text + QStringLiteral("開いています");
}
