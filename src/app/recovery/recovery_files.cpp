#include "app/recovery/recovery_files.h"

#include "app/ports/file_descriptor.h"
#include "recovery/recovery_record.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

QString SystemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes `folder` and each missing folder above it, each for this user alone; 0 or the errno.
int MakeFolders(const QString& folder) {
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), S_IRWXU) == 0 || errno == EEXIST) return 0;
    if (errno != ENOENT) return errno;
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent == folder) return ENOENT;
    if (const int error = MakeFolders(parent)) return error;
    if (::mkdir(native.constData(), S_IRWXU) == 0 || errno == EEXIST) return 0;
    return errno;
}

// Gives up a write that went wrong, with the reason.
QString Cancel(QSaveFile& file, const QString& reason) {
    file.cancelWriting();
    return reason;
}

} // namespace

QString RecoveryFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return QDir(state).filePath(QStringLiteral("Typloom/recovery"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("recovery"));
}

QString SecureRecoveryFolder(const QString& folder, bool make) {
    const QString clean = QDir::cleanPath(folder);
    const QByteArray native = QFile::encodeName(clean);
    struct stat info {};
    int error = ::stat(native.constData(), &info) == 0 ? 0 : errno;
    if (error == ENOENT && make) {
        error = MakeFolders(clean);
        if (!error && ::stat(native.constData(), &info) != 0) error = errno;
        if (error)
            return QCoreApplication::translate("Recovery", "The folder cannot be made: %1.")
                .arg(SystemText(error));
    }
    if (error == ENOENT) return QString();
    if (error)
        return QCoreApplication::translate("Recovery", "The folder cannot be read: %1.")
            .arg(SystemText(error));
    if (!S_ISDIR(info.st_mode))
        return QCoreApplication::translate("Recovery", "It is not a folder.");
    if (info.st_uid != ::geteuid())
        return QCoreApplication::translate("Recovery", "The folder belongs to another user.");
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 &&
        ::chmod(native.constData(), info.st_mode & S_IRWXU) != 0) {
        error = errno;
        return QCoreApplication::translate("Recovery",
                                           "The folder cannot be closed to other users: %1.")
            .arg(SystemText(error));
    }
    return QString();
}

std::unique_ptr<QLockFile> TakeRecoveryLock(const QString& recordPath) {
    auto lock = std::make_unique<QLockFile>(recordPath + QLatin1String(recoveryLockSuffix));
    // Never stale by age: only the end of its process frees a lock.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) return lock;
    // A lock naming this very process was left by an earlier one that had the same number.
    qint64 pid = 0;
    QString host, application;
    if (lock->error() == QLockFile::LockFailedError &&
        lock->getLockInfo(&pid, &host, &application) && pid == QCoreApplication::applicationPid() &&
        host == QSysInfo::machineHostName() && lock->removeStaleLockFile() && lock->tryLock(0))
        return lock;
    return nullptr;
}

QString ReadRecoveryFile(const QString& path, QByteArray& bytes, bool& gone) {
    gone = false;
    const QByteArray native = QFile::encodeName(path);
    // Looked at before it is opened: a device is never opened at all.
    struct stat found {};
    if (::lstat(native.constData(), &found) != 0) {
        const int error = errno;
        gone = error == ENOENT;
        return SystemText(error);
    }
    if (S_ISLNK(found.st_mode))
        return QCoreApplication::translate("Recovery", "it is a symbolic link.");
    if (!S_ISREG(found.st_mode))
        return QCoreApplication::translate("Recovery", "it is not a regular file.");
    // The file may be replaced meanwhile; what is opened is checked again, and without
    // O_NONBLOCK a named pipe put in its place would hold the start until a writer came.
    const Descriptor file(
        ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        gone = error == ENOENT;
        if (error == ELOOP)
            return QCoreApplication::translate("Recovery", "it is a symbolic link.");
        return SystemText(error);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return SystemText(errno);
    if (!S_ISREG(info.st_mode))
        return QCoreApplication::translate("Recovery", "it is not a regular file.");
    if (static_cast<uint64_t>(info.st_size) > recoveryLargestRecord)
        return QCoreApplication::translate("Recovery", "it is too large.");
    QByteArray read(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
    qsizetype used = 0;
    while (used < read.size()) {
        const ssize_t got = ::read(file.get(), read.data() + used, size_t(read.size() - used));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return SystemText(errno);
        // Cut short meanwhile: what there is reads as a damaged record.
        if (got == 0) break;
        used += got;
    }
    read.truncate(used);
    bytes = std::move(read);
    return QString();
}

QString WriteRecoveryFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    // Before any of the drawing is in it; the umask would leave it readable by others.
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) return Cancel(file, SystemText(errno));
    // A write the disk cuts short says nothing; the next one fails and tells why.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 wrote = file.write(bytes.constData() + written, bytes.size() - written);
        if (wrote <= 0) return Cancel(file, file.errorString());
        written += wrote;
    }
    // The commit does not say when the data failed to reach the disk.
    if (::fsync(file.handle()) != 0) return Cancel(file, SystemText(errno));
    if (!file.commit()) return file.errorString();
    return QString();
}
