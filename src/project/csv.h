#pragma once

#include <QString>
#include <QStringList>

// Rows of a CSV as RFC 4180 writes them: every CSV the program writes (the
// tally, the room list, the priced bill, the price list) goes through here.
namespace csv {
// A field quoted when it holds a comma, a quote, a line break or a tab (some
// readers take a tab for a separator); a quote inside is doubled.
QString field(const QString& text);
// The fields, each as field() makes it, joined by commas and ended with CRLF.
QString row(const QStringList& fields);
} // namespace csv
