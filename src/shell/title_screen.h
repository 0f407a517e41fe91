#pragma once

#include "form.h"

class Navigator;

// frmMenu: resets the project on every activation; a click, Enter or Down loads
// the catalogue and goes on to the main sheet.
class TitleScreen : public Form {
    Q_OBJECT
public:
    explicit TitleScreen(Navigator& nav);
    void activate() override;
    void hajime();

protected:
    bool keyDown(QWidget* control, int key) override;
    void clicked(QWidget* control) override;

private:
    Navigator& m_nav;
    QLabel* m_lblfail;
};
