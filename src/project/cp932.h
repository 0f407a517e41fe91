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
// The text with each character that code page 932 holds only in another form
// given that form, as Windows maps them (〜 U+301C to ～ U+FF5E, − U+2212 to
// － U+FF0D, — U+2014 to ― U+2015, ‖ U+2016 to ∥ U+2225, ¢ £ ¬ to ￠ ￡ ￢,
// ¦ to ￤, ‾ to ￣, ¥ to ￥): the forms Unicode input methods produce. The
// length never changes (one character for one).
QString windowsForms(QStringView text);
// The source of the generated tables (cp932_tables.inc), made afresh from the
// system's converter; for the generator tool.
QString generatedTablesSource();
} // namespace cp932
