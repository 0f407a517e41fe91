#pragma once

#include "reports/print_sink.h"
#include "reports/ui/printer_sink.h"
#include "widgets/prompts.h"

#include <QList>
#include <QStringList>

#include <functional>

// Prompts with answers given in advance; every message shown and every
// document printed is recorded.
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        QString text;
        QString caption;
        bool okCancel;
    };
    QList<Shown> shown;
    QList<bool> answers;   // for OK/Cancel questions, in order; OK when none is left
    QList<int> choices;    // buttons chosen in questions with buttons of their own, in order;
                           // the last (cancelling) button when none is left
    QStringList openNames; // results of the open dialog, in order; cancelled when none is left
    QStringList saveNames;
    QStringList exportNames; // answers of the export dialog; cancelled when none is left
    QString proposedExport;  // what the export dialog last proposed

    // Printing: documents drawn, one recording each; the printer fails at
    // document number failAt (0-based) when it is not -1; pdf sends the
    // documents to a real PDF file instead, as a machine without a printer does.
    QList<RecordingSurface> printed;
    int failAt = -1;
    bool pdf = false;
    bool realPrinter = false; // the system's default printer, through Qt, as the program prints
    int printCommands = 0;
    QStringList docNames; // the name of each document begun, in order

    // プリンタの設定…: each answer is taken into `printers` (when set) as the
    // dialog would; none left is a cancelled dialog. With `printers` set, print
    // commands go where it sends them, as the program's do.
    PrinterSetup* printers = nullptr;
    QList<PrinterChoice> printerAnswers;
    int printerSetups = 0;

    std::function<void(const QString& text)> onMessage; // called as each message appears

    bool message(QWidget*, const QString& text, const QString& caption, Buttons buttons) override {
        if (onMessage)
            onMessage(text);
        shown.append({text, caption, buttons != Buttons::Ok});
        if (buttons == Buttons::Ok)
            return true;
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    int choose(QWidget*, const QString& text, const QString& caption,
               const QStringList& buttons) override {
        shown.append({text, caption, true});
        return choices.isEmpty() ? int(buttons.size()) - 1 : choices.takeFirst();
    }
    QString openFileName(QWidget*) override {
        return openNames.isEmpty() ? QString() : openNames.takeFirst();
    }
    QString saveFileName(QWidget*) override {
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
    }
    QString exportFileName(QWidget*, const QString& proposed) override {
        proposedExport = proposed;
        return exportNames.isEmpty() ? QString() : exportNames.takeFirst();
    }
    bool choosePrinter(QWidget*) override {
        ++printerSetups;
        if (!printers || printerAnswers.isEmpty())
            return false;
        printers->setChoice(printerAnswers.takeFirst());
        return true;
    }
    std::unique_ptr<PrintSink> printSink(const QString& pdfPath) override {
        ++printCommands;
        if (printers)
            return printers->sink(pdfPath);
        if (realPrinter)
            return defaultPrintSink(pdfPath);
        if (pdf)
            return std::make_unique<PdfSink>(pdfPath);
        return std::make_unique<RecordingSink>(*this);
    }

    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QString lastCaption() const { return shown.isEmpty() ? QString() : shown.last().caption; }

private:
    class RecordingSink : public PrintSink {
    public:
        explicit RecordingSink(ScriptedPrompts& owner) : m_owner(owner) {}
        DrawingSurface* beginDocument(const QString& docName = QString()) override {
            m_owner.docNames << docName;
            if (m_owner.failAt == int(m_owner.printed.size()))
                return nullptr;
            m_owner.printed.append(RecordingSurface());
            return &m_owner.printed.last();
        }
        bool endDocument() override { return true; }
        bool finish() override { return true; }
        QString destination() const override { return QString(); }

    private:
        ScriptedPrompts& m_owner;
    };
};
