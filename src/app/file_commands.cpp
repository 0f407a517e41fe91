#include "file_commands.h"

#include "catalogue/catalogue_file.h"
#include "drawing/companion.h"
#include "project/job_file.h"
#include "project/job_lock.h"
#include "widgets/prompts.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace filecmd {
namespace {

const QString kCancelled = QStringLiteral("キャンセル");
const QString kNotReady = QStringLiteral("準備が出来ておりません");
const QString kOverwriteCaption = QStringLiteral("上書保存");
const QString kOpenReadOnly = QStringLiteral("読み取り専用で開く");
const QString kRestored = QStringLiteral("保存できませんでした。元のファイルは元に戻しました。");

Next cancelled(Prompts& prompts, QWidget* parent) {
    prompts.message(parent, kCancelled, Prompts::kAppTitle);
    return Next::Stay;
}

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

// The lock on the file at path: taken, or, when another program holds it, the
// user's choice to open it read-only; null when the user cancels.
std::shared_ptr<JobLock> lockForOpening(const ProjectData& p, const QString& path, Prompts& prompts,
                                        QWidget* parent) {
    if (p.file.lock && p.file.lock->state() == JobLock::State::Held &&
        QFileInfo(p.file.lock->jobFilePath()) == QFileInfo(path)) {
        p.file.lock->remember(); // opened again here: the lock is this program's already
        return p.file.lock;
    }
    auto lock = std::make_shared<JobLock>(path);
    if (lock->acquire() == JobLock::State::HeldElsewhere) {
        const int chosen = prompts.choose(
            parent,
            QStringLiteral("このファイルは別のプログラムで使用中です。\n") +
                describeHolder(lock->holder()) + QStringLiteral("。\n") + nativePath(path),
            Prompts::kAppTitle, {kOpenReadOnly, kCancelled});
        if (chosen != 0)
            return nullptr;
        lock->setReadOnly(true);
    }
    lock->remember();
    return lock;
}

// Open and import: the file and the catalogue are both read before anything in
// memory changes, so a failure of either leaves everything as it was; a
// failure says what failed and where.
template <typename Reader>
Next openPathWith(Project& p, Prompts& prompts, QWidget* parent, const QString& path, Reader read,
                  bool oldFormat = false) {
    JobContents contents;
    MaterialCatalogue catalogue = p.data().catalogue;
    const ReadStatus status = read(contents, path);
    if (status != ReadStatus::Ok) {
        prompts.message(parent,
                        QStringLiteral("開けませんでした（") +
                            (oldFormat && status == ReadStatus::NotJobFile
                                 ? QStringLiteral("旧形式の")
                                 : QString()) +
                            readFailureText(status) + QStringLiteral("）。\n") + nativePath(path),
                        Prompts::kAppTitle);
        return Next::Stay;
    }
    if (!loadCatalogue(catalogue, p.data().programDir)) {
        prompts.message(parent,
                        QStringLiteral("仕上げ材ファイルを読み取れません。\n") +
                            nativePath(catalogue::filePath(p.data().programDir)),
                        Prompts::kAppTitle);
        return Next::Stay;
    }
    auto lock = lockForOpening(p.data(), path, prompts, parent);
    if (!lock)
        return cancelled(prompts, parent);
    // An import is not yet in a job file of today's format: modified.
    p.replaceJob(std::move(contents), path, std::move(lock), oldFormat);
    p.setCatalogue(catalogue);
    drawing::forgetCompanion(&p.data()); // the measurements of the project left
    return Next::Rebuild;
}

// What a failed write says: the command's own line; after a write in place,
// also the reason and the path, and where the previous file's copy is when it
// could not be put back.
void tellWriteFailure(Prompts& prompts, QWidget* parent, FileStatus status, const QString& path,
                      const QString& caption) {
    const WriteFailure failure = lastWriteFailure();
    QString text = status == FileStatus::Restored ? kRestored : kNotReady;
    if (!failure.inPlace) {
        prompts.message(parent, text, caption);
        return;
    }
    if (!failure.reason.isEmpty())
        text += QStringLiteral("\n理由：") + failure.reason;
    if (!path.isEmpty())
        text += u'\n' + nativePath(path);
    if (!failure.backupPath.isEmpty())
        text += QStringLiteral("\n元のファイルの控え：") + nativePath(failure.backupPath);
    prompts.message(parent, text, caption);
}

// Another program holds the file at path (this program's own lock aside).
std::optional<JobLock::Holder> heldElsewhere(const ProjectData& p, const QString& path) {
    if (p.file.lock && p.file.lock->state() == JobLock::State::Held &&
        QFileInfo(p.file.lock->jobFilePath()) == QFileInfo(path))
        return std::nullopt;
    JobLock probe(path);
    if (probe.acquire() == JobLock::State::HeldElsewhere)
        return probe.holder();
    return std::nullopt;
}

// Close and End: clear the unnamed rooms, then save a bound project. A
// project opened read-only is not saved: the user is asked whether to leave
// without saving.
bool saveBeforeLeaving(Project& project, Prompts& prompts, QWidget* parent) {
    project.clearUnnamedRooms();
    const ProjectData& p = project.data();
    if (p.file.hasJobFile && p.file.lock && p.file.lock->readOnly() &&
        QFileInfo(p.file.lock->jobFilePath()) == QFileInfo(p.file.jobFilePath))
        return prompts.message(parent,
                               QStringLiteral("読み取り専用で開いているため、保存しません。\n") +
                                   nativePath(p.file.jobFilePath) +
                                   QStringLiteral("\n保存せずに閉じていいですか？"),
                               Prompts::kAppTitle, Prompts::Buttons::OkCancel);
    return !p.file.hasJobFile || writeJobFile(project, prompts, parent, Prompts::kAppTitle);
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

QString readFailureText(ReadStatus status) {
    switch (status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::NotFound:
        return QStringLiteral("見つかりません");
    case ReadStatus::NoPermission:
        return QStringLiteral("読み取れません（権限）");
    case ReadStatus::Folder:
        return QStringLiteral("フォルダーです");
    case ReadStatus::NotRegular:
        return QStringLiteral("通常のファイルではありません");
    case ReadStatus::TooLarge:
        return QStringLiteral("大きすぎます");
    case ReadStatus::ReadError:
        return QStringLiteral("読み取れません");
    case ReadStatus::NotJobFile:
        return QStringLiteral("ジョブファイルではありません");
    }
    return QString();
}

bool writeJobFile(Project& project, Prompts& prompts, QWidget* parent, const QString& caption) {
    const ProjectData& p = project.data();
    const QString path = p.file.jobFilePath;
    const JobLock* lock = p.file.lock && QFileInfo(p.file.lock->jobFilePath()) == QFileInfo(path)
                              ? p.file.lock.get()
                              : nullptr;
    // Never over the work of another program that has the file open.
    if (lock && lock->readOnly()) {
        prompts.message(parent,
                        QStringLiteral("読み取り専用で開いているため、上書きできません。\n") +
                            nativePath(path) +
                            QStringLiteral("\n「名前を付けて保存」で別のファイルに保存できます。"),
                        caption);
        return false;
    }
    if (const auto holder = heldElsewhere(p, path)) {
        prompts.message(
            parent,
            QStringLiteral("このファイルは別のプログラムで使用中のため、上書きできません。\n") +
                describeHolder(*holder) + QStringLiteral("。\n") + nativePath(path),
            caption);
        return false;
    }
    // Where no lock could be made, a change by someone else shows in the file.
    if (lock && lock->state() != JobLock::State::Held && lock->changedOnDisk() &&
        !prompts.message(parent,
                         QStringLiteral("開いた後にこのファイルが他で変更されています。\n") +
                             nativePath(path) + QStringLiteral("\n上書きしていいですか？"),
                         caption, Prompts::Buttons::OkCancel))
        return false;
    const FileStatus status = kakidasi(p.job, path);
    if (status == FileStatus::Ok) {
        if (p.file.lock && lock)
            p.file.lock->remember();
        project.markSaved(path, p.file.lock);
        saveDrawingMeasurements(p, path, prompts, parent, caption);
        return true;
    }
    tellWriteFailure(prompts, parent, status, path, caption);
    return false;
}

Next newProject(Project& p, Prompts& prompts, QWidget* parent) {
    p.newProject();
    drawing::forgetCompanion(&p.data());
    MaterialCatalogue catalogue = p.data().catalogue;
    if (!loadCatalogue(catalogue, p.data().programDir))
        return cancelled(prompts, parent);
    p.setCatalogue(catalogue);
    return Next::Rebuild;
}

Next openPath(Project& p, Prompts& prompts, QWidget* parent, const QString& path) {
    return openPathWith(p, prompts, parent, path,
                        [](JobContents& c, const QString& file) { return readJobFile(c, file); });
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
    return openPathWith(
        p, prompts, parent, path,
        [](JobContents& c, const QString& file) {
            ReadStatus status = ReadStatus::Ok;
            readOldJobFile(c, file, &status);
            return status;
        },
        true);
}

QString withJobFileSuffix(const QString& typed) {
    const QFileInfo info(typed);
    if (typed.isEmpty() || !info.suffix().isEmpty() || info.isDir())
        return typed;
    return typed + QStringLiteral(".nrd");
}

Next saveAs(Project& project, Prompts& prompts, QWidget* parent) {
    const ProjectData& p = project.data();
    QString path;
    for (;;) {
        path = withJobFileSuffix(prompts.saveFileName(parent));
        if (path.isEmpty())
            return Next::Stay;
        // The dialog takes a file only in a folder that exists, and asks again.
        if (!QFileInfo(path).absoluteDir().exists()) {
            prompts.message(parent,
                            QStringLiteral("フォルダーが見つかりません。\n") +
                                QDir::toNativeSeparators(QFileInfo(path).absolutePath()),
                            QStringLiteral("名前を付けて保存"));
            continue;
        }
        // One question before a file is replaced (the dialog's own is off);
        // いいえ goes back to the dialog.
        if (QFileInfo(path).isFile() &&
            !prompts.message(parent,
                             QFileInfo(path).fileName() +
                                 QStringLiteral(" は既にあります。上書きしますか？"),
                             QStringLiteral("名前を付けて保存"), Prompts::Buttons::YesNo))
            continue;
        break;
    }
    if (const auto holder = heldElsewhere(p, path)) {
        prompts.message(
            parent,
            QStringLiteral("このファイルは別のプログラムで使用中のため、上書きできません。\n") +
                describeHolder(*holder) + QStringLiteral("。\n") + nativePath(path),
            QStringLiteral("名前を付けて保存"));
        return Next::Stay;
    }
    const FileStatus status = kakidasi(p.job, path);
    if (status != FileStatus::Ok) {
        const WriteFailure failure = lastWriteFailure();
        if (failure.inPlace) {
            tellWriteFailure(prompts, parent, status, path, Prompts::kAppTitle);
        } else {
            // Which folder refused the new file, and why.
            QString text = kNotReady + QStringLiteral("\n保存先：") +
                           nativePath(QFileInfo(path).absolutePath());
            if (!failure.reason.isEmpty())
                text += QStringLiteral("\n理由：") + failure.reason;
            prompts.message(parent, text, Prompts::kAppTitle);
        }
        return Next::Stay;
    }
    // Bound to the new file, held by its own lock from now on.
    auto lock = p.file.lock && QFileInfo(p.file.lock->jobFilePath()) == QFileInfo(path) &&
                        !p.file.lock->readOnly()
                    ? p.file.lock
                    : std::make_shared<JobLock>(path);
    lock->acquire();
    lock->remember();
    project.markSaved(path, std::move(lock));
    saveDrawingMeasurements(p, path, prompts, parent, Prompts::kAppTitle);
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
