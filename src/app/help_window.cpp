/*
 * Shows the user guide's Markdown in one text browser that fills the window. guidePath looks for
 * the guide first under ../share/doc/norda beside the executable, then, when built with
 * NORDA_SOURCE_DOCS, in that folder, and returns the first file found. showGuide loads that file
 * and points the browser's search paths and base URL at its folder so relative picture links
 * resolve, or shows a not-found page naming the install folder; it then sizes and raises the
 * window.
 */
#include "help_window.h"

#include "widgets/fonts.h"
#include "widgets/twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kGuide = QStringLiteral("使い方.md");
}

HelpWindow::HelpWindow() : m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("ノルダ 使い方"));
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    // Links that leave the guide open outside the program rather than inside the browser.
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

QString HelpWindow::guidePath() {
    const QDir bin(QCoreApplication::applicationDirPath());
    const QStringList candidates{
        bin.absoluteFilePath(QStringLiteral("../share/doc/norda/") + kGuide),
#ifdef NORDA_SOURCE_DOCS
        QStringLiteral(NORDA_SOURCE_DOCS "/") + kGuide,
#endif
    };
    // The first candidate that is a regular file wins, so an installed guide hides the source
    // tree's; canonicalFilePath resolves the ".." in the installed path.
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile())
            return QFileInfo(path).canonicalFilePath();
    return QString();
}

void HelpWindow::showGuide() {
    // The guide's text at the zoom of the forms.
    m_browser->setFont(fonts::font(fonts::kPGothic, twips::points(10.5)));
    const QString path = guidePath();
    QFile file(path);
    // An empty path (neither candidate exists) and a file that cannot be opened both give the same
    // page, which names only the installed folder.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_browser->setMarkdown(
            QStringLiteral("# 使い方が見つかりません\n\n") +
            QStringLiteral("使い方（%1）は `%2` に入っているはずですが、ありませんでした。"
                           "パッケージを入れ直して下さい。")
                .arg(kGuide, QDir::toNativeSeparators(
                                 QDir(QCoreApplication::applicationDirPath())
                                     .absoluteFilePath(QStringLiteral("../share/doc/norda")))));
    } else {
        const QString folder = QFileInfo(path).absolutePath();
        m_browser->setSearchPaths({folder}); // the pictures: images/…
        // The trailing slash makes the folder itself the base for relative links rather than its
        // parent.
        m_browser->document()->setBaseUrl(QUrl::fromLocalFile(folder + u'/'));
        m_browser->setMarkdown(QString::fromUtf8(file.readAll()));
    }
    m_browser->moveCursor(QTextCursor::Start);
    // The default size, in twips, is capped at nine tenths of the primary screen's free area; with
    // no primary screen it is used as is.
    QSize size(twips::px(12000), twips::px(10500));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) // within the screen
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
    // Showing, raising and activating on every call brings a window that is already open back to
    // the front.
    show();
    raise();
    activateWindow();
}
