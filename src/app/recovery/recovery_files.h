#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QLockFile;

// Where and how recovery records are kept on disk.

// The folder of the records: $XDG_STATE_HOME/Typloom/recovery when that variable names a
// folder, else "recovery" in the program's local data folder. It is made only when the first
// record is written.
QString RecoveryFolder();

// The lock of the record at `recordPath`, taken at once or not at all. A lock left by a copy of
// the program that no longer runs is taken over; one held by a running copy is not.
std::unique_ptr<QLockFile> TakeRecoveryLock(const QString& recordPath);

// Writes `bytes` to `path` (in a folder that exists) whole, or leaves the file as it was: synced
// to disk before it replaces the old one. Empty on success, else the reason.
QString WriteRecoveryFile(const QString& path, const QByteArray& bytes);
