#pragma once

#include "shell/form.h"

#include <array>

class Navigator;

// frmGoukei: the tally of one category at a time, two columns of 15 rows.
class TallyScreen : public Form {
    Q_OBJECT
public:
    explicit TallyScreen(Navigator& nav);
    void activate() override; // starts again at 床
    void zaiprint();
    void step(int by); // ＵＰ +1, ＤＯＷＮ -1, round the six categories

private:
    Navigator& m_nav;
    QLabel* m_heading;
    QLabel* m_setum;
    std::array<QLineEdit*, 60> m_grid{};
    std::array<int, 6> m_counts{};
    int m_shownCategory = 1; // 1..6
};
