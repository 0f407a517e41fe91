#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// What a command-line tool (pdftotext, pdfinfo, lpstat ...) prints.
inline QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
