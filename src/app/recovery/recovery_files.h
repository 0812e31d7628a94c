#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QLockFile;

// Where and how recovery records are kept on disk. The records hold unsaved drawings, so the
// folder and the records are this user's alone.

// The folder of the records: $XDG_STATE_HOME/Typloom/recovery when that variable names a
// folder, else "recovery" in the program's local data folder. It is made only when the first
// record is written.
QString RecoveryFolder();

// Makes `folder` fit to hold records: readable and writable by this user alone (0700), so that
// no one else reads an unsaved drawing or plants a record there. With `make`, a missing folder
// is made, with each missing folder above it, all 0700 whatever the umask; a folder found open
// to others is tightened; one that belongs to another user is refused. Empty when the folder is
// fit (or is missing and not to be made), else the reason.
QString SecureRecoveryFolder(const QString& folder, bool make);

// The lock of the record at `recordPath`, taken at once or not at all. A lock left by a copy of
// the program that no longer runs is taken over; one held by a running copy is not.
std::unique_ptr<QLockFile> TakeRecoveryLock(const QString& recordPath);

// Reads the record at `path` into `bytes`, trusting nothing about what is there: a symbolic
// link is not followed and a named pipe is never waited on; only a regular file is read, and
// only when the open file is no larger than the largest record. Empty on success, else the
// reason; `gone` tells that there is no such file at all.
QString ReadRecoveryFile(const QString& path, QByteArray& bytes, bool& gone);

// Writes `bytes` to `path` (in a folder that exists) whole, or leaves the file as it was: synced
// to disk before it replaces the old one, readable and writable by this user alone (0600)
// whatever the umask. Empty on success, else the reason in the system's words.
QString WriteRecoveryFile(const QString& path, const QByteArray& bytes);
