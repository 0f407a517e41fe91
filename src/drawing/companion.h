#pragma once

#include "measure.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>

struct ProjectData;

// The measurements taken off a project's drawing, kept beside its job file in
// "<job>.nrdm" (JSON); the job file itself does not change.
namespace drawing {

enum class Tool { Select, Length, Rect, Polyline, Area, Calibrate };

// Where a measured value went: a room (0..59) and a box of the room sheet
// (txtSun(box)), with the value as typed there.
struct Target {
    int room = -1;
    int box = -1;
    double value = 0;
    bool operator==(const Target&) const = default;
};

struct Measurement {
    Tool tool = Tool::Length;
    int page = 0;
    QList<QPointF> points; // in the drawing's own units
    Scale scale;           // the scale it was taken with
    QList<Target> targets;
    bool operator==(const Measurement& o) const;
};

struct Companion {
    QString drawingPath;     // absolute in memory, relative to the job file's folder on disk
    int page = 0;            // the page last shown
    QMap<int, Scale> scales; // per page
    QList<Measurement> measurements;
    Unit unit = Unit::Metre;
    bool isEmpty() const { return drawingPath.isEmpty() && measurements.isEmpty(); }
    bool operator==(const Companion& o) const;
};

// "<folder>/<name>.nrdm" beside the job file "<folder>/<name>.nrd".
QString companionPath(const QString& jobPath);

// Writes atomically (a temporary file renamed over the old one); false with a
// reason in Japanese when it cannot.
bool writeCompanion(const QString& jobPath, const Companion& c, QString* error = nullptr);
enum class ReadStatus { Ok, Missing, Damaged };
// Reads strictly: a file that is not a companion file, or holds a value that
// is not a finite number where one belongs, is refused as a whole.
ReadStatus readCompanion(const QString& jobPath, Companion& c, QString* error = nullptr);

// The measurements of an open project, held for the drawing window and saved
// by the File commands beside the job file. One per project in memory.
struct OpenCompanion {
    QString jobPath;     // the job file the measurements were read from or last saved with
    bool loaded = false; // read (or begun) for this project: only then is anything written
    Companion data;
};
OpenCompanion& openCompanion(const ProjectData* project);
void forgetCompanion(const ProjectData* project);

// Where the job file is written: the project's measurements go beside it,
// with the drawing's path made relative to the new place. Nothing is written
// for a project whose drawing was never opened (a companion file left by an
// earlier session stays as it is). False with a reason when the file cannot be
// written.
bool saveCompanion(const QString& jobPath, const ProjectData& project, QString* error = nullptr);

// Whether a box a measurement went into now holds another value (changed by
// hand since): the open room is read from its working copy.
bool isStale(const Measurement& m, const ProjectData& project);

// The caption of a room sheet box, for a measurement's label: "間口", "開口3 幅" ...
QString boxCaption(int box);
// The entered value (sunpou index) a room sheet box shows.
int boxField(int box);

} // namespace drawing
