#include "app/ports/qt_files.h"

#include "app/ports/qt_file_failure.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr const char* saveLead = "Could not save the file";

// The errno that best describes why `path` could not be written, from Qt's error kind.
Error WriteErrno(const QString& path, QFileDevice::FileError error) {
    const QFileInfo info(path);
    if (info.isDir()) return EISDIR;
    if (!info.absoluteDir().exists()) return ENOENT;
    if (error == QFileDevice::ResourceError) return ENOSPC;
    if (error == QFileDevice::OpenError || error == QFileDevice::PermissionsError) return EACCES;
    return EIO;
}

FileStatus QtWriteFailure(const QString& path, const QSaveFile& file) {
    return FileFailure(WriteErrno(path, file.error()), path,
                       QString::fromLatin1(saveLead) + QStringLiteral(": ") + file.errorString() +
                           u'.');
}

// The filters by their descriptions alone, the first one chosen.
void ShowFilters(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = QtFiles::NameFilters();
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
}

} // namespace

FileStatus QtFiles::WriteFile(const std::string& path, const uint8_t* bytes, size_t size) {
    const QString name = FromUtf8(path);
    // Saving replaces the file by a new one: a named pipe or a device would become a plain
    // file. A link to a regular file is fine, its target is written.
    struct stat info {};
    if (::stat(QFile::encodeName(name).constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return FileSystemFailure(EISDIR, name, saveLead);
        if (!S_ISREG(info.st_mode)) return NotARegularFile(name, info.st_mode, saveLead);
    }
    QSaveFile file(name);
    // Unbuffered, so a failed write shows here and a commit never follows it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return QtWriteFailure(name, file);
    size_t written = 0;
    while (written < size) {
        const qint64 wrote = file.write(reinterpret_cast<const char*>(bytes + written),
                                        static_cast<qint64>(size - written));
        if (wrote <= 0) {
            const FileStatus failure = QtWriteFailure(name, file);
            file.cancelWriting();
            return failure;
        }
        written += static_cast<size_t>(wrote);
    }
    // Qt 6.4's commit() ignores a failed sync and replaces the old file all the same; synced
    // here first, a failing disk keeps the old file.
    if (::fdatasync(file.handle()) != 0) {
        const FileStatus failure = FileSystemFailure(static_cast<Error>(errno), name, saveLead);
        file.cancelWriting();
        return failure;
    }
    if (!file.commit()) return QtWriteFailure(name, file);
    return {};
}

FileStamp QtFiles::Stamp(const std::string& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(FromUtf8(path)).constData(), &info) != 0) return {};
    return FileStamp{true, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                     static_cast<uint64_t>(info.st_size),
                     int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec};
}

QStringList QtFiles::NameFilters() {
    QStringList filters;
    for (const FileFilter& filter : fileFilter) {
        const QString pattern = QString::fromLatin1(filter.pattern);
        QString patterns;
        if (pattern == u"*.*")
            patterns = QStringLiteral("*");
        else if (pattern.toLower() != pattern)
            patterns = pattern + u' ' + pattern.toLower();
        else
            patterns = pattern;
        filters << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(filter.description), patterns);
    }
    return filters;
}

std::optional<std::string> QtFiles::OpenDialog() {
    QFileDialog dialog(nullptr, QStringLiteral("Open"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    ShowFilters(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ToUtf8(dialog.selectedFiles().first());
}

std::optional<std::string> QtFiles::SaveAsDialog(const std::string& proposed,
                                                 const std::string& defaultExtension) {
    QFileDialog dialog(owner, QStringLiteral("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    ShowFilters(dialog);
    dialog.setDefaultSuffix(FromUtf8(defaultExtension));
    if (!proposed.empty()) dialog.selectFile(FromUtf8(proposed));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ToUtf8(dialog.selectedFiles().first());
}
