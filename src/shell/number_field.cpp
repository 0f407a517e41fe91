#include "number_field.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Maps the full-width forms to ASCII in place; every text is acceptable, since
// what a box holds is read by the numeric-prefix rule.
class HalfWidthNumbers : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (QChar& c : input) {
            const char16_t u = c.unicode();
            if (u >= 0xFF10 && u <= 0xFF19) // ０..９
                c = QChar(u - 0xFF10 + u'0');
            else if (u == 0xFF0E) // ．
                c = u'.';
            else if (u == 0xFF0C) // ，
                c = u',';
            else if (u == 0xFF0D || u == 0x30FC || u == 0x2212) // －, ー, −
                c = u'-';
            else if (u == 0xFF0B) // ＋
                c = u'+';
        }
        return Acceptable;
    }
};

} // namespace

void makeNumberField(QLineEdit* edit) {
    edit->setValidator(new HalfWidthNumbers(edit));
    edit->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
}
