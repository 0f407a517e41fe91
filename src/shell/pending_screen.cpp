/*
 * Tells the user that the named screen is not available yet. When 戻る is pressed, it runs the
 * callback given to setUp().
 */
#include "pending_screen.h"

#include <QLabel>
#include <QPushButton>

PendingScreen::PendingScreen()
    : Form(QStringLiteral("frmPending"), QStringLiteral("ノルダ"), 6000, 1800, false,
           colour::kLightGrey) {
    m_text = addLabel(QStringLiteral("lblPending"), QRect(240, 240, 5520, 600), QString());
    m_text->setWordWrap(true);
    auto* back = addButton(QStringLiteral("cmdBack"), QRect(4440, 1080, 1335, 375),
                           QStringLiteral("戻る"));
    connect(back, &QPushButton::clicked, this, [this] {
        // Before setUp(), or when it was given an empty function, 戻る does nothing.
        if (m_back)
            m_back();
    });
}

void PendingScreen::setUp(const QString& what, std::function<void()> back) {
    // The text is the name passed in followed by a fixed sentence, so the name should read as the
    // subject of that sentence.
    m_text->setText(what + QStringLiteral("は、まだ用意されていません。"));
    m_back = std::move(back);
}
