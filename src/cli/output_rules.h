#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What norda-cli refuses before it does any work, so that no batch destroys a
// file: an output that is one of its inputs, a job file or a catalogue; an
// output that exists already (unless the user said --overwrite); two inputs
// that would write one output; a job file written under a name that is not
// "*.nrd" (unless the user said --force).
namespace cli {

// Whether two paths name one file, however they are written (relative or
// absolute, through a symbolic or a hard link). A path that does not exist is
// compared by its absolute form, its folder resolved.
bool sameFile(const QString& a, const QString& b);

// The names the program gives its job files and its catalogue.
bool hasJobFileSuffix(const QString& path);     // .nrd, any case
bool isJobOrCatalogueName(const QString& path); // .nrd or .zai, any case

struct PlannedOutput {
    QString path;
    int input = -1; // the index of the input it is written from
};

// Every reason to refuse the outputs, one message a reason, in the user's
// language; empty when they may be written.
QStringList refusedOutputs(const QStringList& inputs, const QList<PlannedOutput>& outputs,
                           bool overwrite);

// Inputs that are one file given twice, for the commands that write: each
// pair once.
QStringList repeatedInputs(const QStringList& inputs);

// Job files to be rewritten whose names do not end in .nrd (refused without
// --force).
QStringList jobFilesWithOtherNames(const QStringList& inputs);

} // namespace cli
