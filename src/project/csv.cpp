/*
 * Writes CSV text, quoting a field only when it needs it and joining each row's fields with commas
 * and a CRLF.
 */
#include "csv.h"

namespace csv {

QString field(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') &&
        !text.contains(u'\n') && !text.contains(u'\t'))
        return text;
    QString quoted = text;
    // Example: the text a"b becomes "a""b" once it is wrapped in quotes.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString row(const QStringList& fields) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& f : fields)
        quoted << field(f);
    return quoted.join(u',') + QStringLiteral("\r\n");
}

} // namespace csv
