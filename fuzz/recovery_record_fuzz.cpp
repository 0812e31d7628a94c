// Any bytes found in the recovery folder read as a recovery record; an accepted record is
// written back in today's form, which reads back as the same record (and, when it was in today's
// form, is the same bytes), and restores into a document with exactly its cells, filed with its
// stamp.
#include "fuzz_ports.h"

#include "document/document.h"
#include "recovery/document_recovery.h"
#include "recovery/recovery_record.h"

#include <cstdint>
#include <vector>

namespace {

bool SameRecord(const RecoveryRecord& a, const RecoveryRecord& b) {
    return a.file == b.file && a.fileStamp == b.fileStamp && a.changedAt == b.changedAt &&
           a.lineFeedFile == b.lineFeedFile && a.page.width == b.page.width &&
           a.page.height == b.page.height && a.page.data == b.page.data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CountingMessages messages;
    MemoryFiles files;
    std::vector<uint8_t> block(data, data + size);
    RecoveryRecord record;
    if (!RecoveryFromBytes(block.data(), block.size(), record)) return 0;
    std::vector<uint8_t> again;
    FUZZ_CHECK(RecoveryToBytes(record, again) == 0);
    RecoveryRecord reread;
    FUZZ_CHECK(RecoveryFromBytes(again.data(), again.size(), reread));
    FUZZ_CHECK(SameRecord(reread, record));
    const bool todaysForm = block[8] == 3;
    FUZZ_CHECK(!todaysForm || again == block);

    FUZZ_CHECK(RecoveryRestore(record) == 0);
    FUZZ_CHECK(theDocument && theDocument->windowDirty);
    FUZZ_CHECK(theDocument->windowFiled == !record.file.empty());
    FUZZ_CHECK(theDocument->now.back.width == record.page.width);
    FUZZ_CHECK(theDocument->now.back.height == record.page.height);
    FUZZ_CHECK(theDocument->now.back.data == record.page.data);
    RecoveryRecord captured;
    FUZZ_CHECK(RecoveryCapture(*theDocument, record.changedAt, captured) == 0);
    FUZZ_CHECK(captured.file == record.file && captured.page.data == record.page.data);
    // A filed document always has a stamp: the record's, or one no file has.
    FUZZ_CHECK(captured.fileStamp.known == !record.file.empty());
    FUZZ_CHECK(!record.fileStamp.known || record.file.empty() ||
               captured.fileStamp == record.fileStamp);
    FUZZ_CHECK(messages.shown == 0);
    theDocument.reset();
    return 0;
}
