#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class PrintSink;
class QWidget;

// Message boxes and file dialogs: the only way the program asks the user
// anything. Tests script the answers.
class Prompts {
public:
    enum class Buttons { Ok, OkCancel, YesNo }; // YesNo: はい / いいえ
    virtual ~Prompts() = default;
    // True for OK (はい).
    virtual bool message(QWidget* parent, const QString& text, const QString& caption,
                         Buttons buttons = Buttons::Ok) = 0;
    // A question with buttons of its own (the last one cancels): the index of
    // the button chosen, or -1 when the box was closed without one.
    virtual int choose(QWidget* parent, const QString& text, const QString& caption,
                       const QStringList& buttons);
    // Full path of the chosen file; the empty text when the user cancels. Both
    // offer "積算ファイル(*.nrd)" first and "全てのファイル(*.*)".
    virtual QString openFileName(QWidget* parent) = 0;
    virtual QString saveFileName(QWidget* parent) = 0;
    // Where to write an Excel workbook, proposing `proposed`; empty when cancelled.
    virtual QString exportFileName(QWidget* parent, const QString& proposed) = 0;
    // Where one print command goes: the default printer, or the PDF file at
    // pdfPath when there is no printer.
    virtual std::unique_ptr<PrintSink> printSink(const QString& pdfPath) = 0;

    static const QString kAppTitle; // "ノルダ", the caption where none is named
};

// The real dialogs. Print commands go where `printers` sends them (the
// program hands in the printer layer, which stands above this toolkit).
class QtPrompts : public Prompts {
public:
    using PrintSinkFactory = std::function<std::unique_ptr<PrintSink>(const QString& pdfPath)>;
    explicit QtPrompts(PrintSinkFactory printers) : m_printers(std::move(printers)) {}
    bool message(QWidget* parent, const QString& text, const QString& caption,
                 Buttons buttons) override;
    int choose(QWidget* parent, const QString& text, const QString& caption,
               const QStringList& buttons) override;
    QString openFileName(QWidget* parent) override;
    QString saveFileName(QWidget* parent) override;
    QString exportFileName(QWidget* parent, const QString& proposed) override;
    std::unique_ptr<PrintSink> printSink(const QString& pdfPath) override;

private:
    PrintSinkFactory m_printers;
};
