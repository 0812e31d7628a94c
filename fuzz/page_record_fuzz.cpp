// Any bytes taken as the private page record from the clipboard; a record that is accepted
// packs back into the same bytes.
#include "fuzz_ports.h"

#include "convert/text.h"
#include "exchange/clip.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CountingMessages messages;
    // A copy of exactly `size` bytes, so that a read past the block is caught.
    std::vector<uint8_t> block(data, data + size);
    Page page;
    const Error error = PageFromClip(page, block.data(), static_cast<uint32_t>(block.size()));
    if (error) {
        // Refused with one message, and the page left alone.
        FUZZ_CHECK(messages.shown == 1);
        FUZZ_CHECK(page.data.empty());
        return 0;
    }
    FUZZ_CHECK(messages.shown == 0);
    FUZZ_CHECK(page.width >= 0 && page.width <= clipPageMaxWidth);
    FUZZ_CHECK(page.height >= 0 && page.height <= clipPageMaxHeight);
    std::vector<uint8_t> record;
    uint32_t recordSize = 0;
    FUZZ_CHECK(PageToClip(record, recordSize, page) == 0);
    FUZZ_CHECK(recordSize <= size && recordSize == 4 + page.data.size());
    FUZZ_CHECK(std::memcmp(record.data(), data, recordSize) == 0);
    return 0;
}
