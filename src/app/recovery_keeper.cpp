/*
 * Keeps a recovery copy of the project in a RecoveryStore a delay after it changes, and removes
 * the copy when nothing unsaved or drafted remains. The change signals only start the single-shot
 * timer when it is idle, so a burst of changes is written once, a delay after the first change.
 * update skips a write whose bytes match the copy last written. After a failed write the timer
 * restarts to retry, and resumed follows the first success after failures. stop, at a normal end,
 * removes the copy.
 */
#include "recovery_keeper.h"

#include "project/job_file.h"

#include <QDir>

#include <utility>

RecoveryKeeper::RecoveryKeeper(const Project& project, RecoveryStore& store, int delayMs)
    : m_project(project), m_store(store) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::update);
    connect(&project, &Project::changed, this, &RecoveryKeeper::schedule);
    connect(&project, &Project::draftChanged, this, &RecoveryKeeper::schedule);
    connect(&project, &Project::modifiedChanged, this, &RecoveryKeeper::schedule);
}

void RecoveryKeeper::schedule() {
    if (!m_timer.isActive())
        m_timer.start();
}

void RecoveryKeeper::stop() {
    m_timer.stop();
    m_store.remove();
    m_lastWritten.clear();
}

void RecoveryKeeper::update() {
    m_timer.stop();
    if (!m_project.isModified() && !m_project.hasDrafts()) {
        if (m_store.hasCopy())
            m_store.remove();
        m_lastWritten.clear();
        emit removed();
        return;
    }
    const QByteArray bytes = jobFileBytes(m_project.recoveryContents());
    // m_lastWritten is cleared whenever the copy is removed or a write fails, so the next update
    // always writes.
    if (bytes == m_lastWritten && m_store.hasCopy())
        return;
    const ProjectData& p = m_project.data();
    const FileStatus status =
        m_store.write(bytes, p.file.hasJobFile ? p.file.jobFilePath : QString());
    if (status != FileStatus::Ok) {
        m_failing = true;
        m_lastWritten.clear();
        emit failed(QStringLiteral("書き込めません（%1）")
                        .arg(QDir::toNativeSeparators(RecoveryStore::defaultFolder())));
        m_timer.start(); // tried again while the work goes on
        return;
    }
    m_lastWritten = bytes;
    if (std::exchange(m_failing, false))
        emit resumed();
    emit written();
}
