// Reading a document file: opened without blocking, checked to be a regular file on the
// descriptor itself, read whole (or until the caller's watch has seen enough) and checked again
// for a change on the way.
#include "app/ports/file_descriptor.h"
#include "app/ports/qt_file_failure.h"
#include "app/ports/qt_files.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>

namespace {

constexpr const char* openLead = "Could not open the file";

bool SameFile(const struct stat& before, const struct stat& after) {
    return before.st_dev == after.st_dev && before.st_ino == after.st_ino &&
           before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
}

// A name the Open dialog or the command line could not decode shows U+FFFD where its bytes
// were, and no file has that name.
FileStatus NotFound(const QString& name) {
    if (name.contains(QChar::ReplacementCharacter))
        return FileFailure(ENOENT, name,
                           QStringLiteral("Could not open the file: its name is not valid UTF-8 "
                                          "text, so it cannot be found. Rename the file and "
                                          "open it again."));
    return FileSystemFailure(ENOENT, name, openLead);
}

} // namespace

FileStatus QtFiles::ReadWatched(const std::string& path, uint64_t maxSize,
                                std::vector<uint8_t>& bytes, const ReadWatch& watch) {
    const QString name = FromUtf8(path);
    const QByteArray native = QFile::encodeName(name);
    // Without O_NONBLOCK a named pipe would hold the program inside open() until a writer came.
    const Descriptor file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        const Error error = static_cast<Error>(errno);
        if (error == ENOENT) return NotFound(name);
        // A socket cannot be opened at all; say what it is rather than "no such device".
        struct stat info {};
        if (error == ENXIO && ::stat(native.constData(), &info) == 0 && !S_ISREG(info.st_mode))
            return NotARegularFile(name, info.st_mode, openLead);
        return FileSystemFailure(error, name, openLead);
    }
    struct stat before {};
    if (::fstat(file.get(), &before) != 0)
        return FileSystemFailure(static_cast<Error>(errno), name, openLead);
    if (S_ISDIR(before.st_mode)) return FileSystemFailure(EISDIR, name, openLead);
    if (!S_ISREG(before.st_mode)) return NotARegularFile(name, before.st_mode, openLead);
    if (static_cast<uint64_t>(before.st_size) > maxSize)
        return FileSystemFailure(EFBIG, name, openLead);

    // Read up to one byte past the size, so a file that grows meanwhile is noticed. A size of 0
    // may also be a file the system makes as it is read (/proc): that is read to its end.
    const bool sized = before.st_size > 0;
    const size_t wanted = sized ? static_cast<size_t>(before.st_size) + 1 : 0;
    constexpr size_t piece = size_t{1} << 16;
    // Watched, the file comes a megabyte at a time. The buffer only grows over what is read
    // next (its room reserved once), so the memory of the rest is never touched.
    const size_t step = watch ? size_t{1} << 20 : SIZE_MAX;
    std::vector<uint8_t> read;
    size_t used = 0;
    try {
        read.reserve(sized ? wanted : piece);
        for (;;) {
            if (sized ? used == wanted : used > maxSize) break;
            const size_t room = std::min(sized ? wanted - used : piece, step);
            read.resize(used + room);
            const ssize_t got = ::read(file.get(), read.data() + used, room);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return FileSystemFailure(static_cast<Error>(errno), name, openLead);
            if (got == 0) break;
            used += static_cast<size_t>(got);
            if (watch && !watch(read.data(), used)) return FileStatus{ECANCELED, {}};
        }
    } catch (const std::bad_alloc&) {
        return FileSystemFailure(ENOMEM, name, openLead);
    }
    if (used > maxSize) return FileSystemFailure(EFBIG, name, openLead);
    struct stat after {};
    if (::fstat(file.get(), &after) != 0)
        return FileSystemFailure(static_cast<Error>(errno), name, openLead);
    if ((sized && used != static_cast<size_t>(before.st_size)) || !SameFile(before, after))
        return FileFailure(EAGAIN, name,
                           QStringLiteral("Could not open the file: it changed while it was being "
                                          "read. Open it again once it is complete."));
    read.resize(used);
    bytes = std::move(read);
    return {};
}
