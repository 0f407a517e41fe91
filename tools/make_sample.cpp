// Rewrites the sample project: norda_make_sample <path of sample.nrd>
#include "sample_project.h"

#include "project/job_file.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    // Exits with 2 when the argument count is wrong, and with 1 when kakidasi reports anything but
    // FileStatus::Ok.
    if (argc != 2) {
        std::fprintf(stderr, "usage: norda_make_sample <path of sample.nrd>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (kakidasi(makeSampleProject(), path) != FileStatus::Ok) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
