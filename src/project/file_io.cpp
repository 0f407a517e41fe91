#include "file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

bool deviceMissing(const QString& path) {
    QString dir = QFileInfo(path).absolutePath();
    while (!QFileInfo::exists(dir)) {
        const QString parent = QFileInfo(dir).path();
        if (parent == dir)
            return true;
        dir = parent;
    }
    const QStorageInfo storage(dir);
    return !storage.isValid() || !storage.isReady();
}

bool readWholeFile(const QString& path, QByteArray* out, qint64 maxBytes) {
    if (path.isEmpty())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    if (f.size() > maxBytes)
        return false;
    *out = f.readAll();
    const bool ok = f.error() == QFileDevice::NoError;
    f.close();
    return ok;
}

FileStatus writeWholeFile(const QString& path, const QByteArray& bytes, DeviceProbe probe) {
    if (path.isEmpty())
        return FileStatus::Failed;
    QSaveFile f(path);
    // Through a temporary file renamed over the target; only where the folder
    // takes no new file but the file itself may be written, in place.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        return probe(path) ? FileStatus::DeviceNotReady : FileStatus::Failed;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return FileStatus::Failed;
    }
    return f.commit() ? FileStatus::Ok : FileStatus::Failed;
}
