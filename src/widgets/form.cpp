/*
 * Places controls on a fixed-size client surface at positions given in twips, and records each
 * placement with its look and any fixed caption so that `applyScale` can redo geometry, fonts and
 * caption fits when `twips::scale()` changes. `showScreen` applies the scale, sizes the window to
 * the surface and centres it before showing it. One event filter, installed on the surface and on
 * each watched control, passes key presses to `keyDown`, clicks Enter on a focused button, and
 * reports left double clicks and left releases. `setUndoStack` ties undo and redo actions to a
 * `QUndoStack`, while an entry box keeps the keys for its own typing.
 */
#include "form.h"

#include "fit.h"
#include "fonts.h"
#include "keys.h"
#include "twips.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cmath>

// `m_scale` is the scale the twip sizes were first converted at; `applyScale` compares against it.
// With `CustomizeWindowHint` only the hints added here appear, so the close button shows only when
// `closeBox` is set.
Form::Form(const QString& name, const QString& caption, int widthTwips, int heightTwips,
           bool closeBox, const QColor& background)
    : QWidget(nullptr), m_twipsSize(widthTwips, heightTwips), m_scale(twips::scale()),
      m_client(new QWidget(this)), m_closeBox(closeBox) {
    setObjectName(name);
    setWindowTitle(caption);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    m_client->setObjectName(name + QStringLiteral("_client"));
    // The surface has a fixed size, and the layout's `SetFixedSize` makes the window follow it,
    // plus the menu bar once one is added.
    m_client->setFixedSize(twips::size(widthTwips, heightTwips));
    if (background.isValid()) {
        QPalette pal = m_client->palette();
        pal.setColor(QPalette::Window, background);
        m_client->setPalette(pal);
        m_client->setAutoFillBackground(true);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_client);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The surface is filtered too, so a click on its empty part reaches `clicked`.
    m_client->installEventFilter(this);
}

// For example, base "txtRoom" and index 3 give "txtRoom(3)".
QString Form::indexed(const QString& base, int index) {
    return base + u'(' + QString::number(index) + u')';
}

void Form::applyLook(QWidget* w, const QRect& r, const Look& look) {
    // The placement is recorded before anything else, so `applyScale` can repeat it; `addLabel`
    // then fills in this entry's caption through `m_placed.last()`.
    m_placed.append({w, r, look, {}});
    w->setGeometry(twips::rect(r.x(), r.y(), r.width(), r.height()));
    if (!look.family.isEmpty())
        w->setFont(fonts::font(look.family, twips::points(look.points)));
    QPalette pal = w->palette();
    // The colour goes to all three text roles, because labels, entry boxes and buttons each draw
    // with a different one.
    if (look.text.isValid()) {
        pal.setColor(QPalette::WindowText, look.text);
        pal.setColor(QPalette::Text, look.text);
        pal.setColor(QPalette::ButtonText, look.text);
    }
    if (look.background.isValid()) {
        pal.setColor(QPalette::Window, look.background);
        pal.setColor(QPalette::Base, look.background);
        // Without filling its background, a widget does not paint the Window colour set here.
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

QLabel* Form::addLabel(const QString& name, const QRect& r, const QString& text, const Look& look) {
    auto* label = new FitLabel(text, m_client);
    label->setObjectName(name);
    label->setAlignment(look.align);
    applyLook(label, r, look);
    label->setWordWrap(look.wrap);
    // Only non-empty text that does not wrap counts as a fixed caption. It is remembered so that a
    // later rescale refits it only while the label still shows it.
    if (!text.isEmpty() && !look.wrap) { // a fixed caption: smaller, never cut
        m_placed.last().caption = text;
        fitFixedCaption(label);
    }
    return label;
}

QLineEdit* Form::addLineEdit(const QString& name, const QRect& r, const Look& look) {
    auto* edit = new FitLineEdit(m_client);
    edit->setObjectName(name);
    edit->setAlignment(look.align);
    edit->setTextMargins(0, 0, 0, 0);
    applyLook(edit, r, look);
    // The base font is taken after the look is applied, so `FitLineEdit` shrinks figures starting
    // from the look's size.
    edit->setBaseFont(edit->font());
    watch(edit);
    return edit;
}

QPushButton* Form::addButton(const QString& name, const QRect& r, const QString& caption,
                             const Look& look) {
    auto* button = new QPushButton(caption, m_client);
    button->setObjectName(name);
    // Enter on a focused button is handled in `eventFilter`, not by the button's auto-default.
    button->setAutoDefault(false);
    applyLook(button, r, look);
    fitFixedCaption(button);
    watch(button); // Enter on a focused button clicks it
    return button;
}

QCheckBox* Form::addCheckBox(const QString& name, const QRect& r, const QString& caption,
                             const Look& look) {
    auto* box = new QCheckBox(caption, m_client);
    box->setObjectName(name);
    applyLook(box, r, look);
    fitFixedCaption(box);
    return box;
}

// A fixed caption (a button's, a check box's, a label's own text) drawn
// smaller where its box is too narrow for it.
void Form::fitFixedCaption(QWidget* w) {
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        // '&' only marks the mnemonic and is not drawn, so it is left out of the measured text;
        // the style's button margin comes off the width.
        fit::fitCaption(button, button->text().remove(u'&'),
                        button->width() -
                            button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button));
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton option;
        option.initFrom(box);
        // The check box's text gets the width left after the indicator and the spacing beside it.
        fit::fitCaption(
            box, box->text(),
            box->width() - box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box) -
                box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        fit::fitCaption(label, label->text(), label->width());
    }
}

