/*
 * Implements the program's questions to the user with Qt message boxes and file dialogs, plus the
 * fallback Prompts::choose for answerers that offer no box of their own. The modal calls block
 * until answered and turn the answer into a bool, an index, or a path that is empty on cancel.
 * notice() instead shows its box and returns at once, reporting the check box later through its
 * callback. Print destinations and printer choice go straight to the functions handed to the
 * constructor.
 */
#include "prompts.h"

#include "reports/print_sink.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

const QString Prompts::kAppTitle = QStringLiteral("ノルダ");

namespace {
const QString kFileTypes = QStringLiteral("積算ファイル(*.nrd);;全てのファイル(*.*)");
}

bool QtPrompts::message(QWidget* parent, const QString& text, const QString& caption,
                        Buttons buttons) {
    // Only YesNo counts Yes as the positive answer; for Ok and OkCancel it is OK, so Cancel or No
    // gives false.
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    QMessageBox::StandardButton yes = QMessageBox::Ok;
    if (buttons == Buttons::OkCancel)
        shown = QMessageBox::Ok | QMessageBox::Cancel;
    if (buttons == Buttons::YesNo) {
        shown = QMessageBox::Yes | QMessageBox::No;
        yes = QMessageBox::Yes;
    }
    QMessageBox box(QMessageBox::NoIcon, caption, text, shown, parent);
    // On a yes/no question a stray Enter answers no, while the other kinds default to OK.
    box.setDefaultButton(buttons == Buttons::YesNo ? QMessageBox::No : QMessageBox::Ok);
    return box.exec() == yes;
}

// Maps the choice onto an OK/Cancel box: for buttons {A, B, C}, OK returns 0 and Cancel returns 2.
// With an empty list, Cancel gives -1.
int Prompts::choose(QWidget* parent, const QString& text, const QString& caption,
                    const QStringList& buttons) {
    // Where no box of its own is offered: OK for the first button, Cancel for the last.
    return message(parent, text + u'\n' + buttons.value(0), caption, Buttons::OkCancel)
               ? 0
               : int(buttons.size()) - 1;
}

int QtPrompts::choose(QWidget* parent, const QString& text, const QString& caption,
                      const QStringList& buttons) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> added;
    // Only the last button gets the reject role, so Escape picks it; every other button accepts.
    for (qsizetype i = 0; i < buttons.size(); ++i)
        added << box.addButton(buttons[i], i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                   : QMessageBox::AcceptRole);
    if (!added.isEmpty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(added.last())); // the cancelling one
        box.setEscapeButton(added.last());
    }
    box.exec();
    // indexOf returns the clicked button's position among those added, or -1 when the clicked
    // button is none of them.
    return int(added.indexOf(box.clickedButton()));
}

QString QtPrompts::openFileName(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), kFileTypes);
}

QString QtPrompts::saveFileName(QWidget* parent) {
    // ".nrd" added to a name without an extension; the question before a file
    // is replaced is the program's own, asked once.
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgSaveAs"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Splitting at ";;" makes each filter a separate choice, with the project file type listed
    // first.
    dialog.setNameFilters(kFileTypes.split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(QStringLiteral("nrd"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives the empty path when nothing was selected.
    return dialog.selectedFiles().value(0);
}

QString QtPrompts::exportFileName(QWidget* parent, const QString& proposed) {
    return QFileDialog::getSaveFileName(parent, QString(), proposed,
                                        QStringLiteral("Excelブック(*.xlsx)"));
}

QString QtPrompts::openDataFileName(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                        filter + QStringLiteral(";;全てのファイル(*.*)"));
}

QString QtPrompts::saveDataFileName(QWidget* parent, const QString& proposed,
                                    const QString& filter) {
    return QFileDialog::getSaveFileName(parent, QString(), proposed, filter);
}

std::unique_ptr<PrintSink> QtPrompts::printSink(const QString& pdfPath) {
    return m_printers(pdfPath);
}

void QtPrompts::notice(QWidget* parent, const QString& text, const QString& caption,
                       const QString& checkCaption, std::function<void(bool ticked)> closed) {
    auto* box = new QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("noticeBox"));
    // The box deletes itself when closed and is non-modal, so the call returns straight away and
    // no pointer to it is kept here.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    auto* check = new QCheckBox(checkCaption, box);
    box->setCheckBox(check);
    // The check box is a child of the box, so it still exists when finished is emitted and its
    // state can be read for the callback.
    QObject::connect(box, &QMessageBox::finished, box, [check, closed](int) {
        if (closed)
            closed(check->isChecked());
    });
    box->show();
}
