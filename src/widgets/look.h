#pragma once

#include <QColor>
#include <QString>

// How a control looks: font, colours, alignment. Empty members keep the default.
struct Look {
    QString family{};
    double points = 0;
    QColor text{};
    QColor background{};
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false; // a label's text runs over several lines
};
