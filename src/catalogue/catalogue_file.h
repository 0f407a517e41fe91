#pragma once

#include "project/file_io.h"
#include "project/project_data.h"

// The catalogue file "kenzai.zai": 360 quoted names, category by category
// (floor slots 1..60, then wainscot, ... crown molding), each followed by a
// comma, all on one line. Readers also take one name per line.
namespace catalogue {
inline constexpr int kFields = layout::kCategories * MaterialCatalogue::kSlots; // 360
QString filePath(const QString& programDir);
} // namespace catalogue

// Load catalogue: fails when the file is missing, unreadable or holds fewer than
// 360 fields; the fields read before the fault keep their new values.
bool loadCatalogue(MaterialCatalogue& catalogue, const QString& programDir);
bool parseCatalogue(const QByteArray& bytes, MaterialCatalogue& catalogue);

// Save catalogue: all six categories; the previous file stays whole on failure.
QByteArray catalogueBytes(const MaterialCatalogue& catalogue);
FileStatus saveCatalogue(const MaterialCatalogue& catalogue, const QString& programDir,
                         DeviceProbe probe = &deviceMissing);

// The folder kenzai.zai is read from and written to: the current folder when it
// holds one; else the user's data folder, where the installed default is copied
// the first time; else the current folder all the same (where loading then fails).
QString catalogueFolder(const QString& currentDir, const QString& userDir,
                        const QString& installedDefault);