void Form::place(QWidget* control, const QRect& r) {
    // A control placed without a look gets an empty look, so `applyScale` resets its font to a
    // default `QFont` if it is a label, entry box, button or check box.
    m_placed.append({control, r, {}, {}});
    control->setGeometry(twips::rect(r.x(), r.y(), r.width(), r.height()));
}

void Form::applyScale() {
    // For example, a scale going from 1.0 to 1.25 gives a ratio of 1.25: a fixed 200-pixel table
    // column becomes 250 and a 400×300 preview page becomes 500×375.
    const double ratio = twips::scale() / m_scale;
    if (ratio == 1.0)
        return;
    // The surface's own font (a screen may set one for all its controls).
    if (m_client->testAttribute(Qt::WA_SetFont)) {
        // The surface's point size is turned into its unscaled size once, on the first rescale;
        // later rescales start from that value, not from the last result.
        if (m_clientPoints == 0)
            m_clientPoints = m_client->font().pointSizeF() / m_scale;
        QFont f = m_client->font();
        f.setPointSizeF(twips::points(m_clientPoints));
        m_client->setFont(f);
    }
    m_client->setFixedSize(twips::size(m_twipsSize.width(), m_twipsSize.height()));
    for (const Placed& p : std::as_const(m_placed)) {
        QWidget* w = p.control;
        w->setGeometry(twips::rect(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height()));
        if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w)) {
            // The look's font at the new size, or the inherited one.
            w->setFont(p.look.family.isEmpty()
                           ? QFont()
                           : fonts::font(p.look.family, twips::points(p.look.points)));
        }
        // `setBaseFont` makes the box refit at the new size. Labels are refit only while their
        // text is still the remembered caption, because a screen may have put other text in them.
        if (auto* edit = qobject_cast<FitLineEdit*>(w))
            edit->setBaseFont(edit->font());
        else if (qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w))
            fitFixedCaption(w);
        else if (auto* label = qobject_cast<QLabel*>(w);
                 label && !p.caption.isEmpty() && label->text() == p.caption)
            fitFixedCaption(w);
        // A drawing in a scroll area (the preview's page) grows with the rest.
        if (auto* area = qobject_cast<QScrollArea*>(w);
            area && area->widget() && !area->widgetResizable()) {
            QWidget* page = area->widget();
            page->setFixedSize(int(std::lround(page->width() * ratio)),
                               int(std::lround(page->height() * ratio)));
        }
        // A table's columns of fixed width grow with the rest.
        if (auto* table = qobject_cast<QTableView*>(w)) {
            QHeaderView* header = table->horizontalHeader();
            for (int c = 0; c < header->count(); ++c)
                if (header->sectionResizeMode(c) != QHeaderView::Stretch)
                    header->resizeSection(c, int(std::lround(header->sectionSize(c) * ratio)));
        }
    }
    // Updated last, so the next call's ratio is relative to this scale.
    m_scale = twips::scale();
}

