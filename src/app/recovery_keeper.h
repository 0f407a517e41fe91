#pragma once

#include "project/recovery.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

// Keeps the recovery copy of the project in step with the work: every two
// seconds it looks at the project (with the open room as typed so far) and
// writes the copy when something changed since, or removes it when the
// project is as its job file holds it (saved, closed, replaced) or empty.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // workingCopyLive: whether the open room's working copy holds the latest
    // entries (the room sheet or a screen opened from it is in use).
    RecoveryKeeper(const ProjectData& project, RecoveryStore& store,
                   std::function<bool()> workingCopyLive);
    void start();
    void update(); // one look now
    void stop();   // the program ends normally: no copy stays

    static constexpr int kIntervalMs = 2000;

private:
    bool matchesWhatIsSaved(const JobContents& snapshot, const QByteArray& bytes) const;

    const ProjectData& m_project;
    RecoveryStore& m_store;
    std::function<bool()> m_workingCopyLive;
    QTimer m_timer;
    QByteArray m_lastLook; // the project's bytes at the last look
};
