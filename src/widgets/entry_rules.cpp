#include "entry_rules.h"

#include "fit.h"
#include "project/cp932.h"
#include "project/expression.h"
#include "project/numbers.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

namespace {

const char* const kRefused = "refusedCharacters";
const char* const kNumberBox = "numberField";
const char* const kNote = "entryNote";
const char* const kBad = "badSum";

// Every text is acceptable once the characters the files cannot hold are out;
// a number box first takes the full-width forms as ASCII.
class SavedText : public QValidator {
public:
    SavedText(QLineEdit* edit, bool number) : QValidator(edit), m_edit(edit), m_number(number) {}

    State validate(QString& input, int& pos) const override {
        // One character for one: the cursor stays where it was.
        if (m_number)
            input = expression::halfWidth(input);
        input = cp932::windowsForms(input);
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

void setNote(QLineEdit* edit, const QString& note) {
    edit->setProperty(kNote, note);
    if (auto* fitted = qobject_cast<FitLineEdit*>(edit))
        fitted->refit(); // the note is the tooltip, beside the fit's own
    else
        edit->setToolTip(note);
}

// Draws the box red while its sum does not work out, and back as it was.
void markBad(QLineEdit* edit, bool bad) {
    if (edit->property(kBad).toBool() == bad)
        return;
    edit->setProperty(kBad, bad);
    QPalette pal = edit->palette();
    if (bad) {
        edit->setProperty("goodPalette", QVariant::fromValue(pal));
        pal.setColor(QPalette::Text, QColor(255, 0, 0));
        pal.setColor(QPalette::Base, QColor(255, 224, 224));
        edit->setPalette(pal);
    } else {
        edit->setPalette(edit->property("goodPalette").value<QPalette>());
    }
}

// Works out the sum the box holds, if any; false when it does not work out.
bool settle(QLineEdit* edit) {
    const QString typed = edit->text();
    if (!expression::isExpression(typed)) {
        markBad(edit, false);
        return true;
    }
    const expression::Result r = expression::evaluate(typed);
    if (!r.ok) {
        setNote(edit, QStringLiteral("計算できません（%1）：%2").arg(r.error, typed));
        markBad(edit, true);
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())),
                           edit->property(kNote).toString(), edit);
        return false;
    }
    markBad(edit, false);
    const QString note = typed.trimmed() + QStringLiteral(" = ") +
                         numbers::format(numbers::value(QStringView(r.number)));
    edit->setProperty(kNote, note);
    edit->setText(r.number);
    setNote(edit, note);
    return true;
}

// Enter, Down and leaving the box work the sum out; typing forgets the note.
class NumberRule : public QObject {
public:
    explicit NumberRule(QLineEdit* edit) : QObject(edit), m_edit(edit) {
        connect(edit, &QLineEdit::textEdited, this, [edit] {
            markBad(edit, false);
            setNote(edit, QString());
        });
        // A text the screen puts in ends the red state of a sum.
        connect(edit, &QLineEdit::textChanged, this, [edit] {
            if (edit->property(kBad).toBool() && !holdsBadSum(edit)) {
                markBad(edit, false);
                setNote(edit, QString());
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_edit)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)
                return !settle(m_edit); // a sum that does not work out keeps the focus
            break;
        }
        case QEvent::FocusOut:
            settle(m_edit);
            break;
        case QEvent::FocusIn: {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason ||
                why == Qt::ShortcutFocusReason)
                QTimer::singleShot(0, m_edit, [e = m_edit] { e->selectAll(); });
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit* m_edit;
};

} // namespace

void makeSavedTextField(QLineEdit* edit) { edit->setValidator(new SavedText(edit, false)); }

void makeNumberField(QLineEdit* edit) {
    edit->setValidator(new SavedText(edit, true));
    edit->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    edit->setProperty(kNumberBox, true);
    // Installed after the screen's own key filter, so it sees Enter first.
    edit->installEventFilter(new NumberRule(edit));
}

QString numberText(const QLineEdit* edit) {
    const QString t = edit->text();
    if (!edit->property(kNumberBox).toBool() || !expression::isExpression(t))
        return t;
    const expression::Result r = expression::evaluate(t);
    return r.ok ? r.number : QString();
}

bool holdsBadSum(const QLineEdit* edit) {
    const QString t = edit->text();
    return edit->property(kNumberBox).toBool() && expression::isExpression(t) &&
           !expression::evaluate(t).ok;
}

QString entryNote(const QLineEdit* edit) { return edit->property(kNote).toString(); }

QString refusedCharacters(const QLineEdit* edit) { return edit->property(kRefused).toString(); }
