/*
 * Runs the opening screen. Each activation points the project at the folder kenzai.zai is read
 * from and shows that folder. A click on the screen, Enter or Down loads the catalogue from there
 * and asks for the main sheet. The close box is passed on as endRequested.
 */
#include "title_screen.h"

#include "catalogue/catalogue_file.h"
#include "norda_version.h"
#include "widgets/fonts.h"
#include "widgets/keys.h"
#include "widgets/palette.h"
#include "widgets/prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>

#include <string_view>

namespace {
QString versionLine() {
#ifdef Q_OS_WIN
    const QString platform = QStringLiteral("Ｗｉｎｄｏｗｓ版");
#else
    const QString platform = QStringLiteral("Ｌｉｎｕｘ版");
#endif
    // The version the program reports everywhere, written full-width.
    QString version;
    // Printable ASCII (0x21..0x7E) moves up by 0xFEE0 into the full-width forms: '1' (0x31)
    // becomes '１' (0xFF11) and '.' becomes '．'. Other characters, a space among them, stay as they
    // are.
    for (const char c : std::string_view(norda::kVersion))
        version += QChar(char16_t(c >= 0x21 && c <= 0x7e ? c + 0xfee0 : c));
    return platform + QStringLiteral("　Ｖｅｒ．") + version + QStringLiteral("　２０２６年１２月");
}
} // namespace

TitleScreen::TitleScreen(Project& project, Prompts& prompts)
    : Form(QStringLiteral("frmMenu"), QStringLiteral("ノルダプログラム（内装工事）"), 8055, 7635,
           true, colour::kLightGrey),
      m_project(project), m_data(project.data()), m_prompts(prompts) {
    addLabel(QStringLiteral("Label4"), QRect(1080, 2400, 5895, 495),
             QStringLiteral("ノルダプログラム　（内装工事）"),
             {fonts::kPGothic, 20.25, QColor(0x00, 0x00, 0xC0), {}, Qt::AlignCenter});
    addLabel(QStringLiteral("Label1"), QRect(1320, 4080, 5295, 255), versionLine(),
             {fonts::kPGothic, 9.75, QColor(0xC0, 0x00, 0x00), {}, Qt::AlignCenter});
    m_lblfail = addLabel(QStringLiteral("lblfail"), QRect(240, 6960, 7575, 375), QString(),
                         {{}, 0, colour::kRed});
    // Lets the client area hold the focus that activate gives it, since the screen has no field to
    // take it.
    client()->setFocusPolicy(Qt::StrongFocus);
    connect(this, &Form::closeBoxUsed, this, &TitleScreen::endRequested);
}

void TitleScreen::activate() {
    // The catalogue of the current folder, or the user's own (the installed
    // default copied there the first time).
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/norda/kenzai.zai");
    m_project.resetForTitleScreen(catalogueFolder(
        QDir::currentPath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        QFileInfo(installed).absoluteFilePath()));
    // Shows programDir as resetForTitleScreen left it, with the platform's separators.
    m_lblfail->setText(QDir::toNativeSeparators(m_data.programDir));
    client()->setFocus();
}

void TitleScreen::hajime() {
    // Loads into a copy, so on failure the project's catalogue stays as it was, whatever fields
    // the failed read had already filled.
    MaterialCatalogue catalogue = m_data.catalogue;
    if (!loadCatalogue(catalogue, m_data.programDir)) {
        m_prompts.message(this, QStringLiteral("キャンセル"), Prompts::kAppTitle);
        return;
    }
    m_project.setCatalogue(catalogue);
    emit mainSheetRequested();
}

bool TitleScreen::keyDown(QWidget*, int key) {
    // Only Enter and Down start; any other key goes back to the form.
    if (key != keys::kEnter && key != keys::kDown)
        return false;
    hajime();
    return true;
}

void TitleScreen::clicked(QWidget* control) {
    if (control == client())
        hajime();
}
