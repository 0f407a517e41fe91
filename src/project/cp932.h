#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// Code page 932 (Shift-JIS), the encoding of the job file and the catalogue file.
namespace cp932 {
QString decode(const QByteArray& bytes);
// Characters code page 932 cannot hold are written as "?".
QByteArray encode(QStringView text);
void encodeAppend(std::string& out, QStringView text);
} // namespace cp932
