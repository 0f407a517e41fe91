// Times the fit of a very long text (a pasted 100,000-character material
// name) into a label-sized box, and of a figure: the work a screen does when
// such a text is set. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/norda_fit_bench
#include "load_average.h"
#include "widgets/fit.h"
#include "widgets/fonts.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double medianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    fonts::setUp();
    const QFont base = fonts::font(fonts::kPGothic, 11.25);
    QString name;
    const QString piece = QStringLiteral("高性能長尺ビニル床シート（抗菌・防滑）");
    while (name.size() < 100000)
        name += piece;
    name.truncate(100000);
    struct Case {
        const char* what;
        QString text;
        double width;
    } cases[] = {{"100,000-character name, 145 px", name, 145},
                 {"100,000-character name, 2,000 px", name, 2000},
                 {"10,000-character name, 145 px", name.left(10000), 145},
                 {"figure -999,999.99, 44 px", QStringLiteral("-999,999.99"), 44}};
    for (const Case& c : cases) {
        std::vector<double> times;
        QElapsedTimer t;
        fit::Shown s;
        for (int i = 0; i < 41; ++i) {
            t.start();
            s = fit::shown(c.text, base, c.width);
            times.push_back(t.nsecsElapsed() / 1e6);
        }
        times.erase(times.begin()); // the first measure of a font loads it
        std::printf("%-36s median %.3f ms, worst %.3f ms (%s, %.2f pt, stretch %d)\n", c.what,
                    medianMs(times), *std::max_element(times.begin(), times.end()),
                    s.whole ? "whole" : "cut", s.font.pointSizeF(), s.font.stretch());
    }
    printLoadAverage();
    return 0;
}
