#include "app/program.h"

int main(int argc, char* argv[]) {
    // --version and --help answer before any window system is asked for.
    if (const std::optional<int> done = Program::answerWithoutWindow(argc, argv))
        return *done;
    Program program(argc, argv);
    return program.run();
}
