/*
 * Reads and writes the catalogue file as a flat run of quoted names through ItemReader and
 * ItemWriter, and chooses the folder the file lives in. On reading, field k maps to category k /
 * kSlots and slot k % kSlots. Writing walks the categories and their slots in the same order, so a
 * saved file reads back into the same places.
 */
#include "catalogue_file.h"

#include "project/item_reader.h"
#include "project/item_writer.h"

#include <QDir>
#include <QFileInfo>

QString catalogue::filePath(const QString& programDir) {
    return QDir(programDir).filePath(QStringLiteral("kenzai.zai"));
}

bool parseCatalogue(const QByteArray& bytes, MaterialCatalogue& c) {
    ItemReader in(bytes);
    // Example: k = 61 is category 1, slot 1. The first name that cannot be read ends the parse
    // with false.
    for (int k = 0; k < catalogue::kFields; ++k)
        if (!in.readText(c.name(k / MaterialCatalogue::kSlots, k % MaterialCatalogue::kSlots)))
            return false;
    return true;
}

bool loadCatalogue(MaterialCatalogue& c, const QString& programDir) {
    QByteArray bytes;
    // A file that cannot be read is not parsed, and the catalogue is left untouched.
    return readWholeFile(catalogue::filePath(programDir), &bytes) && parseCatalogue(bytes, c);
}

QByteArray catalogueBytes(const MaterialCatalogue& c) {
    ItemWriter out;
    for (const auto& category : c.names)
        for (const QString& name : category) {
            out.text(name);
            out.comma();
        }
    return out.bytes();
}

FileStatus saveCatalogue(const MaterialCatalogue& c, const QString& programDir, DeviceProbe probe) {
    return writeWholeFile(catalogue::filePath(programDir), catalogueBytes(c), probe);
}

QString catalogueFolder(const QString& currentDir, const QString& userDir,
                        const QString& installedDefault) {
    // An empty userDir (no data folder known) keeps the current folder even when no file is there.
    if (QFileInfo::exists(catalogue::filePath(currentDir)) || userDir.isEmpty())
        return currentDir;
    if (QFileInfo::exists(catalogue::filePath(userDir)))
        return userDir;
    QByteArray bytes;
    // The installed default is copied only when it reads, the folder can be made and the copy is
    // written whole; any failure falls back to the current folder.
    if (!installedDefault.isEmpty() && readWholeFile(installedDefault, &bytes) &&
        QDir().mkpath(userDir) &&
        writeWholeFile(catalogue::filePath(userDir), bytes) == FileStatus::Ok)
        return userDir;
    return currentDir;
}
