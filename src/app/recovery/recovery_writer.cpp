/*
 * Hands requests from the caller's thread to a worker through one slot, `job` with `pending`,
 * guarded by a mutex. Write and Remove overwrite the slot and wake Run, which empties it, does the
 * disk work unlocked and queues the outcome for TakeOutcomes. The file state (`lock`, `written`,
 * `writtenHash`) needs no mutex because WriteNow and RemoveNow run on the worker alone.
 */
#include "app/recovery/recovery_writer.h"

#include "app/recovery/recovery_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cstring>
#include <utility>

namespace {

// A hash of what a record holds besides its time, so that input that changed nothing writes
// nothing. Eight bytes a step (FNV-1a's mixing on words, folded down): the page may hold 8 MB.
uint64_t Fingerprint(const RecoveryRecord& record) {
    uint64_t hash = 0xcbf29ce484222325;
    auto add = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            hash = (hash ^ word) * 0x100000001b3;
            hash ^= hash >> 29; // the product carries upward only
        }
        // The tail goes in byte by byte: 13 bytes make one word step and five byte steps. The
        // length follows, so that bytes moving from one field to the next change the hash.
        for (; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3;
        hash = (hash ^ size) * 0x100000001b3;
    };
    add(record.file.data(), record.file.size());
    const FileStamp& stamp = record.fileStamp;
    // Copied field by field, since padding inside the struct could differ between equal stamps.
    const uint64_t stampWords[] = {stamp.known,
                                   stamp.device,
                                   stamp.inode,
                                   stamp.size,
                                   static_cast<uint64_t>(stamp.modifiedNs),
                                   record.lineFeedFile};
    add(stampWords, sizeof stampWords);
    const int16_t size[2] = {record.page.width, record.page.height};
    add(size, sizeof size);
    add(record.page.data.data(), record.page.data.size());
    return hash;
}

} // namespace

RecoveryWriter::RecoveryWriter(const QString& recordPath, std::function<void()> finished)
    : recordPath(recordPath), finished(std::move(finished)), thread([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
    {
        // Run looks at `job` before it ends, so a request still in the slot is carried out before
        // the join returns.
        const std::lock_guard hold(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void RecoveryWriter::Write(RecoveryRecord record) {
    {
        const std::lock_guard hold(mutex);
        std::swap(pending, record);
        job = Job::write;
    }
    wake.notify_one();
    // `record` now holds the request given up, freed here rather than under the lock.
}

void RecoveryWriter::Remove() {
    RecoveryRecord dropped;
    {
        const std::lock_guard hold(mutex);
        std::swap(pending, dropped);
        job = Job::remove;
    }
    wake.notify_one();
}

void RecoveryWriter::Wait() {
    std::unique_lock hold(mutex);
    // Both are needed: `job` is already none while the worker is still on the disk, and `busy`
    // covers that time.
    idle.wait(hold, [this] { return job == Job::none && !busy; });
}

std::vector<QString> RecoveryWriter::TakeOutcomes() {
    const std::lock_guard hold(mutex);
    return std::exchange(outcomes, {});
}

void RecoveryWriter::Run() {
    std::unique_lock hold(mutex);
    for (;;) {
        wake.wait(hold, [this] { return job != Job::none || stopping; });
        if (job == Job::none) return; // stopping, and all done
        const Job taken = std::exchange(job, Job::none);
        RecoveryRecord record = std::exchange(pending, {});
        busy = true;
        // Write and Remove can fill the slot again during the disk work; the next turn of the loop
        // finds it.
        hold.unlock();

        QString outcome;
        bool hasOutcome = false;
        if (taken == Job::write)
            hasOutcome = WriteNow(record, outcome);
        else
            RemoveNow();
        record = {};

        hold.lock();
        busy = false;
        if (hasOutcome) outcomes.push_back(std::move(outcome));
        idle.notify_all();
        if (hasOutcome && finished) {
            // Called unlocked, since `finished` may call TakeOutcomes, which takes this same
            // mutex.
            hold.unlock();
            finished();
            hold.lock();
        }
    }
}

bool RecoveryWriter::WriteNow(const RecoveryRecord& record, QString& outcome) {
    const uint64_t hash = Fingerprint(record);
    // The file is looked for too, so a record deleted from outside is written again even when the
    // hash matches.
    if (written && hash == writtenHash && QFile::exists(recordPath)) return false;
    std::vector<uint8_t> bytes;
    if (RecoveryToBytes(record, bytes) != 0) return false;

    outcome = SecureRecoveryFolder(QFileInfo(recordPath).absolutePath(), true);
    // Taken before the file appears, so that another copy listing the folder finds the record
    // held. Later writes keep the same lock.
    if (outcome.isEmpty() && !lock && !(lock = TakeRecoveryLock(recordPath)))
        outcome = QCoreApplication::translate("Recovery", "Its lock file cannot be made.");
    if (outcome.isEmpty())
        outcome = WriteRecoveryFile(
            recordPath, QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<qsizetype>(bytes.size())));
    if (outcome.isEmpty()) {
        // Set on success alone: after a failure the same record does not match and is tried again.
        written = true;
        writtenHash = hash;
    }
    return true;
}

void RecoveryWriter::RemoveNow() {
    if (written || QFile::exists(recordPath)) QFile::remove(recordPath);
    // Forgotten, so that the same drawing is written afresh if it comes back.
    written = false;
    writtenHash = 0;
    // The lock stays until the end: the name remains this copy's.
}
