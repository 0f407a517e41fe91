#pragma once

#include "app/navigator.h"
#include "scripted_prompts.h"
#include "widgets/form.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Types a text into a control key by key, as a keyboard with an input method
// would (QTest::keyClicks takes ASCII only).
inline void typeText(QWidget* w, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the BMP arrives whole, as an input method commits it.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, n);
        i += n - 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(w, &release);
    }
}

// The control that has the focus of its window (the one that gets the keys
// whenever that window is the active one).
inline bool focused(const QWidget* w) { return w && w->window()->focusWidget() == w; }

// A running program on a working folder of its own (holding the shipped
// catalogue unless told otherwise), driven through its real screens.
struct ScreenFixture {
    QTemporaryDir dir;
    QString previousDir = QDir::currentPath();
    Project doc;
    const ProjectData& project = doc.data(); // what the screens show, read only
    ScriptedPrompts prompts;
    Navigator nav{doc, prompts};
    QSignalSpy finished{&nav, &Navigator::finished};

    explicit ScreenFixture(bool withCatalogue = true) {
        if (withCatalogue)
            QFile::copy(QStringLiteral(NORDA_SOURCE_DIR "/data/kenzai.zai"), path("kenzai.zai"));
        QDir::setCurrent(dir.path());
        // The user's own folders in the working folder: nothing of the machine's user is used.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral(".user-data"))));
        nav.start();
    }
    ~ScreenFixture() { QDir::setCurrent(previousDir); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Sets up a job as a test needs it (unnamed rooms with data and such):
    // the project holds the changed job, bound as it was, with no steps to undo.
    void changeJob(const std::function<void(JobContents&)>& change) {
        JobContents job = project.job;
        change(job);
        doc.replaceJob(std::move(job),
                       project.file.hasJobFile ? project.file.jobFilePath : QString());
    }

    // A control of any screen by its name.
    template <typename T> T* find(const QString& name) const {
        for (Form* f : nav.screens())
            if (T* w = f->findChild<T*>(name))
                return w;
        return nullptr;
    }
    // A control of one screen (names repeat across screens: cmdOwari, txtYoko ...).
    template <typename T> T* findIn(const QString& screenName, const QString& name) const {
        Form* f = screen(screenName);
        return f ? f->findChild<T*>(name) : nullptr;
    }
    Form* screen(const QString& name) const {
        for (Form* f : nav.screens())
            if (f->objectName() == name)
                return f;
        return nullptr;
    }
    QStringList visibleScreens() const {
        QStringList out;
        for (Form* f : nav.screens())
            if (f->isVisible())
                out << f->objectName();
        return out;
    }
    // The shipped sample project, copied to the working folder and opened
    // through the File menu on the main sheet; its path.
    QString openShippedSample() {
        enterMainSheet();
        const QString sample = path(QStringLiteral("sample.nrd"));
        QFile::copy(QStringLiteral(NORDA_SOURCE_DIR "/data/sample.nrd"), sample);
        prompts.openNames << sample;
        screen(QStringLiteral("frmSitumei"))
            ->findChild<QAction*>(QStringLiteral("mnuOpen"))
            ->trigger();
        return sample;
    }
    // Leaves the title screen for the main sheet.
    void enterMainSheet() {
        QTest::keyClick(screen(QStringLiteral("frmMenu"))->client(), Qt::Key_Return);
    }
};
