#pragma once

#include <cstdio>

// The machine's load average (1, 5 and 15 minutes) beside the figures: this
// machine is shared, and a figure taken under load says less.
inline void printLoadAverage() {
    double load[3] = {-1, -1, -1};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = -1;
        std::fclose(f);
    }
    std::printf("load average while measuring: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}
