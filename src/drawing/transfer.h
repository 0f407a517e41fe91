#pragma once

#include <QList>
#include <QMetaType>
#include <QStringList>

namespace drawing {

// What a measurement hands to the room sheet: one value for the box that has
// the focus, or a width and a depth for the room or sub-room of that box.
enum class TransferKind { FocusedBox, WidthDepth };
struct Transfer {
    TransferKind kind = TransferKind::FocusedBox;
    QStringList texts;    // as typed into the boxes
    QList<double> values; // the same, as numbers
};

} // namespace drawing

Q_DECLARE_METATYPE(drawing::Transfer)
