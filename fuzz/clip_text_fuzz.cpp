// Any bytes offered as clipboard text, fetched and wrapped into a page as pasting does (folded
// for mail first, unless the first byte says non-ASCII is allowed); and the code page round trip
// of the same bytes, which the clipboard's own text conversion relies on.
#include "fuzz_ports.h"

#include "base/cp1252.h"
#include "convert/text.h"
#include "exchange/clip.h"
#include "prefs/preferences.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CountingMessages messages;
    MemoryClipboard clipboard;
    if (size < 2) return 0;
    const int16_t width = static_cast<int16_t>(1 + data[0] % 500);
    const int justify = data[1] & 3;
    const bool translate = !(data[1] & 4);
    data += 2;
    size -= 2;

    // Decoding into Unicode then encoding again gives back every byte.
    FUZZ_CHECK(Utf8ToCp1252(Cp1252ToUtf8(data, size)) == std::vector<uint8_t>(data, data + size));

    clipboard.data[ClipKind::text].assign(data, data + size);
    if (InitClipFormats() != 0) return 0;
    ClipBoard clip;
    ClipInitBoard(clip);
    FUZZ_CHECK(ClipHas(clip, cfText));
    Error error = 0;
    uint32_t textSize = 0;
    const uint8_t* fetched = ClipGet(error, clip, cfText, textSize);
    FUZZ_CHECK(fetched && error == 0 && textSize <= size);
    std::vector<uint8_t> text(fetched, fetched + textSize);
    ClipDone(clip);
    // Text ends at its first 0.
    for (uint8_t byte : text) FUZZ_CHECK(byte != 0);

    if (translate) {
        TextTranslate(text.data(), textSize);
        for (uint8_t byte : text)
            FUZZ_CHECK(byte == 9 || byte == 10 || byte == 13 || (byte >= 32 && byte < 127));
    }
    Page page;
    FUZZ_CHECK(TextToPage(page, width, 0, justify, text.data(), textSize) == 0);
    FUZZ_CHECK(page.width == width && page.height >= 1);
    FUZZ_CHECK(page.data.size() == size_t(page.width) * size_t(page.height));

    // And out again as clipboard text: every line the same width, ended by CR LF.
    std::vector<uint8_t> out;
    uint32_t outSize = 0;
    FUZZ_CHECK(PageToText(out, outSize, page, false, preferences.messagePrefix.data()) == 0);
    FUZZ_CHECK(outSize >= 2 && out[outSize - 2] == '\r' && out[outSize - 1] == '\n');
    FUZZ_CHECK(messages.shown == 0);
    return 0;
}
