/*
 * Builds the main sheet's controls, menus and keyboard rules, and relays between them and the
 * project. Edits of the heading boxes go straight into the Project; room names go in only as
 * drafts until Enter or Down commits them through setRoomName, and Project::changed and
 * modifiedChanged bring the boxes and the title back into step. File commands return a
 * filecmd::Next that buildMenu turns into a redraw or a signal, and other screens are reached only
 * through the signals emitted here. Clicking a room number opens that room; its context menu, or
 * the menu key on a name box, asks for a copy or a move of the room.
 */
#include "main_sheet.h"

#include "about_box.h"
#include "file_commands.h"
#include "help_window.h"
#include "reports/export.h"
#include "reports/tally.h"
#include "widgets/entry_rules.h"
#include "widgets/fonts.h"
#include "widgets/full_width.h"
#include "widgets/keys.h"
#include "widgets/palette.h"
#include "widgets/prompts.h"
#include "widgets/zoom.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>

using namespace colour;

namespace {

// Shown in m_lblFnasi when a room or data entry is asked for before the project has a job file.
const QString kSaveFirst =
    QStringLiteral("ファイル（メニュー）で「名前を付けて保存」を行ってから進んで下さい。");

} // namespace

MainSheet::MainSheet(Project& project, Prompts& prompts)
    : Form(QStringLiteral("frmSitumei"), QStringLiteral("ノルダ室名入力シート（メインシート）"),
           8040, 7815, false),
      m_project(project), m_data(project.data()), m_prompts(prompts) {
    m_lblFil = addLabel(QStringLiteral("lblFil"), QRect(1680, 0, 6255, 255), QString(),
                        {fonts::kPMincho, 9.75, kDarkRed, {}, Qt::AlignCenter});
    addLabel(QStringLiteral("Label2"), QRect(120, 360, 1575, 255), QStringLiteral("工　事　名"),
             {fonts::kMincho, 14.25, kPurple, kGrey, Qt::AlignCenter});
    m_kouji = addLineEdit(QStringLiteral("txtKouji"), QRect(1680, 360, 6255, 375),
                          {fonts::kPGothic, 11.25, kNavy});
    addLabel(QStringLiteral("Label72"), QRect(120, 840, 1575, 255), QStringLiteral("積算年月日"),
             {fonts::kMincho, 14.25, kPurple, {}, Qt::AlignCenter});
    m_gappi = addLineEdit(QStringLiteral("txtGappi"), QRect(1680, 840, 2895, 375),
                          {fonts::kPGothic, 11.25, kNavy});
    addLabel(QStringLiteral("Label1"), QRect(240, 1320, 6015, 255),
             QStringLiteral("室名の頭に、「＊」印を付けて、集計・印刷の区分が出来ます。"),
             {fonts::kPGothic, 11.25, kDarkRed});
    // The three columns share these x positions: the number label, the name box and the heading
    // over the names.
    const int columnNumberX[] = {120, 2760, 5400};
    const int columnNameX[] = {480, 3120, 5760};
    const char* noLabels[] = {"Label51", "Label53", "Label55"};
    const char* nameLabels[] = {"Label52", "Label54", "Label56"};
    const int nameHeadX[] = {960, 3600, 6240};
    for (int c = 0; c < 3; ++c) {
        addLabel(QString::fromLatin1(noLabels[c]), QRect(columnNumberX[c], 1680, 255, 255),
                 QStringLiteral("NO"));
        addLabel(QString::fromLatin1(nameLabels[c]), QRect(nameHeadX[c], 1680, 1335, 255),
                 QStringLiteral("室　　　　名"), {{}, 0, {}, {}, Qt::AlignCenter});
    }
    for (int i = 0; i < layout::kRooms; ++i) {
        // Room index i goes to column i/20 and row i%20; for example, index 45 is column 2, row 5,
        // at y = 1920 + 240*5 = 3120, labelled fullWidthNumber(46).
        const int c = i / 20, k = i % 20; // three columns of 20 rooms
        const int y = 1920 + 240 * k;
        m_numbers[i] =
            addLabel(indexed(QStringLiteral("lblSituno"), i), QRect(columnNumberX[c], y, 255, 255),
                     fullWidthNumber(i + 1), {{}, 0, {}, {}, Qt::AlignRight | Qt::AlignVCenter});
        m_numbers[i]->setCursor(Qt::PointingHandCursor);
        watch(m_numbers[i]);
        // Right-clicking a number opens the room menu at the click point, mapped to screen
        // coordinates.
        m_numbers[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_numbers[i], &QWidget::customContextMenuRequested, this,
                [this, i](const QPoint& at) { showRoomMenu(i, m_numbers[i]->mapToGlobal(at)); });
        m_names[i] =
            addLineEdit(indexed(QStringLiteral("txtSitu"), i), QRect(columnNameX[c], y, 2175, 270),
                        {fonts::kPGothic, 11.25, kMagenta});
    }
    addLabel(QStringLiteral("Label59"), QRect(120, 6960, 5175, 255),
             QStringLiteral("室名を入力してから番号をクリックして下さい。"),
             {fonts::kPGothic, 11.25, kNavy});
    auto* entry = addButton(QStringLiteral("Command4"), QRect(120, 7320, 1215, 375),
                            QStringLiteral("データ入力"));
    connect(entry, &QPushButton::clicked, this, &MainSheet::startDataEntry);
    m_lblFnasi = addLabel(QStringLiteral("lblFnasi"), QRect(1440, 7320, 6615, 255), QString(),
                          {fonts::kPGothic, 11.25, kDarkRed});

    makeSavedTextField(m_kouji);
    makeSavedTextField(m_gappi);
    for (QLineEdit* name : m_names)
        makeSavedTextField(name);
    // The project name and date follow every edit of their boxes.
    connect(m_kouji, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_project.setKouji(t); });
    connect(m_gappi, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_project.setGappi(t); });
    // A room name counts once Enter takes it; until then the recovery copy
    // keeps it as typed.
    for (int i = 0; i < layout::kRooms; ++i)
        connect(m_names[i], &QLineEdit::textEdited, this,
                [this, i](const QString& t) { m_project.setNameDraft(i, t); });
    m_lblHozon = addLabel(QStringLiteral("lblHozon"), QRect(1440, 7560, 6615, 240), QString(),
                          {fonts::kPGothic, 9.75, kRed});
    // Stays hidden until setRecoveryTrouble is given a reason.
    m_lblHozon->hide();
    // The window title says when the project differs from its job file.
    connect(&m_project, &Project::modifiedChanged, this, &MainSheet::showModified);
    // Called once here so the title is right before the first change signal arrives.
    showModified();
    // Undo and redo change what the sheet shows while it is open.
    connect(&m_project, &Project::changed, this, [this](Project::Part part) {
        // New, Open and Save As refresh as their commands say; steps and
        // their undo show at once.
        if (isVisible() && (part == Project::Part::Heading || part == Project::Part::RoomNames ||
                            part == Project::Part::Room))
            refresh();
    });
    // buildMenu must come first: addDesktopMenus finds the File actions by object name to give
    // them shortcuts.
    buildMenu();
    addDesktopMenus();

    // One menu serves all rooms; m_menuRoom says which room it was opened for.
    m_roomMenu = new QMenu(this);
    m_roomMenu->setObjectName(QStringLiteral("mnuRoom"));
    for (const bool move : {false, true}) {
        QAction* a = m_roomMenu->addAction(move ? QStringLiteral("部屋を移動…")
                                                : QStringLiteral("部屋をコピー…"));
        a->setObjectName(move ? QStringLiteral("mnuMoveRoom") : QStringLiteral("mnuCopyRoom"));
        // m_menuRoom is read when the action fires, so the request names the room the menu was
        // last opened for.
        connect(a, &QAction::triggered, this, [this, move] {
            emit roomCopyRequested({m_menuRoom, move});
        });
    }
}

