#pragma once

#include <QByteArray>
#include <QString>

// Ok; DeviceNotReady: the drive or mount is not there; Failed: nothing was
// written, or what was written could not be undone (see lastWriteFailure);
// Restored: the write failed part-way in place and the previous bytes were
// written back and read back whole.
enum class FileStatus { Ok, DeviceNotReady, Failed, Restored };

// Why a file could not be read as what it was asked for. One list for the
// program's messages and the command-line tool's.
enum class ReadStatus {
    Ok,
    NotFound,     // no such file (or a folder on its path is missing)
    NoPermission, // the user may not read it
    Folder,       // a folder, not a file
    NotRegular,   // a FIFO, a device or a socket: never read
    TooLarge,     // more bytes than the cap
    ReadError,    // the system failed while reading
    NotJobFile,   // read whole, but not in the shape of the file asked for
};

// The cap on every file the program reads as a whole.
inline constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

// Reads a whole regular file (after following symbolic links), released again
// before returning. Special files are refused at once, never waited on; the
// cap applies to the bytes actually read, whatever size the file reports.
ReadStatus readRegularFile(const QString& path, QByteArray* out, qint64 maxBytes = kMaxFileBytes);
// The same, true on Ok.
bool readWholeFile(const QString& path, QByteArray* out, qint64 maxBytes = kMaxFileBytes);

class QSaveFile;

// Ends a save: everything written reaches the disk (flushed and synced, each
// checked), then the file replaces the old one and the folder's entry is made
// durable too. False, with the old file as it was, when any of it fails; the
// save is then cancelled.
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

// The user's recovery folder: recovery copies, and the copy an in-place write
// keeps of the previous file.
QString recoveryFolder();

// What a write in place keeps of the previous file in the recovery folder: a
// job file's copy is named like a recovery copy, with the job file's path
// beside it, so that after a crash the next start offers it like any other.
enum class WriteKind { Plain, JobFile };

// Writes through a temporary file renamed over the target, so a failure at any
// point leaves the previous file whole. Where the folder takes no new file but
// the file may be written, the file is written in place, and only after the
// previous file was copied durably into the recovery folder: a failure then
// writes the previous bytes back (Restored); a crash leaves the copy.
// DeviceNotReady when the file cannot be made and the probe says the drive or
// mount that should hold it is not there.
FileStatus writeWholeFile(const QString& path, const QByteArray& bytes,
                          DeviceProbe probe = &deviceMissing, WriteKind kind = WriteKind::Plain);

// The last failed write of this thread: the system's reason, and where the copy
// of the previous file is kept when it could not be written back (else empty).
struct WriteFailure {
    QString reason;
    QString backupPath;
    bool inPlace = false; // the file was to be written in place
};
WriteFailure lastWriteFailure();
