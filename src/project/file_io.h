#pragma once

#include <QByteArray>
#include <QString>

enum class FileStatus { Ok, DeviceNotReady, Failed };

// Reads a whole file (released again before returning). Files larger than
// maxBytes are refused as not ours.
bool readWholeFile(const QString& path, QByteArray* out, qint64 maxBytes = 64 * 1024 * 1024);

class QSaveFile;

// Ends a save: everything written reaches the disk (flushed and synced, each
// checked), then the file replaces the old one. False, with the old file as it
// was, when any of it fails; the save is then cancelled.
bool commitDurably(QSaveFile& file);

// Replaces the file at path with bytes atomically (a temporary file renamed
// over it) but without waiting for the disk: for a copy rewritten every few
// seconds, such as the recovery copy, where the system's own write-back of a
// few seconds is the loss a power cut may cost.
FileStatus replaceFileQuickly(const QString& path, const QByteArray& bytes);

// Whether the drive or mount that should hold the file at path is absent or
// not ready: not even the root of the path exists, or its storage does not answer.
bool deviceMissing(const QString& path);
using DeviceProbe = bool (*)(const QString& path);

// Writes through a temporary file renamed over the target, so a failure at any
// point leaves the previous file whole. Where the folder takes no new file but
// the file may be written, the file is written in place. DeviceNotReady when the file cannot be
// made and the probe says the drive or mount that should hold it is not there.
FileStatus writeWholeFile(const QString& path, const QByteArray& bytes,
                          DeviceProbe probe = &deviceMissing);
