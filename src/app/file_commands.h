#pragma once

#include "document/project.h"
#include "project/file_io.h"

class Prompts;
class QWidget;

// The File menu's commands on the project as a whole. Each one asks through
// prompts, works on the project and says what the main sheet does next.
namespace filecmd {

enum class Next { Stay, Rebuild, ShowTitle, EndProgram };

// The few words saying why a file could not be opened (見つかりません, ...).
QString readFailureText(ReadStatus status);

Next newProject(Project& p, Prompts& prompts, QWidget* parent);
// Open and the old-data import: cancelled or failing, the project, hasJobFile
// and jobFilePath stay as they were.
Next open(Project& p, Prompts& prompts, QWidget* parent);
// Open without the dialog: the job file at path (given on the command line).
Next openPath(Project& p, Prompts& prompts, QWidget* parent, const QString& path);
Next importOld(Project& p, Prompts& prompts, QWidget* parent);
// Save As: nothing changes when cancelled or when the file cannot be written.
Next saveAs(Project& p, Prompts& prompts, QWidget* parent);
// The name typed for Save As, with ".nrd" added when it has no extension.
QString withJobFileSuffix(const QString& typed);
Next overwriteSave(Project& p, Prompts& prompts, QWidget* parent);
// Close and End save a bound project first; when that fails they do not go on.
Next close(Project& p, Prompts& prompts, QWidget* parent);
Next end(Project& p, Prompts& prompts, QWidget* parent);

// Writes the job file; on failure says "準備が出来ておりません" (or, when a
// write in place failed and the previous file was put back, 「保存できませんでし
// た。元のファイルは元に戻しました。」) with the reason and the path under the
// caption given and returns false. A project opened read-only, or a file
// another program holds, is never written; where no lock could be made, a file
// changed since it was read is overwritten only when the user agrees.
// Written, the project is clean.
bool writeJobFile(Project& p, Prompts& prompts, QWidget* parent, const QString& caption);

} // namespace filecmd
