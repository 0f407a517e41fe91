#include "prompts.h"

#include "reports/print_sink.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>

const QString Prompts::kAppTitle = QStringLiteral("ノルダ");

namespace {
const QString kFileTypes = QStringLiteral("積算ファイル(*.nrd);;全てのファイル(*.*)");
}

bool QtPrompts::message(QWidget* parent, const QString& text, const QString& caption,
                        Buttons buttons) {
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    QMessageBox::StandardButton yes = QMessageBox::Ok;
    if (buttons == Buttons::OkCancel)
        shown = QMessageBox::Ok | QMessageBox::Cancel;
    if (buttons == Buttons::YesNo) {
        shown = QMessageBox::Yes | QMessageBox::No;
        yes = QMessageBox::Yes;
    }
    QMessageBox box(QMessageBox::NoIcon, caption, text, shown, parent);
    box.setDefaultButton(buttons == Buttons::YesNo ? QMessageBox::No : QMessageBox::Ok);
    return box.exec() == yes;
}

QString QtPrompts::openFileName(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), kFileTypes);
}

QString QtPrompts::saveFileName(QWidget* parent) {
    // No default extension and no question before a file is replaced.
    return QFileDialog::getSaveFileName(parent, QString(), QString(), kFileTypes, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtPrompts::exportFileName(QWidget* parent, const QString& proposed) {
    return QFileDialog::getSaveFileName(parent, QString(), proposed,
                                        QStringLiteral("Excelブック(*.xlsx)"));
}

std::unique_ptr<PrintSink> QtPrompts::printSink(const QString& pdfPath) {
    return m_printers(pdfPath);
}

void QtPrompts::notice(QWidget* parent, const QString& text, const QString& caption,
                       const QString& checkCaption, std::function<void(bool ticked)> closed) {
    auto* box = new QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("noticeBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    auto* check = new QCheckBox(checkCaption, box);
    box->setCheckBox(check);
    QObject::connect(box, &QMessageBox::finished, box, [check, closed](int) {
        if (closed)
            closed(check->isChecked());
    });
    box->show();
}
