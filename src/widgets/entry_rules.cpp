#include "entry_rules.h"

#include "project/cp932.h"

#include <QLineEdit>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

namespace {

const char* const kRefused = "refusedCharacters";

// Maps the full-width forms of a number to ASCII in place.
void halfWidthNumber(QString& input) {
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
}

// Every text is acceptable once the characters the files cannot hold are out;
// a number box first takes the full-width forms as ASCII.
class SavedText : public QValidator {
public:
    SavedText(QLineEdit* edit, bool number) : QValidator(edit), m_edit(edit), m_number(number) {}

    State validate(QString& input, int& pos) const override {
        if (m_number)
            halfWidthNumber(input);
        const QString refused = cp932::unencodable(input);
        if (refused.isEmpty())
            return Acceptable;
        QString kept;
        int keptBeforeCursor = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const qsizetype n = input[i].isHighSurrogate() && i + 1 < input.size() ? 2 : 1;
            const QStringView character = QStringView(input).mid(i, n);
            if (!refused.contains(character)) {
                kept += character;
                if (i < pos)
                    keptBeforeCursor += int(n);
            }
            i += n - 1;
        }
        input = kept;
        pos = keptBeforeCursor;
        tell(refused);
        return Acceptable;
    }

private:
    // Says which characters were left out, beside the box.
    void tell(const QString& refused) const {
        QLineEdit* edit = m_edit;
        edit->setProperty(kRefused, refused);
        const QString text = QStringLiteral("保存できない文字は入力できません：") + refused;
        QTimer::singleShot(0, edit, [edit, text] {
            QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), text, edit);
        });
    }

    QLineEdit* m_edit;
    bool m_number;
};

} // namespace

void makeSavedTextField(QLineEdit* edit) { edit->setValidator(new SavedText(edit, false)); }

void makeNumberField(QLineEdit* edit) {
    edit->setValidator(new SavedText(edit, true));
    edit->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
}

QString refusedCharacters(const QLineEdit* edit) { return edit->property(kRefused).toString(); }
