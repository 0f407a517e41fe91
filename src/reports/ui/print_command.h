#pragma once

#include "project/project_data.h"

#include <QLineEdit>
#include <QString>

class Prompts;
class PrintSink;
class QWidget;

// What the two print dialogs share: where the documents of a command go when
// there is no printer, what is said afterwards, and the offset boxes.
namespace printcommand {

inline const QString kPrinted = QStringLiteral("印刷が終了しました。");
inline const QString kPrintFailed = QStringLiteral("印刷できませんでした。");

// The PDF written in place of a printer for the documents called `what`.
QString pdfPath(const ProjectData& p, const QString& what);
// Says where the documents went when there was no printer.
void tellDestination(Prompts& prompts, QWidget* parent, const PrintSink& sink);

// The offsets typed in millimetres into the print settings. False (and both
// boxes emptied) when either is outside its range.
bool takeOffsets(PrintSettings& settings, QLineEdit* across, QLineEdit* down);
// The print settings' offsets shown in millimetres.
void showOffsets(const PrintSettings& settings, QLineEdit* across, QLineEdit* down);

} // namespace printcommand
