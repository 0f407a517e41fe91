#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

// The user guide (使い方) in a window of the program: the Markdown of the
// installed guide (share/doc/norda/) or of the source tree, with its pictures.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow();
    // The guide's file: installed beside the program, else the source tree's;
    // the empty text when neither is there.
    static QString guidePath();
    // Shows the guide from its beginning.
    void showGuide();
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};
