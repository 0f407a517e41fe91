#pragma once

#include "form.h"

#include <functional>

// Stands in for a screen that is not built yet: says so and hands back.
class PendingScreen : public Form {
    Q_OBJECT
public:
    PendingScreen();
    void setUp(const QString& what, std::function<void()> back);

private:
    QLabel* m_text;
    std::function<void()> m_back;
};
