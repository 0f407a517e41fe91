#pragma once

#include <QDialog>

// バージョン情報: the program's version, the Qt it runs on and its licence.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
    static QString text(); // what the box says, as rich text
};
