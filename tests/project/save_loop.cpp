// Helper of the crash-safety tests: saves two different large projects to one
// job file, one after the other, until it is killed; with --once, saves the
// large one once and exits 0 when it was saved.
#include "project/job_file.h"
#include "sample_project.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc == 3 && QByteArray(argv[1]) == "--once")
        return kakidasi(makeFullProject(), QString::fromLocal8Bit(argv[2])) == FileStatus::Ok ? 0
                                                                                              : 1;
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const JobContents a = makeFullProject();
    JobContents b = makeSampleProject();
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        if (kakidasi(a, path) != FileStatus::Ok || kakidasi(b, path) != FileStatus::Ok)
            return 1;
    }
}