QMenuBar* Form::menuBar() {
    // Created on first use and inserted above the surface. It is not native, so it stays inside
    // the window.
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setNativeMenuBar(false);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_menuBar);
    }
    return m_menuBar;
}

void Form::watch(QWidget* control) { control->installEventFilter(this); }

void Form::setUndoStack(QUndoStack* stack) {
    m_undoAction = new QAction(this);
    m_undoAction->setObjectName(QStringLiteral("actUndo"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_redoAction = new QAction(this);
    m_redoAction->setObjectName(QStringLiteral("actRedo"));
    // Redo answers both Ctrl+Y and Ctrl+Shift+Z; `eventFilter` accepts the same pair.
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Added to the form, the shortcuts fire while the form's window is active.
    addAction(m_undoAction);
    addAction(m_redoAction);
    // Only the screen in use takes the keys: a screen opened over another
    // leaves the one beneath disabled.
    connect(m_undoAction, &QAction::triggered, stack, [this, stack] {
        if (isEnabled() && stack->canUndo())
            stack->undo();
    });
    connect(m_redoAction, &QAction::triggered, stack, [this, stack] {
        if (isEnabled() && stack->canRedo())
            stack->redo();
    });
    // Each label gets the stack's current command text after an ideographic space, or stays bare
    // when there is none; each action is enabled only while the stack can take that step.
    auto show = [this, stack] {
        const QString undo = stack->undoText(), redo = stack->redoText();
        m_undoAction->setText(QStringLiteral("元に戻す(&U)") +
                              (undo.isEmpty() ? QString() : QStringLiteral("　") + undo));
        m_redoAction->setText(QStringLiteral("やり直し(&R)") +
                              (redo.isEmpty() ? QString() : QStringLiteral("　") + redo));
        m_undoAction->setEnabled(stack->canUndo());
        m_redoAction->setEnabled(stack->canRedo());
    };
    // Both signals are used, so the labels and enabled states follow every change of index or
    // clean state.
    connect(stack, &QUndoStack::indexChanged, this, show);
    connect(stack, &QUndoStack::cleanChanged, this, show);
    show();
}

void Form::focusField(QWidget* control) {
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

void Form::showScreen() {
    // Rescaling comes first, so `adjustSize` sees the new fixed sizes. Without a primary screen,
    // the window is shown where it is.
    applyScale();
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    activateWindow();
    activate();
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Ignoring the override and returning true keeps the entry box from claiming the key, so the
    // form's undo or redo shortcut fires. A box that can undo or redo itself is not touched here
    // and keeps the key.
    if (event->type() == QEvent::ShortcutOverride && m_undoAction) {
        // An entry box keeps Ctrl+Z and Ctrl+Y while it has typing of its own
        // to undo or redo; otherwise the keys reach the screen's undo.
        auto* key = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<QLineEdit*>(widget);
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo) ||
                          key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
        if (edit && ((undo && !edit->isUndoAvailable()) || (redo && !edit->isRedoAvailable()))) {
            event->ignore();
            return true;
        }
    }
    if (widget && event->type() == QEvent::KeyPress) {
        // A key that `keys::code` maps to 0 skips `keyDown`. When `keyDown` returns true, the key
        // is used up.
        const int key = keys::code(static_cast<QKeyEvent*>(event)->key());
        if (key != 0 && keyDown(widget, key))
            return true;
        if (key == keys::kEnter) {
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                button->click();
                return true;
            }
        }
    } else if (widget && event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && doubleClicked(widget))
            return true;
    } else if (widget && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        // A click a child passed on (a label) is not a click on the surface.
        const bool onSurface = widget != m_client || m_client->childAt(at) == nullptr;
        // A release outside the widget, after the mouse was dragged off, is not a click.
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(at) && onSurface)
            clicked(widget);
    }
    return QWidget::eventFilter(watched, event);
}

// The program only hides screens, so a close comes from the user: screens
// with a close box say so and the navigator decides, the others stay.
void Form::closeEvent(QCloseEvent* event) {
    // The close is always refused; with a close box, the signal lets something else decide what to
    // do.
    event->ignore();
    if (m_closeBox)
        emit closeBoxUsed();
}
