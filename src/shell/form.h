#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

// Key codes as the screens speak of them.
namespace keys {
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kUp = 38;
inline constexpr int kDown = 40;
inline constexpr int kF1 = 112; // F1..F6 are 112..117
int code(int qtKey);            // 0 for keys without a code here
} // namespace keys

// The colours the screens use.
namespace colour {
inline const QColor kWhite(0xFF, 0xFF, 0xFF);
inline const QColor kGrey(0xC0, 0xC0, 0xC0);
inline const QColor kLightGrey(0xE0, 0xE0, 0xE0);
inline const QColor kLightYellow(0xFF, 0xFF, 0xC0);
inline const QColor kLightOrange(0xFF, 0xE0, 0xC0);
inline const QColor kRed(0xFF, 0x00, 0x00);
inline const QColor kDarkRed(0x80, 0x00, 0x00);
inline const QColor kBlue(0x00, 0x00, 0xFF);
inline const QColor kNavy(0x00, 0x00, 0x80);
inline const QColor kPurple(0x80, 0x00, 0x80);
inline const QColor kMagenta(0xFF, 0x00, 0xFF);
} // namespace colour

// Room and slot numbers as the screens show them: "１" .. "６０".
QString fullWidthNumber(int n);

// How a control looks: font, colours, alignment. Empty members keep the default.
struct Look {
    QString family{};
    double points = 0;
    QColor text{};
    QColor background{};
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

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
    void watch(QWidget* control);

private:
    void applyLook(QWidget* w, const QRect& twipsRect, const Look& look);
    QWidget* m_client;
    QMenuBar* m_menuBar = nullptr;
    bool m_closeBox;
};
