#include "recovery_keeper.h"

#include "project/job_file.h"

RecoveryKeeper::RecoveryKeeper(const ProjectData& project, RecoveryStore& store,
                               std::function<bool()> workingCopyLive)
    : m_project(project), m_store(store), m_workingCopyLive(std::move(workingCopyLive)) {
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::update);
}

void RecoveryKeeper::start() { m_timer.start(); }

void RecoveryKeeper::stop() {
    m_timer.stop();
    m_store.remove();
}

bool RecoveryKeeper::matchesWhatIsSaved(const JobContents& snapshot,
                                        const QByteArray& bytes) const {
    if (!m_project.file.hasJobFile)
        return snapshot == JobContents(); // nothing typed yet, or closed
    QByteArray saved;
    if (!readWholeFile(m_project.file.jobFilePath, &saved))
        return false;
    if (saved == bytes)
        return true;
    // A save clears the rooms without a name first.
    JobContents cleared = snapshot;
    clearUnnamedRooms(cleared);
    return saved == jobFileBytes(cleared);
}

void RecoveryKeeper::update() {
    JobContents snapshot = m_project.job;
    if (m_workingCopyLive())
        storeBuffer(m_project.roomBuffer, snapshot.rooms[m_project.currentRoom]);
    const QByteArray bytes = jobFileBytes(snapshot);
    if (bytes == m_lastLook && !m_store.hasCopy())
        return; // nothing changed, nothing kept
    const bool changed = bytes != m_lastLook;
    m_lastLook = bytes;
    if (matchesWhatIsSaved(snapshot, bytes)) {
        m_store.remove();
        return;
    }
    if (changed || !m_store.hasCopy())
        m_store.write(bytes, m_project.file.hasJobFile ? m_project.file.jobFilePath : QString());
}
