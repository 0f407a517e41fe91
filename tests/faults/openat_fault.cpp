// Preloaded beside libfiu's POSIX wrappers in the fault-injection test: the
// wrappers cover open() but not openat(), with which the temporary file of a
// save is made. This adds the failure point "norda/io/openat"; its failinfo is
// the errno to fail with.
#include <cstddef>

#include <fiu.h>

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>

namespace {
using OpenAt = int (*)(int, const char*, int, ...);

int openWithFault(const char* symbol, int dirfd, const char* path, int flags, mode_t mode) {
    if (fiu_fail("norda/io/openat")) {
        errno = int(reinterpret_cast<std::intptr_t>(fiu_failinfo()));
        return -1;
    }
    static const auto real = reinterpret_cast<OpenAt>(dlsym(RTLD_NEXT, symbol));
    return real(dirfd, path, flags, mode);
}

mode_t modeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}
} // namespace

extern "C" int openat(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openWithFault("openat", dirfd, path, flags, mode);
}

extern "C" int openat64(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openWithFault("openat64", dirfd, path, flags, mode);
}
