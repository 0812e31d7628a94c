#include "recovery/recovery_files.h"

#include "recovery/recovery_record.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <unistd.h>
#endif

QString RecoveryFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return QDir(state).filePath(QStringLiteral("Typloom/recovery"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("recovery"));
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

QString WriteRecoveryFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
#ifndef _WIN32
    // The commit does not say when the data failed to reach the disk.
    if (::fsync(file.handle()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return reason;
    }
#endif
    if (!file.commit()) return file.errorString();
    return QString();
}
