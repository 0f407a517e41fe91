#pragma once

#include "shell/prompts.h"

#include <QList>
#include <QStringList>

// Prompts with answers given in advance; every message shown is recorded.
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        QString text;
        QString caption;
        bool okCancel;
    };
    QList<Shown> shown;
    QList<bool> answers;   // for OK/Cancel questions, in order; OK when none is left
    QStringList openNames; // results of the open dialog, in order; cancelled when none is left
    QStringList saveNames;

    bool message(QWidget*, const QString& text, const QString& caption, Buttons buttons) override {
        shown.append({text, caption, buttons == Buttons::OkCancel});
        if (buttons == Buttons::Ok)
            return true;
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    QString openFileName(QWidget*) override {
        return openNames.isEmpty() ? QString() : openNames.takeFirst();
    }
    QString saveFileName(QWidget*) override {
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
    }

    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QString lastCaption() const { return shown.isEmpty() ? QString() : shown.last().caption; }
};
