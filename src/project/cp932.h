#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <string>

// Code page 932 (Shift-JIS), the encoding of the job file and the catalogue file.
namespace cp932 {
QString decode(QByteArrayView bytes);
// Characters code page 932 cannot hold are written as "?".
QByteArray encode(QStringView text);
void encodeAppend(std::string& out, QStringView text);
// The characters of text that code page 932 cannot hold, each once, in order
// (a character beyond the BMP counts as one).
QString unencodable(QStringView text);
// The source of the generated tables (cp932_tables.inc), made afresh from the
// system's converter; for the generator tool.
QString generatedTablesSource();
} // namespace cp932
