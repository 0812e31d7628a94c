#pragma once

#include "app/ports/qt_text.h"
#include "ports/files_port.h"

#include <QDir>
#include <QString>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

// How the files port words a failure: the file's name on one line, what went wrong on the next.

inline FileStatus FileFailure(Error error, const QString& path, const QString& reason) {
    return FileStatus{error, ToUtf8(QDir::toNativeSeparators(path) + u'\n' + reason)};
}

// The system's text for `error`, after `lead` ("Could not open the file").
inline FileStatus FileSystemFailure(Error error, const QString& path, const char* lead) {
    return FileFailure(error, path,
                       QString::fromLatin1(lead) + QStringLiteral(": ") +
                           QString::fromLocal8Bit(std::strerror(static_cast<int>(error))) + u'.');
}

// Refuses a file that is not a regular one (a named pipe, a device, a socket): reading one
// could block or never end, and saving would put a regular file in its place.
inline FileStatus NotARegularFile(const QString& path, mode_t mode, const char* lead) {
    const char* kind = S_ISFIFO(mode)                   ? "a named pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : "not a regular file";
    return FileFailure(EINVAL, path,
                       QString::fromLatin1(lead) + QStringLiteral(": this is ") +
                           QString::fromLatin1(kind) +
                           QStringLiteral(", and Typloom only reads and writes regular files."));
}
