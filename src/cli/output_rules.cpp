/*
 * Checks a batch's planned reads and writes before any work is done and returns the reasons to
 * refuse it as translated messages. Paths are compared through identity(), so two spellings of one
 * file count as the same. refusedOutputs tests each output against the inputs, the job and
 * catalogue suffixes, folders, existing files and earlier outputs. repeatedInputs finds inputs
 * given twice, and jobFilesWithOtherNames finds job files without the .nrd suffix. No check stops
 * at the first problem: every reason found is collected.
 */
#include "output_rules.h"

#include "cli_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace cli {

namespace {

// One string per file: its device and inode where it exists, else its absolute
// path with the folder resolved through links.
QString identity(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    // stat follows symbolic links, so a link and its target share a device and inode; hard links
    // match too.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return QStringLiteral("inode:%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
#else
    // Lowercased, so two paths that differ only in letter case give one identity.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty())
        return QStringLiteral("path:") + canonical.toLower();
#endif
    // Reached for a path that does not exist yet, such as a new output: only its folder can be
    // resolved, and the file name is appended as given.
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QStringLiteral("path:") +
           QDir::cleanPath((folder.isEmpty() ? info.absolutePath() : folder) + u'/' +
                           info.fileName());
}

// Case-insensitive, so "JOB.NRD" and "job.nrd" both match.
bool endsWithAny(const QString& path, std::initializer_list<const char*> suffixes) {
    for (const char* s : suffixes)
        if (path.endsWith(QLatin1String(s), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

bool sameFile(const QString& a, const QString& b) { return identity(a) == identity(b); }

bool hasJobFileSuffix(const QString& path) { return endsWithAny(path, {".nrd"}); }

bool isJobOrCatalogueName(const QString& path) { return endsWithAny(path, {".nrd", ".zai"}); }

QStringList refusedOutputs(const QStringList& inputs, const QList<PlannedOutput>& outputs,
                           bool overwrite) {
    QStringList reasons;
    QList<QString> inputIds;
    // inputIds[k] is the identity of inputs[k], so an index found in it also indexes inputs.
    for (const QString& in : inputs)
        inputIds << identity(in);
    QList<QString> outputIds;
    for (int i = 0; i < outputs.size(); ++i) {
        const PlannedOutput& o = outputs[i];
        const QString id = identity(o.path);
        const int input = int(inputIds.indexOf(id));
        const QFileInfo info(o.path);
        // The first four checks are exclusive, so an output gets at most one of them, in this
        // order; the clash with an earlier output is tested separately below.
        if (input >= 0) {
            reasons
                << Cli::tr("%1: the output would replace the input %2").arg(o.path, inputs[input]);
        } else if (isJobOrCatalogueName(o.path)) {
            reasons << Cli::tr("%1: a name of a job file or catalogue (.nrd, .zai) is never "
                               "written as an output")
                           .arg(o.path);
        } else if (info.isDir()) {
            reasons << Cli::tr("%1: is a folder").arg(o.path);
        } else if (info.exists() && !overwrite) {
            reasons << Cli::tr("%1: exists already (--overwrite replaces it)").arg(o.path);
        }
        // outputIds holds one entry per earlier output, so `earlier` indexes outputs. Two outputs
        // of the same input on one path are not reported; inputs.value gives an empty string for
        // an input index of -1.
        const int earlier = int(outputIds.indexOf(id));
        if (earlier >= 0 && outputs[earlier].input != o.input)
            reasons << Cli::tr("%1 and %2 would both be written to %3")
                           .arg(inputs.value(outputs[earlier].input), inputs.value(o.input),
                                o.path);
        outputIds << id;
    }
    // Drops messages that came out word for word the same.
    reasons.removeDuplicates();
    return reasons;
}

QStringList repeatedInputs(const QStringList& inputs) {
    QStringList reasons;
    QList<QString> ids;
    for (int i = 0; i < inputs.size(); ++i) {
        const QString id = identity(inputs[i]);
        // Each later copy is paired with the first occurrence: three copies of one file give the
        // pairs (0,1) and (0,2).
        if (const int earlier = int(ids.indexOf(id)); earlier >= 0)
            reasons << Cli::tr("%1 and %2 are the same file").arg(inputs[earlier], inputs[i]);
        ids << id;
    }
    return reasons;
}

QStringList jobFilesWithOtherNames(const QStringList& inputs) {
    QStringList reasons;
    // One message for each input whose name lacks the .nrd suffix, in any case.
    for (const QString& in : inputs)
        if (!hasJobFileSuffix(in))
            reasons << Cli::tr("%1: a job file is written only under a name ending in .nrd "
                               "(--force writes it all the same)")
                           .arg(in);
    return reasons;
}

} // namespace cli
