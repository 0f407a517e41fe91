#include "file_commands.h"

#include "catalogue/catalogue_file.h"
#include "project/job_file.h"
#include "widgets/prompts.h"

#include <QDir>
#include <QFileInfo>

namespace filecmd {
namespace {

const QString kCancelled = QStringLiteral("キャンセル");
const QString kNotReady = QStringLiteral("準備が出来ておりません");
const QString kOverwriteCaption = QStringLiteral("上書保存");

Next cancelled(Prompts& prompts, QWidget* parent) {
    prompts.message(parent, kCancelled, Prompts::kAppTitle);
    return Next::Stay;
}

// Open and import: the file and the catalogue are both read before anything in
// memory changes, so a failure of either leaves everything as it was.
template <typename Reader>
Next openPathWith(Project& p, Prompts& prompts, QWidget* parent, const QString& path, Reader read) {
    JobContents contents;
    MaterialCatalogue catalogue = p.data().catalogue;
    if (!read(contents, path) || !loadCatalogue(catalogue, p.data().programDir))
        return cancelled(prompts, parent);
    p.replaceJob(std::move(contents), path);
    p.setCatalogue(catalogue);
    return Next::Rebuild;
}

// Close and End: clear the unnamed rooms, then save a bound project.
bool saveBeforeLeaving(Project& p, Prompts& prompts, QWidget* parent) {
    p.clearUnnamedRooms();
    return !p.data().file.hasJobFile || writeJobFile(p, prompts, parent, Prompts::kAppTitle);
}

} // namespace

bool writeJobFile(Project& p, Prompts& prompts, QWidget* parent, const QString& caption) {
    if (kakidasi(p.data().job, p.data().file.jobFilePath) == FileStatus::Ok) {
        p.markSaved(p.data().file.jobFilePath);
        return true;
    }
    prompts.message(parent, kNotReady, caption);
    return false;
}

Next newProject(Project& p, Prompts& prompts, QWidget* parent) {
    p.newProject();
    MaterialCatalogue catalogue = p.data().catalogue;
    if (!loadCatalogue(catalogue, p.data().programDir))
        return cancelled(prompts, parent);
    p.setCatalogue(catalogue);
    return Next::Rebuild;
}

Next openPath(Project& p, Prompts& prompts, QWidget* parent, const QString& path) {
    return openPathWith(p, prompts, parent, path,
                        [](JobContents& c, const QString& file) { return yomikomi(c, file); });
}

Next open(Project& p, Prompts& prompts, QWidget* parent) {
    const QString path = prompts.openFileName(parent);
    if (path.isEmpty())
        return cancelled(prompts, parent); // the dialog cancelled: nothing changes
    return openPath(p, prompts, parent, path);
}

Next importOld(Project& p, Prompts& prompts, QWidget* parent) {
    const QString path = prompts.openFileName(parent);
    if (path.isEmpty())
        return cancelled(prompts, parent);
    return openPathWith(p, prompts, parent, path, [](JobContents& c, const QString& file) {
        return readOldJobFile(c, file) == OldImportResult::Ok;
    });
}

Next saveAs(Project& p, Prompts& prompts, QWidget* parent) {
    QString path;
    for (;;) {
        path = prompts.saveFileName(parent);
        if (path.isEmpty())
            return Next::Stay;
        // The dialog takes a file only in a folder that exists, and asks again.
        if (QFileInfo(path).absoluteDir().exists())
            break;
        prompts.message(parent,
                        QStringLiteral("フォルダーが見つかりません。\n") +
                            QDir::toNativeSeparators(QFileInfo(path).absolutePath()),
                        QStringLiteral("名前を付けて保存"));
    }
    if (kakidasi(p.data().job, path) != FileStatus::Ok) {
        prompts.message(parent, kNotReady, Prompts::kAppTitle);
        return Next::Stay;
    }
    p.markSaved(path);
    return Next::Stay; // the sheet is neither closed nor refreshed
}

Next overwriteSave(Project& p, Prompts& prompts, QWidget* parent) {
    if (!prompts.message(parent, QStringLiteral("データーを上書保存していいですか？"),
                         kOverwriteCaption, Prompts::Buttons::OkCancel))
        return Next::Stay;
    p.clearUnnamedRooms();
    if (writeJobFile(p, prompts, parent, kOverwriteCaption))
        prompts.message(parent, QStringLiteral("上書しました"), kOverwriteCaption);
    return Next::Stay;
}

Next close(Project& p, Prompts& prompts, QWidget* parent) {
    return saveBeforeLeaving(p, prompts, parent) ? Next::ShowTitle : Next::Stay;
}

Next end(Project& p, Prompts& prompts, QWidget* parent) {
    return saveBeforeLeaving(p, prompts, parent) ? Next::EndProgram : Next::Stay;
}

} // namespace filecmd
