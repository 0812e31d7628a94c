#pragma once

#include "base/error.h"
#include "base/file_stamp.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The files port: reading and writing whole document files and the Open and Save As dialogs.
// Paths are UTF-8; file contents are bytes, read and written unchanged. The application
// implements it on Qt; tests use an in-memory double.

// The outcome of a file operation: 0, or the system's error number (errno) with, where the
// platform words it itself, the text to show; an empty text shows the system's text for the
// number. The port shows nothing: the caller reports the failure once.
struct FileStatus {
    Error error = 0;
    std::string text;
};

// The dialogs' filter, description and pattern; the first is chosen when a dialog opens.
struct FileFilter {
    const char* description;
    const char* pattern;
};
constexpr FileFilter fileFilter[] = {
    {"Typloom Files", "*.TLM"},
    {"Text Files", "*.TXT"},
    {"All Files", "*.*"},
};

class FilesPort {
public:
    // Shown the bytes read so far (from the file's start) as the reading goes on; false stops it.
    using ReadWatch = std::function<bool(const uint8_t* bytes, size_t size)>;

    virtual ~FilesPort() = default;
    // The whole file into `bytes`. A file that does not exist fails with ENOENT, a folder with
    // EISDIR, one that may not be read with EACCES; one larger than `maxSize` bytes with EFBIG
    // and is not read at all. Anything but a regular file (a named pipe, a device) fails with
    // EINVAL at once, never waiting; a file that changes while it is read fails with EAGAIN.
    FileStatus ReadFile(const std::string& path, uint64_t maxSize, std::vector<uint8_t>& bytes) {
        return ReadWatched(path, maxSize, bytes, {});
    }
    // As ReadFile, with `watch` (when given) shown the bytes read so far after each piece, at
    // least once for a file that is not empty, and with all of them before the end. When it
    // answers false the reading stops there: ECANCELED with no text, `bytes` untouched.
    virtual FileStatus ReadWatched(const std::string& path, uint64_t maxSize,
                                   std::vector<uint8_t>& bytes, const ReadWatch& watch) = 0;
    // Replaces the file's content with `size` bytes, creating it if need be. Atomic: after a
    // failure the file is as it was, or still absent. The new content is on the disk before
    // it replaces the old. Anything but a regular file is refused with EINVAL and left alone.
    virtual FileStatus WriteFile(const std::string& path, const uint8_t* bytes, size_t size) = 0;
    // The file's stamp as it is now; not known when there is no file (or no way to tell).
    virtual FileStamp Stamp(const std::string& path) {
        (void)path;
        return {};
    }
    // The Open dialog (the file must exist); no value when cancelled.
    virtual std::optional<std::string> OpenDialog() = 0;
    // The Save As dialog, starting at `proposed` (empty for none). It asks before replacing a
    // file, and adds "." and `defaultExtension` to a name typed without an extension. No value
    // when cancelled.
    virtual std::optional<std::string> SaveAsDialog(const std::string& proposed,
                                                    const std::string& defaultExtension) = 0;
};

// The port in use; null until the application or a test installs one (the file commands then
// fail with a reported EINVAL).
FilesPort* Files();
void SetFilesPort(FilesPort* port);
