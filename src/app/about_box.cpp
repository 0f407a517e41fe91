/*
 * Builds the version dialog: text() fills a rich-text template with the program's version, the Qt
 * version it runs on and the licence, and the constructor shows that text in a selectable label
 * above one OK button that accepts the dialog.
 */
#include "about_box.h"

#include "norda_version.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

QString AboutBox::text() {
    return QStringLiteral("<h3>ノルダ 内装積算</h3>"
                          "<p>バージョン %1<br>Qt %2（実行中）</p>"
                          "<p>ライセンス：%3<br>"
                          "このプログラムは無保証です。詳しくは "
                          "/usr/share/doc/norda/copyright をご覧下さい。</p>")
        .arg(QString::fromLatin1(norda::kVersion), QString::fromLatin1(qVersion()),
             QString::fromLatin1(norda::kLicence));
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text(), this);
    label->setObjectName(QStringLiteral("lblAbout"));
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // The fixed size constraint sizes the dialog to its label and button, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
