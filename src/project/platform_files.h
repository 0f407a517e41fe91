#pragma once

#include <QString>

// The few calls on files that Qt does not offer, each in its platform's form.
// Nothing else in the program calls the system's file functions directly.
namespace platform {

enum class OpenOutcome { Ok, NotFound, NoPermission, Folder, NotRegular, Failed };

// Opens the file at path for reading only when it is a regular file (after
// following symbolic links), without ever waiting on it: a FIFO, a device or a
// socket is refused at once, also when it replaced a regular file a moment ago.
// On Ok, *handle is an open descriptor the caller hands to QFile and closes.
OpenOutcome openRegularFile(const QString& path, int* handle);

// Makes a rename in the folder durable (the folder's own entry on the disk).
// True where the platform has no such call.
bool syncFolder(const QString& folder);

// Whether the folder refuses to take a new file for lack of rights (or being
// on a read-only mount), tried with a file made and removed at once; false for
// any other failure (a full disk, an I/O error).
bool folderRefusesNewFiles(const QString& folder);

// The text of the system's last error of this thread ("No space left on device").
QString lastErrorText();

} // namespace platform
