#pragma once

#include "recovery/recovery_record.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QLockFile;

// Writes one copy's recovery record on a thread of its own, so that no input waits on the
// disk: the window thread hands over a record it captured (a copy of the drawing) or asks for
// the record to go, and the thread does the rest in the order asked. A request not yet begun
// gives way to a newer one. The record's lock is taken with the first record written and held
// until the writer goes.
class RecoveryWriter {
public:
    // `finished` is called on the writer's thread each time a write has an outcome to take.
    RecoveryWriter(const QString& recordPath, std::function<void()> finished);
    // Finishes what was asked, then ends; the lock goes with it.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Writes `record` to the file, unless it holds what the file holds already.
    void Write(RecoveryRecord record);
    // Removes the file.
    void Remove();
    // Returns once all that was asked is done.
    void Wait();
    // The outcomes of the writes since the last call, oldest first: empty for a record written,
    // else the reason it could not be.
    std::vector<QString> TakeOutcomes();

private:
    enum class Job { none, write, remove };
    void Run();
    // On the writer's thread: whether there is an outcome, and which.
    bool WriteNow(const RecoveryRecord& record, QString& outcome);
    void RemoveNow();

    const QString recordPath;
    const std::function<void()> finished;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    // Guarded by the mutex.
    Job job = Job::none;
    RecoveryRecord pending;
    bool busy = false;
    bool stopping = false;
    std::vector<QString> outcomes;

    // The writer's thread alone uses these while it runs.
    std::unique_ptr<QLockFile> lock;
    uint64_t writtenHash = 0;
    bool written = false;

    // Last, so that it starts once the rest is made.
    std::thread thread;
};
