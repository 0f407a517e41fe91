#pragma once

#include "look.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class QCheckBox;
class QUndoStack;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

// A screen: a fixed top-level window whose controls stand at twips positions
// and are named like "txtSitu(3)". Key presses and clicks of the controls it
// watches arrive in keyDown() and clicked().
class Form : public QWidget {
    Q_OBJECT
public:
    Form(const QString& name, const QString& caption, int widthTwips, int heightTwips,
         bool closeBox, const QColor& background = QColor());

    static QString indexed(const QString& base, int index);

    QLabel* addLabel(const QString& name, const QRect& twipsRect, const QString& text,
                     const Look& look = {});
    QLineEdit* addLineEdit(const QString& name, const QRect& twipsRect, const Look& look = {});
    QPushButton* addButton(const QString& name, const QRect& twipsRect, const QString& caption,
                           const Look& look = {});
    QCheckBox* addCheckBox(const QString& name, const QRect& twipsRect, const QString& caption,
                           const Look& look = {});
    // The menu bar above the controls, made on first use.
    QMenuBar* menuBar();
    // The surface the controls stand on.
    QWidget* client() const { return m_client; }
    // A control made by the screen itself, placed at twips: it follows the zoom.
    void place(QWidget* control, const QRect& twipsRect);
    // Sizes the window, its controls and their fonts for the current zoom
    // (twips::scale()); showScreen() does it when the zoom changed meanwhile.
    void applyScale();
    double builtScale() const { return m_scale; }

    // Moves the focus to a control; an entry box's text is selected, so that
    // typing replaces the value.
    static void focusField(QWidget* control);

    // Ctrl+Z (元に戻す) and Ctrl+Y or Ctrl+Shift+Z (やり直し) on this screen
    // undo and redo the steps of `stack`; in an entry box that has typing of
    // its own to undo, the box's own undo comes first.
    void setUndoStack(QUndoStack* stack);
    QAction* undoAction() const { return m_undoAction; }
    QAction* redoAction() const { return m_redoAction; }

    // Shows the window centred on the screen and runs activate().
    void showScreen();
    // Runs each time the screen becomes the active one.
    virtual void activate() {}

signals:
    // The user closed the window with its close box.
    void closeBoxUsed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A key (by its code) in a watched control; true when handled.
    virtual bool keyDown(QWidget* control, int key) {
        Q_UNUSED(control);
        Q_UNUSED(key);
        return false;
    }
    // A click on a watched control, or on the client surface itself.
    virtual void clicked(QWidget* control) { Q_UNUSED(control); }
    // A double click on a watched control; true when handled.
    virtual bool doubleClicked(QWidget* control) {
        Q_UNUSED(control);
        return false;
    }
    void watch(QWidget* control);

private:
    void applyLook(QWidget* w, const QRect& twipsRect, const Look& look);
    void fitFixedCaption(QWidget* w);
    // Every control at its described place and look, for a change of zoom.
    struct Placed {
        QWidget* control;
        QRect twips;
        Look look;
        QString caption; // a label's fixed caption, fitted to its box
    };
    QList<Placed> m_placed;
    QSize m_twipsSize;
    double m_scale;            // the zoom the controls are sized for
    double m_clientPoints = 0; // the surface's own font size at the described size
    QWidget* m_client;
    QMenuBar* m_menuBar = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    bool m_closeBox;
};