MainSheet::~MainSheet() = default;

void MainSheet::showRoomMenu(int room, const QPoint& globalPos) {
    m_menuRoom = room;
    // Only a room with a (stored) name is copied or moved.
    const bool named = !m_data.job.situmei[room].isEmpty();
    for (QAction* a : m_roomMenu->actions())
        a->setEnabled(named);
    m_roomMenu->popup(globalPos);
}

void MainSheet::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // action is taken as auto, so one helper connects member signals and slots as well as lambdas.
    auto item = [this](QMenu* menu, const char* name, const QString& caption, auto action) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    using filecmd::Next;
    // Wraps a filecmd function as a slot. Stay leaves the sheet as it is, Rebuild redraws it
    // through showScreen, and ShowTitle and EndProgram are passed on as signals to the sheet's
    // owner.
    auto command = [this](Next (*cmd)(Project&, Prompts&, QWidget*)) {
        return [this, cmd] {
            switch (cmd(m_project, m_prompts, this)) {
            case Next::Stay:
                break;
            case Next::Rebuild:
                showScreen();
                break;
            case Next::ShowTitle:
                emit titleRequested();
                break;
            case Next::EndProgram:
                emit endRequested();
                break;
            }
        };
    };
    item(file, "mnuNew", QStringLiteral("新規作成(&N)"), command(&filecmd::newProject));
    item(file, "mnuOpen", QStringLiteral("開く(&O)"), command(&filecmd::open));
    item(file, "mnuClose", QStringLiteral("閉じる(&C)"), command(&filecmd::close));
    file->addSeparator();
    item(file, "mnuUpdate", QStringLiteral("上書き保存(&S)"), command(&filecmd::overwriteSave));
    item(file, "mnuSave", QStringLiteral("名前を付けて保存(&A)"), command(&filecmd::saveAs));
    file->addSeparator();
    QMenu* print = file->addMenu(QStringLiteral("集計・印刷(&P)"));
    print->menuAction()->setObjectName(QStringLiteral("mnuPrint"));
    // An action connected straight to a signal re-emits that signal when triggered.
    item(print, "mnuDeta", QStringLiteral("データ表(&D)"), &MainSheet::dataSheetDialogRequested);
    item(print, "mnuZentai", QStringLiteral("集計表全体(&Z)"),
         [this] { runTally(TallyMode::All); });
    item(print, "mnuBubun1", QStringLiteral("集計表（＊）部分(&B)"),
         [this] { runTally(TallyMode::Marked); });
    item(print, "mnuBubun2", QStringLiteral("集計表（＊）以外(&I)"),
         [this] { runTally(TallyMode::Unmarked); });
    print->addSeparator();
    item(print, "mnuPrinter", QStringLiteral("プリンタの設定…(&S)"),
         [this] { m_prompts.choosePrinter(this); });
    print->addSeparator();
    item(print, "mnuExcel", QStringLiteral("Excelに書き出し…(&E)"), &MainSheet::exportWorkbook);
    // 図面… sits in the File menu after the print submenu, not inside it.
    item(file, "mnuZumen", QStringLiteral("図面…"), &MainSheet::drawingRequested);
    file->addSeparator();
    item(file, "menuKyu", QStringLiteral("旧データの読込"), command(&filecmd::importOld));
    file->addSeparator();
    item(file, "mnuEnd", QStringLiteral("終了(&X)"), command(&filecmd::end));

    // 編集: the steps of the project undone and done again.
    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // The undo and redo actions are asked for only after the project's undo stack has been handed
    // to the form.
    setUndoStack(&m_project.undoStack());
    undoAction()->setObjectName(QStringLiteral("mnuUndo"));
    redoAction()->setObjectName(QStringLiteral("mnuRedo"));
    edit->addAction(undoAction());
    edit->addAction(redoAction());

    // 見積: the unit prices and the priced bill, beside the described menus.
    QMenu* estimate = menuBar()->addMenu(QStringLiteral("見積(&M)"));
    estimate->setObjectName(QStringLiteral("mnuMitsumori"));
    item(estimate, "mnuTanka", QStringLiteral("単価の設定…"), &MainSheet::priceScreenRequested);
    estimate->addSeparator();
    item(estimate, "mnuMitsumoriPrint", QStringLiteral("見積内訳書の印刷"),
         &MainSheet::estimatePrintRequested);
    item(estimate, "mnuMitsumoriPreview", QStringLiteral("見積内訳書のプレビュー"),
         &MainSheet::estimatePreviewRequested);
    item(estimate, "mnuMitsumoriExcel", QStringLiteral("見積内訳書をExcelに書き出し…"),
         &MainSheet::estimateWorkbookRequested);
}

