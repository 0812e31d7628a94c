// Any bytes found in the recovery folder read as a recovery record; an accepted record is
// written back as the same bytes, and restores into a document with exactly its cells.
#include "fuzz_ports.h"

#include "document/document.h"
#include "recovery/document_recovery.h"
#include "recovery/recovery_record.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CountingMessages messages;
    MemoryFiles files;
    std::vector<uint8_t> block(data, data + size);
    RecoveryRecord record;
    if (!RecoveryFromBytes(block.data(), block.size(), record)) return 0;
    std::vector<uint8_t> again;
    FUZZ_CHECK(RecoveryToBytes(record, again) == 0);
    FUZZ_CHECK(again == block);

    FUZZ_CHECK(RecoveryRestore(record) == 0);
    FUZZ_CHECK(theDocument && theDocument->windowDirty);
    FUZZ_CHECK(theDocument->windowFiled == !record.file.empty());
    FUZZ_CHECK(theDocument->now.back.width == record.page.width);
    FUZZ_CHECK(theDocument->now.back.height == record.page.height);
    FUZZ_CHECK(theDocument->now.back.data == record.page.data);
    RecoveryRecord captured;
    FUZZ_CHECK(RecoveryCapture(*theDocument, record.changedAt, captured) == 0);
    FUZZ_CHECK(captured.file == record.file && captured.page.data == record.page.data);
    FUZZ_CHECK(messages.shown == 0);
    theDocument.reset();
    return 0;
}
