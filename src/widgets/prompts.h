#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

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
    // A file of another kind (a price list's CSV), `filter` such as
    // "単価表(*.csv)": which one to read, and where to write one proposing
    // `proposed`; empty when cancelled. By default the dialogs above answer.
    virtual QString openDataFileName(QWidget* parent, const QString& filter) {
        Q_UNUSED(filter);
        return openFileName(parent);
    }
    virtual QString saveDataFileName(QWidget* parent, const QString& proposed,
                                     const QString& filter) {
        Q_UNUSED(filter);
        return exportFileName(parent, proposed);
    }
    // Where one print command goes: the default printer, or the PDF file at
    // pdfPath when there is no printer.
    virtual std::unique_ptr<PrintSink> printSink(const QString& pdfPath) = 0;
    // A notice that does not hold the program up, with a check box (such as
    // 「今後表示しない」); `closed` gets whether the box was ticked. By default
    // a message box without the check box.
    virtual void notice(QWidget* parent, const QString& text, const QString& caption,
                        const QString& checkCaption, std::function<void(bool ticked)> closed) {
        Q_UNUSED(checkCaption);
        message(parent, text, caption);
        if (closed)
            closed(false);
    }
    // プリンタの設定…: lets the user choose where print commands go from now
    // on; false when cancelled. Without a printer layer nothing is asked.
    virtual bool choosePrinter(QWidget* parent) {
        Q_UNUSED(parent);
        return false;
    }

    static const QString kAppTitle; // "ノルダ", the caption where none is named
};

// The real dialogs. Print commands go where `printers` sends them (the
// program hands in the printer layer, which stands above this toolkit).
class QtPrompts : public Prompts {
public:
    using PrintSinkFactory = std::function<std::unique_ptr<PrintSink>(const QString& pdfPath)>;
    using PrinterChooser = std::function<bool(QWidget* parent)>;
    explicit QtPrompts(PrintSinkFactory printers, PrinterChooser chooser = {})
        : m_printers(std::move(printers)), m_chooser(std::move(chooser)) {}
    bool message(QWidget* parent, const QString& text, const QString& caption,
                 Buttons buttons) override;
    int choose(QWidget* parent, const QString& text, const QString& caption,
               const QStringList& buttons) override;
    QString openFileName(QWidget* parent) override;
    QString saveFileName(QWidget* parent) override;
    QString exportFileName(QWidget* parent, const QString& proposed) override;
    QString openDataFileName(QWidget* parent, const QString& filter) override;
    QString saveDataFileName(QWidget* parent, const QString& proposed,
                             const QString& filter) override;
    std::unique_ptr<PrintSink> printSink(const QString& pdfPath) override;
    void notice(QWidget* parent, const QString& text, const QString& caption,
                const QString& checkCaption, std::function<void(bool ticked)> closed) override;
    bool choosePrinter(QWidget* parent) override { return m_chooser && m_chooser(parent); }

private:
    PrintSinkFactory m_printers;
    PrinterChooser m_chooser;
};
