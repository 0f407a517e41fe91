#pragma once

#include <QString>

// Room and slot numbers as the screens show them: "１" .. "６０".
inline QString fullWidthNumber(int n) {
    QString s = QString::number(n);
    for (QChar& c : s)
        if (c.isDigit())
            c = QChar(c.unicode() - u'0' + 0xFF10);
    return s;
}
