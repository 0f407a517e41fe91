#pragma once

#include "project/project_data.h"

#include <QList>

#include <functional>

class PrintSink;

// Asked before each document with the number printed so far and the number to
// print; false stops the printing there (the user cancelled).
using PrintProgress = std::function<bool(int printed, int total)>;

// The data sheets of the given rooms (named ones only, in the order given),
// each page as a document of its own (a room whose partial rows continue
// takes two or more; the progress counts pages), drawn from the stored rooms:
// the project, its working copy included, is left as it was. False as soon as
// the device fails.
bool printDataSheets(const ProjectData& p, const QList<int>& rooms, PrintSink& sink,
                     const PrintProgress& progress = {});
// The tally sheets of the given categories, each as a document of its own.
bool printTallySheets(const ProjectData& p, const QList<int>& categories, bool fullPageRules,
                      PrintSink& sink, const PrintProgress& progress = {});
// A print job's name, told apart in a queue: 「工事名 データ表 部屋3 会議室」,
// 「工事名 集計表 床」.
QString dataSheetDocName(const JobContents& p, int roomNumber, const QString& roomName);
QString tallySheetDocName(const JobContents& p, int category);
// The named rooms among those given: the data sheets a command prints.
QList<int> namedRooms(const JobContents& p, const QList<int>& rooms);

// The same straight into a PDF file, one A4 portrait page a document.
bool writeDataSheetsPdf(const ProjectData& p, const QList<int>& rooms, const QString& path);
// The tally sheets of the given categories, one page each.
bool writeTallySheetsPdf(const ProjectData& p, const QList<int>& categories, bool fullPageRules,
                         const QString& path);
