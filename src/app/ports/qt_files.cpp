#include "ports/qt_files.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <new>

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The file's name on one line and the reason on the next.
FileStatus Failure(Error error, const QString& path, const QString& reason) {
    return FileStatus{error, ToUtf8(QDir::toNativeSeparators(path) + u'\n' + reason)};
}

FileStatus SystemFailure(Error error, const QString& path) {
    return Failure(error, path, QString::fromLocal8Bit(std::strerror(static_cast<int>(error))));
}

// The errno that best describes why `path` could not be written.
Error WriteErrno(const QString& path, QFileDevice::FileError error) {
    const QFileInfo info(path);
    if (info.isDir()) return EISDIR;
    if (!info.absoluteDir().exists()) return ENOENT;
    if (error == QFileDevice::ResourceError) return ENOSPC;
    if (error == QFileDevice::OpenError || error == QFileDevice::PermissionsError) return EACCES;
    return EIO;
}

// The filters by their descriptions alone, the first one chosen.
void ShowFilters(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = QtFiles::NameFilters();
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
}

} // namespace

FileStatus QtFiles::ReadFile(const std::string& path, uint64_t maxSize,
                             std::vector<uint8_t>& bytes) {
    const QString name = FromUtf8(path);
    const QFileInfo info(name);
    if (!info.exists()) return SystemFailure(ENOENT, name);
    if (info.isDir()) return SystemFailure(EISDIR, name);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(info.isReadable() ? EIO : EACCES, name, file.errorString());
    if (!file.isSequential() && static_cast<uint64_t>(file.size()) > maxSize)
        return SystemFailure(EFBIG, name);

    // Read in pieces up to the limit, so a file that grows, or one without a size, cannot
    // make the buffer larger than the limit allows.
    std::vector<uint8_t> read;
    constexpr qint64 piece = 1 << 16;
    try {
        if (!file.isSequential()) read.reserve(static_cast<size_t>(file.size()) + piece);
        for (;;) {
            const size_t used = read.size();
            read.resize(used + piece);
            const qint64 got = file.read(reinterpret_cast<char*>(read.data() + used), piece);
            if (got < 0) return Failure(EIO, name, file.errorString());
            read.resize(used + static_cast<size_t>(got));
            if (read.size() > maxSize) return SystemFailure(EFBIG, name);
            if (got == 0) break;
        }
    } catch (const std::bad_alloc&) {
        return SystemFailure(ENOMEM, name);
    }
    bytes = std::move(read);
    return {};
}

FileStatus QtFiles::WriteFile(const std::string& path, const uint8_t* bytes, size_t size) {
    const QString name = FromUtf8(path);
    if (QFileInfo(name).isDir()) return SystemFailure(EISDIR, name);
    QSaveFile file(name);
    // Unbuffered, so a failed write shows here and a commit never follows it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure(WriteErrno(name, file.error()), name, file.errorString());
    size_t written = 0;
    while (written < size) {
        const qint64 wrote = file.write(reinterpret_cast<const char*>(bytes + written),
                                        static_cast<qint64>(size - written));
        if (wrote <= 0) {
            const FileStatus failure =
                Failure(WriteErrno(name, file.error()), name, file.errorString());
            file.cancelWriting();
            return failure;
        }
        written += static_cast<size_t>(wrote);
    }
    if (!file.commit()) return Failure(WriteErrno(name, file.error()), name, file.errorString());
    return {};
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
