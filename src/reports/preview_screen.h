#pragma once

#include "shell/form.h"

class Navigator;

// frmSagyou: the data sheet of the open room drawn on the screen, reduced to
// fit above its two buttons.
class PreviewScreen : public Form {
    Q_OBJECT
public:
    explicit PreviewScreen(Navigator& nav);
    void activate() override;

private:
    Navigator& m_nav;
    QWidget* m_canvas;
};
