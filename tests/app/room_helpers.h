#pragma once

#include "screen_fixture.h"

#include "project/job_file.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Helpers for tests that work on the room input sheet and the screens behind it.
namespace room {

inline QLineEdit* edit(ScreenFixture& f, const char* base, int i) {
    return f.find<QLineEdit>(Form::indexed(QString::fromLatin1(base), i));
}
inline QLabel* label(ScreenFixture& f, const char* base, int i) {
    return f.find<QLabel>(Form::indexed(QString::fromLatin1(base), i));
}
inline void click(ScreenFixture& f, const QString& name) {
    QWidget* w = f.find<QWidget>(name);
    QVERIFY2(w, qPrintable(name));
    QTest::mouseClick(w, Qt::LeftButton);
}
// Types into a field, replacing what it held, and presses Enter.
inline void enter(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    typeText(e, text);
    QTest::keyClick(e, Qt::Key_Return);
}

// A bound project holding `contents`, opened through the File menu, with the
// room sheet showing room `index`.
inline void open(ScreenFixture& f, const JobContents& contents, int index) {
    f.enterMainSheet();
    const QString path = f.path(QStringLiteral("job.nrd"));
    QCOMPARE(kakidasi(contents, path), FileStatus::Ok);
    f.prompts.openNames << path;
    f.find<QAction>(QStringLiteral("mnuOpen"))->trigger();
    QTest::mouseClick(f.find<QLabel>(Form::indexed("lblSituno", index)), Qt::LeftButton);
    QCOMPARE(f.visibleScreens(), QStringList{"frmInput"});
}

inline JobContents named(std::initializer_list<int> indices) {
    JobContents p;
    for (int i : indices)
        p.situmei[i] = QStringLiteral("室%1").arg(i + 1);
    return p;
}

} // namespace room