// What a desktop program offers beside the described File menu: its
// shortcuts, and the menus 表示 (the zoom of every form) and ヘルプ.
void MainSheet::addDesktopMenus() {
    // Shortcuts are matched by object name, so an action renamed in buildMenu quietly loses its
    // key: findChild returns null and the entry is skipped.
    const std::pair<const char*, QKeySequence> shortcuts[] = {
        {"mnuNew", QKeySequence::New},
        {"mnuOpen", QKeySequence::Open},
        {"mnuUpdate", QKeySequence::Save},
        {"mnuSave", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"mnuDeta", QKeySequence::Print},
        {"mnuEnd", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
    for (const auto& [name, keys] : shortcuts)
        if (auto* a = findChild<QAction*>(QString::fromLatin1(name)))
            a->setShortcut(keys);

    QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    view->setObjectName(QStringLiteral("mnuView"));
    // 拡大 not past the size at which the forms still fit the screen, 縮小 not
    // below the described size.
    auto refresh = [view] {
        // Zoom in stays enabled while the percent is below both the last step and the largest size
        // that fits the screen; zoom out stays enabled while it is above the first step.
        const int p = zoom::percent();
        view->findChild<QAction*>(QStringLiteral("mnuZoomIn"))
            ->setEnabled(
                p < std::min(zoom::kSteps.last(), zoom::largestFitting(zoom::availableScreen())));
        view->findChild<QAction*>(QStringLiteral("mnuZoomOut"))
            ->setEnabled(p > zoom::kSteps.first());
    };
    auto zoomItem = [this, view, refresh](const char* name, const QString& caption,
                                          const QList<QKeySequence>& keys, auto percent) {
        QAction* a = view->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(keys);
        // Each item works out the new percent from the current one, then re-checks the enabled
        // states, because the shortcuts work while the menu is closed.
        connect(a, &QAction::triggered, this, [percent, refresh] {
            zoom::set(percent(zoom::percent()));
            refresh();
        });
    };
    // Ctrl++ also as Ctrl+= and Ctrl+; (the keys that carry + unshifted).
    zoomItem("mnuZoomIn", QStringLiteral("拡大(&I)"),
             {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal),
              QKeySequence(Qt::CTRL | Qt::Key_Semicolon)},
             [](int p) {
                 // The next larger step, capped at the size that fits. The max with p keeps it
                 // from ever shrinking: at p = 150 with larger 175 and fitting 125, the result is
                 // min(175, max(150, 125)) = 150, so nothing changes.
                 return std::min(zoom::larger(p),
                                 std::max(p, zoom::largestFitting(zoom::availableScreen())));
             });
    zoomItem("mnuZoomOut", QStringLiteral("縮小(&O)"), {QKeySequence::ZoomOut},
             [](int p) { return zoom::smaller(p); });
    zoomItem("mnuZoomReset", QStringLiteral("標準の大きさ"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
             [](int) { return 100; });
    // Checked once now and again each time the menu opens, because the screen or the zoom may have
    // changed in between.
    refresh();
    connect(view, &QMenu::aboutToShow, this, refresh);

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* guide = help->addAction(QStringLiteral("使い方(&H)"));
    guide->setObjectName(QStringLiteral("mnuGuide"));
    guide->setShortcut(QKeySequence::HelpContents);
    connect(guide, &QAction::triggered, this, [this] {
        // The help window is made on first use and kept; each later choice shows the same window
        // again and reloads the guide.
        if (!m_help)
            m_help = std::make_unique<HelpWindow>();
        m_help->showGuide();
    });
    QAction* about = help->addAction(QStringLiteral("バージョン情報(&A)"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, [this] {
        // The box deletes itself when closed, so each choice makes a new one.
        auto* box = new AboutBox(this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}

void MainSheet::exportWorkbook() {
    const QFileInfo job(m_data.file.jobFilePath);
    // Proposes a name beside the job file: for C:\jobs\A.nrd it is C:\jobs\A_集計.xlsx. With no job
    // file it is ノルダ_集計.xlsx in the user's documents folder.
    const QString proposed =
        m_data.file.hasJobFile
            ? job.dir().filePath(job.completeBaseName() + QStringLiteral("_集計.xlsx"))
            : QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                  .filePath(QStringLiteral("ノルダ_集計.xlsx"));
    const QString path = m_prompts.exportFileName(this, proposed);
    // An empty path means the dialog was cancelled; nothing is written or reported.
    if (path.isEmpty())
        return;
    const QString where = QDir::toNativeSeparators(path);
    // Any status other than Ok gets the failure message; both messages show the path with native
    // separators.
    if (exporting::writeWorkbook(m_data.job, path) != FileStatus::Ok)
        m_prompts.message(this, QStringLiteral("書き出しできませんでした。\n") + where,
                          Prompts::kAppTitle);
    else
        m_prompts.message(this, QStringLiteral("Excelファイルに書き出しました。\n") + where,
                          Prompts::kAppTitle);
}

void MainSheet::runTally(TallyMode mode) {
    // The project runs the tally first, so the tally screen opens on its result.
    m_project.runTally(mode);
    emit tallyScreenRequested();
}

void MainSheet::showModified() {
    const QString caption = QStringLiteral("ノルダ室名入力シート（メインシート）");
    setWindowTitle(m_project.isModified() ? caption + QStringLiteral(" *") : caption);
}

void MainSheet::setRecoveryTrouble(const QString& reason) {
    // An empty reason both clears the text and hides the line.
    m_lblHozon->setText(reason.isEmpty()
                            ? QString()
                            : QStringLiteral("作業中のデータを一時保存できません：") + reason);
    m_lblHozon->setVisible(!reason.isEmpty());
}

void MainSheet::activate() {
    const ProjectData& p = m_data;
    // A project with no job file yet starts at the project name box.
    if (!p.file.hasJobFile)
        focusField(m_kouji);
    // Clears the reason left by an earlier refused room.
    m_lblFnasi->clear();
    refresh();
}

namespace {
void setText(QLineEdit* e, const QString& t) {
    if (e->text() != t) // the same text keeps the cursor and the box's own undo
        e->setText(t);
}
} // namespace

void MainSheet::refresh() {
    const ProjectData& p = m_data;
    setText(m_kouji, p.job.kouji.toText());
    setText(m_gappi, p.job.gappi);
    m_lblFil->setText(QDir::toNativeSeparators(p.file.jobFilePath));
    for (int i = 0; i < layout::kRooms; ++i) {
        // A name being typed stays as typed until Enter takes it.
        if (m_names[i]->hasFocus() && m_names[i]->isModified())
            continue;
        setText(m_names[i], p.job.situmei[i]);
        // Names loaded from the project are marked unmodified, so the check above holds back only
        // text typed since the last refresh or commit.
        m_names[i]->setModified(false);
    }
}

bool MainSheet::gateOnJobFile() {
    // Every path into a room passes through here; without a job file it shows kSaveFirst and
    // refuses.
    if (m_data.file.hasJobFile)
        return true;
    m_lblFnasi->setText(kSaveFirst);
    return false;
}

void MainSheet::openRoom(int index) {
    if (!gateOnJobFile())
        return;
    // Checks the stored name, not the box's text, so a name typed but not committed with Enter
    // still gets 室名が記入されていません.
    if (m_data.job.situmei[index].isEmpty()) {
        m_lblFnasi->setText(QStringLiteral("室名が記入されていません。"));
        return;
    }
    // The room is selected before the signal, whose receiver works on the current room.
    m_project.selectRoom(index);
    emit roomSheetRequested();
}

void MainSheet::startDataEntry() {
    // No room is selected here, so the room sheet opens on whatever room is already current.
    if (gateOnJobFile())
        emit roomSheetRequested();
}

bool MainSheet::eventFilter(QObject* watched, QEvent* event) {
    // Only the name boxes are handled here; events for any other watched object go on to Form.
    const auto it = std::find(m_names.begin(), m_names.end(), watched);
    if (it != m_names.end()) {
        // A context-menu event from the keyboard, or a key press of Shift+F10 (a keypad flag
        // ignored), counts. For a key press the second test replaces the first, which is false for
        // that event type anyway.
        bool fromKeyboard =
            event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            fromKeyboard = k->key() == Qt::Key_F10 &&
                           (k->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
        }
        if (fromKeyboard) {
            // The event is swallowed even while the menu is already showing, so the box's own
            // editing menu never opens from the keyboard.
            if (!m_roomMenu->isVisible()) // the key press after the request: one menu
                showRoomMenu(int(it - m_names.begin()),
                             (*it)->mapToGlobal(QPoint(0, (*it)->height())));
            event->accept();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

bool MainSheet::keyDown(QWidget* control, int key) {
    if (key == keys::kMenu) { // the context-menu key on a room name: the room menu
        const auto it = std::find(m_names.begin(), m_names.end(), control);
        // The menu key anywhere other than a name box is left unhandled.
        if (it == m_names.end())
            return false;
        if (!m_roomMenu->isVisible())
            showRoomMenu(int(it - m_names.begin()),
                         control->mapToGlobal(QPoint(0, control->height())));
        return true;
    }
    // Enter and Down move forward; Escape and Up move back.
    const bool forward = key == keys::kEnter || key == keys::kDown;
    const bool back = key == keys::kEscape || key == keys::kUp;
    // In the project name box, Escape and Enter both go to the date; the arrow keys are left to
    // the box.
    if (control == m_kouji) {
        if (key == keys::kEscape || key == keys::kEnter) {
            focusField(m_gappi);
            return true;
        }
        return false;
    }
    // In the date box, Escape goes back to the project name and Enter goes on to the first room;
    // other keys are left to the box.
    if (control == m_gappi) {
        if (key == keys::kEscape)
            focusField(m_kouji);
        else if (key == keys::kEnter)
            focusField(m_names[0]);
        else
            return false;
        return true;
    }
    const auto it = std::find(m_names.begin(), m_names.end(), control);
    if (it == m_names.end() || !(forward || back))
        return false;
    const int i = int(it - m_names.begin());
    if (forward) {
        // Moving forward commits the typed name and clears the modified flag, so refresh may
        // overwrite the box again; in the last box (index kRooms - 1) the focus stays where it is
        // after the commit.
        m_project.setRoomName(i, m_names[i]->text());
        m_names[i]->setModified(false);
        focusField(m_names[std::min(i + 1, layout::kRooms - 1)]);
    } else if (i > 0) {
        focusField(m_names[i - 1]);
    } else if (key == keys::kEscape) {
        focusField(m_gappi);
    }
    return true;
}

void MainSheet::clicked(QWidget* control) {
    // Clicks on watched controls other than the room numbers are ignored.
    const auto it = std::find(m_numbers.begin(), m_numbers.end(), control);
    if (it != m_numbers.end())
        openRoom(int(it - m_numbers.begin()));
}
