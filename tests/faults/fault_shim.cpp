// Preloaded into the fault tests: makes chosen file calls fail, as a failing disk, a full
// one or a refusing folder would, whoever runs the tests (permissions do not bind root).
//
//   TYPLOOM_FAULT       comma-separated `call=errno`: open (any open of a path), create (an open
//                       that makes a file, O_TMPFILE included), read, write, shortwrite (each
//                       write takes half the bytes; a write of one byte fails), sync (fsync and
//                       fdatasync), link (linkat: naming an unnamed temporary file), rename
//                       (rename, renameat, renameat2), grow (each read first adds a byte to the
//                       file's end, as a program still writing it would; the number is unused)
//   TYPLOOM_FAULT_PATH  only paths, or descriptors of files, under this prefix fail
//
// Both are read on every call, so a test arms and disarms a fault with setenv/unsetenv.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int typloom_fault_shim_loaded() {
    return 1;
}

namespace {

template <typename Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The errno armed for `call`, or 0.
int Armed(const char* call) {
    const char* faults = std::getenv("TYPLOOM_FAULT");
    if (!faults) return 0;
    const size_t length = std::strlen(call);
    for (const char* at = faults; *at;) {
        if (std::strncmp(at, call, length) == 0 && at[length] == '=')
            return std::atoi(at + length + 1);
        const char* comma = std::strchr(at, ',');
        if (!comma) break;
        at = comma + 1;
    }
    return 0;
}

bool Under(const char* path) {
    const char* prefix = std::getenv("TYPLOOM_FAULT_PATH");
    if (!prefix || !*prefix) return true;
    return path && std::strncmp(path, prefix, std::strlen(prefix)) == 0;
}

// A descriptor's file, by its name in /proc (an unnamed temporary file shows its folder).
bool DescriptorUnder(int fd) {
    if (fd <= 2) return false;
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) return false;
    path[length] = 0;
    return Under(path);
}

// Fails the call with the armed errno when `path` is under the prefix.
bool Fail(const char* call, const char* path) {
    const int error = Armed(call);
    if (!error || !Under(path)) return false;
    errno = error;
    return true;
}

bool FailDescriptor(const char* call, int fd) {
    const int error = Armed(call);
    if (!error || !DescriptorUnder(fd)) return false;
    errno = error;
    return true;
}

bool Creates(int flags) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

bool FailOpen(const char* path, int flags) {
    return Fail("open", path) || (Creates(flags) && Fail("create", path));
}

mode_t ModeOf(int flags, va_list arguments) {
    return Creates(flags) ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

} // namespace

extern "C" {

#define TYPLOOM_OPEN(name)                                                                         \
    int name(const char* path, int flags, ...) {                                                   \
        va_list arguments;                                                                         \
        va_start(arguments, flags);                                                                \
        const mode_t mode = ModeOf(flags, arguments);                                              \
        va_end(arguments);                                                                         \
        if (FailOpen(path, flags)) return -1;                                                      \
        static auto next = Next<int (*)(const char*, int, ...)>(#name);                            \
        return next(path, flags, mode);                                                            \
    }
#define TYPLOOM_OPENAT(name)                                                                       \
    int name(int folder, const char* path, int flags, ...) {                                       \
        va_list arguments;                                                                         \
        va_start(arguments, flags);                                                                \
        const mode_t mode = ModeOf(flags, arguments);                                              \
        va_end(arguments);                                                                         \
        if (FailOpen(path, flags)) return -1;                                                      \
        static auto next = Next<int (*)(int, const char*, int, ...)>(#name);                       \
        return next(folder, path, flags, mode);                                                    \
    }

TYPLOOM_OPEN(open)
TYPLOOM_OPEN(open64)
TYPLOOM_OPENAT(openat)
TYPLOOM_OPENAT(openat64)

// The fortified forms that _FORTIFY_SOURCE builds call.
int __open_2(const char* path, int flags) {
    if (FailOpen(path, flags)) return -1;
    static auto next = Next<int (*)(const char*, int)>("__open_2");
    return next(path, flags);
}
int __open64_2(const char* path, int flags) {
    if (FailOpen(path, flags)) return -1;
    static auto next = Next<int (*)(const char*, int)>("__open64_2");
    return next(path, flags);
}

ssize_t read(int fd, void* buffer, size_t count) {
    static auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
    if (FailDescriptor("read", fd)) return -1;
    if (Armed("grow") && DescriptorUnder(fd)) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const int writer = open(link, O_WRONLY | O_APPEND | O_CLOEXEC);
        if (writer >= 0) {
            const ssize_t wrote = write(writer, "+", 1);
            (void)wrote;
            close(writer);
        }
    }
    return next(fd, buffer, count);
}

ssize_t write(int fd, const void* buffer, size_t count) {
    static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (FailDescriptor("write", fd)) return -1;
    if (const int error = Armed("shortwrite"); error && DescriptorUnder(fd)) {
        if (count <= 1) {
            errno = error;
            return -1;
        }
        return next(fd, buffer, count / 2);
    }
    return next(fd, buffer, count);
}

int fsync(int fd) {
    if (FailDescriptor("sync", fd)) return -1;
    static auto next = Next<int (*)(int)>("fsync");
    return next(fd);
}

int fdatasync(int fd) {
    if (FailDescriptor("sync", fd)) return -1;
    static auto next = Next<int (*)(int)>("fdatasync");
    return next(fd);
}

int rename(const char* from, const char* to) {
    if (Fail("rename", to)) return -1;
    static auto next = Next<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    if (Fail("rename", to)) return -1;
    static auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    return next(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    if (Fail("rename", to)) return -1;
    static auto next = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return next(fromFolder, from, toFolder, to, flags);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (Fail("link", to)) return -1;
    static auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    return next(fromFolder, from, toFolder, to, flags);
}

} // extern "C"
