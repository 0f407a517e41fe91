// Preloaded ahead of libfiu's POSIX wrappers in the fault-injection test: the
// wrappers cover open() but not openat(), with which the temporary file of a
// save is made. This adds the failure point "norda/io/openat"; its failinfo is
// the errno to fail with.
//
// And faults of one folder only, the folder named by NORDA_FAULT_FOLDER (the
// job file's), so that the rest of the program (the recovery folder) works:
//  - "norda/io/create": no new file can be made there (as in a folder the
//    user may not write), the errno is the failinfo;
//  - "norda/io/folder/write": writes to its files fail; with ENOSPC as a full
//    disk does: what fits in the blocks the file already has is written (a
//    short write), nothing beyond;
//  - "norda/io/folder/sync": syncs of its files fail.
#include <cstddef>

#include <fiu.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
using OpenAt = int (*)(int, const char*, int, ...);
using Open = int (*)(const char*, int, ...);

int failinfoErrno() { return int(reinterpret_cast<std::intptr_t>(fiu_failinfo())); }

// Whether path lies directly in the faulty folder (for O_TMPFILE: is it).
bool inFaultyFolder(const char* path, bool isFolder) {
    const char* folder = std::getenv("NORDA_FAULT_FOLDER");
    if (!folder || !*folder || !path)
        return false;
    std::string p(path);
    if (!isFolder) {
        const auto slash = p.rfind('/');
        p = slash == std::string::npos ? std::string(".") : p.substr(0, slash);
    }
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p == folder;
}

bool fdInFaultyFolder(int fd) {
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    return inFaultyFolder(target, false);
}

bool createRefused(const char* path, int flags) {
    const bool tmpfile = (flags & O_TMPFILE) == O_TMPFILE;
    const bool creates = tmpfile || ((flags & O_CREAT) && (flags & O_EXCL));
    return creates && fiu_fail("norda/io/create") && inFaultyFolder(path, tmpfile);
}

int openWithFault(const char* symbol, int dirfd, const char* path, int flags, mode_t mode) {
    if (fiu_fail("norda/io/openat")) {
        errno = failinfoErrno();
        return -1;
    }
    if (createRefused(path, flags)) {
        errno = failinfoErrno();
        return -1;
    }
    static const auto real = reinterpret_cast<OpenAt>(dlsym(RTLD_NEXT, symbol));
    return real(dirfd, path, flags, mode);
}

int plainOpen(const char* symbol, const char* path, int flags, mode_t mode) {
    if (createRefused(path, flags)) {
        errno = failinfoErrno();
        return -1;
    }
    const auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, symbol));
    return real(path, flags, mode);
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

extern "C" int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return plainOpen("open", path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return plainOpen("open64", path, flags, mode);
}

extern "C" ssize_t write(int fd, const void* buf, size_t count) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const auto real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    if (count > 0 && fiu_fail("norda/io/folder/write") && fdInFaultyFolder(fd)) {
        const int error = failinfoErrno();
        if (error == ENOSPC) {
            // A full disk: the blocks the file has take bytes, nothing more.
            struct stat st {};
            const off_t at = ::lseek(fd, 0, SEEK_CUR);
            if (::fstat(fd, &st) == 0 && at >= 0 && at < st.st_size) {
                const size_t room = size_t(st.st_size - at);
                return real(fd, buf, count < room ? count : room);
            }
        }
        errno = error;
        return -1;
    }
    return real(fd, buf, count);
}

namespace {
int syncWithFault(const char* symbol, int fd) {
    using Sync = int (*)(int);
    if (fiu_fail("norda/io/folder/sync") && fdInFaultyFolder(fd)) {
        errno = failinfoErrno();
        return -1;
    }
    const auto real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, symbol));
    return real(fd);
}
} // namespace

extern "C" int fsync(int fd) { return syncWithFault("fsync", fd); }
extern "C" int fdatasync(int fd) { return syncWithFault("fdatasync", fd); }
