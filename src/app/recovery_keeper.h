#pragma once

#include "document/project.h"
#include "project/recovery.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

// Keeps the recovery copy of the project in step with the work: shortly after
// each change of the project, or of what is typed on the open screen, it
// writes the copy (the job with what is typed taken in); once the project is
// as its job file holds it (saved, opened, closed) with nothing typed, it
// removes the copy. It reads no file: the project says when it is saved.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 1000; // from the last change to the copy

    RecoveryKeeper(const Project& project, RecoveryStore& store, int delayMs = kDelayMs);
    void setDelay(int ms) { m_timer.setInterval(ms); }
    void update(); // brings the copy in step now
    void stop();   // the program ends normally: no copy stays

signals:
    void written();              // the copy now holds the work
    void removed();              // nothing to recover (no copy kept)
    void failed(QString reason); // the copy could not be written
    void resumed();              // written again after a failure

private:
    void schedule();

    const Project& m_project;
    RecoveryStore& m_store;
    QTimer m_timer;
    QByteArray m_lastWritten; // the bytes of the copy as last written
    bool m_failing = false;
};
