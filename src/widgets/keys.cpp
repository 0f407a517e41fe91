/*
 * Translates Qt key values into the screens' own key codes, giving 0 for keys the screens do not
 * handle.
 */
#include "keys.h"

#include <Qt>

int keys::code(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Escape:
        return kEscape;
    case Qt::Key_Up:
        return kUp;
    case Qt::Key_Down:
        return kDown;
    case Qt::Key_Menu:
        return kMenu;
    default:
        // F1 to F6 keep their order, so F3 gives 112 + 2 = 114.
        if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F6)
            return kF1 + (qtKey - Qt::Key_F1);
        return 0;
    }
}
