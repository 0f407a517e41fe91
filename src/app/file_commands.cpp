#include "file_commands.h"

#include "catalogue/catalogue_file.h"
#include "drawing/companion.h"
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
Next openPathWith(ProjectData& p, Prompts& prompts, QWidget* parent, const QString& path,
                  Reader read) {
    JobContents contents;
    MaterialCatalogue catalogue = p.catalogue;
    if (!read(contents, path) || !loadCatalogue(catalogue, p.programDir))
        return cancelled(prompts, parent);
    p.job = std::move(contents);
    p.catalogue = catalogue;
    p.file = {true, path};
    drawing::forgetCompanion(&p); // the measurements of the project left
    return Next::Rebuild;
}

// Close and End: clear the unnamed rooms, then save a bound project.
bool saveBeforeLeaving(ProjectData& p, Prompts& prompts, QWidget* parent) {
    clearUnnamedRooms(p.job);
    return !p.file.hasJobFile || writeJobFile(p, prompts, parent, Prompts::kAppTitle);
}

} // namespace

// The measurements on the project's drawing go beside the job file just written.
static void saveDrawingMeasurements(const ProjectData& p, const QString& jobPath, Prompts& prompts,
                                    QWidget* parent, const QString& caption) {
    QString error;
    if (!drawing::saveCompanion(jobPath, p, &error))
        prompts.message(parent, QStringLiteral("図面の測定を保存できませんでした。\n") + error,
                        caption);
}

bool writeJobFile(const ProjectData& p, Prompts& prompts, QWidget* parent, const QString& caption) {
    if (kakidasi(p.job, p.file.jobFilePath) == FileStatus::Ok) {
        saveDrawingMeasurements(p, p.file.jobFilePath, prompts, parent, caption);
        return true;
    }
    prompts.message(parent, kNotReady, caption);
    return false;
}

Next newProject(ProjectData& p, Prompts& prompts, QWidget* parent) {
    resetProject(p);
    drawing::forgetCompanion(&p);
    if (!loadCatalogue(p.catalogue, p.programDir))
        return cancelled(prompts, parent);
    return Next::Rebuild;
}

Next openPath(ProjectData& p, Prompts& prompts, QWidget* parent, const QString& path) {
    return openPathWith(p, prompts, parent, path,
                        [](JobContents& c, const QString& file) { return yomikomi(c, file); });
}

Next open(ProjectData& p, Prompts& prompts, QWidget* parent) {
    const QString path = prompts.openFileName(parent);
    if (path.isEmpty())
        return cancelled(prompts, parent); // the dialog cancelled: nothing changes
    return openPath(p, prompts, parent, path);
}

Next importOld(ProjectData& p, Prompts& prompts, QWidget* parent) {
    const QString path = prompts.openFileName(parent);
    if (path.isEmpty())
        return cancelled(prompts, parent);
    return openPathWith(p, prompts, parent, path, [](JobContents& c, const QString& file) {
        return readOldJobFile(c, file) == OldImportResult::Ok;
    });
}

Next saveAs(ProjectData& p, Prompts& prompts, QWidget* parent) {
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
    if (kakidasi(p.job, path) != FileStatus::Ok) {
        prompts.message(parent, kNotReady, Prompts::kAppTitle);
        return Next::Stay;
    }
    saveDrawingMeasurements(p, path, prompts, parent, Prompts::kAppTitle);
    p.file = {true, path};
    return Next::Stay; // the sheet is neither closed nor refreshed
}

Next overwriteSave(ProjectData& p, Prompts& prompts, QWidget* parent) {
    if (!prompts.message(parent, QStringLiteral("データーを上書保存していいですか？"),
                         kOverwriteCaption, Prompts::Buttons::OkCancel))
        return Next::Stay;
    clearUnnamedRooms(p.job);
    if (writeJobFile(p, prompts, parent, kOverwriteCaption))
        prompts.message(parent, QStringLiteral("上書しました"), kOverwriteCaption);
    return Next::Stay;
}

Next close(ProjectData& p, Prompts& prompts, QWidget* parent) {
    return saveBeforeLeaving(p, prompts, parent) ? Next::ShowTitle : Next::Stay;
}

Next end(ProjectData& p, Prompts& prompts, QWidget* parent) {
    return saveBeforeLeaving(p, prompts, parent) ? Next::EndProgram : Next::Stay;
}

} // namespace filecmd
