// Any bytes as a packed device-independent bitmap from the clipboard: checked, measured and
// drawn into a page of characters. A bitmap that passes the check lies wholly inside its
// block; one that does not is refused once and leaves the page alone.
#include "fuzz_ports.h"

#include "convert/dib.h"
#include "convert/picture.h"
#include "convert/picture_detail.h"
#include "page/offscreen.h"

#include <array>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    CountingMessages messages;
    const int16_t width = static_cast<int16_t>(1 + data[0] % 120);
    const int16_t height = static_cast<int16_t>(1 + data[1] % 60);
    const int squish = data[2] % 3;
    // A copy of exactly the bitmap's bytes, so that a read past the block is caught.
    const std::vector<uint8_t> block(data + 3, data + size);
    const auto blockSize = static_cast<uint32_t>(block.size());

    DibLayout layout;
    const bool readable = DibParse(block.data(), blockSize, layout) == 0;
    if (readable) {
        FUZZ_CHECK(layout.width >= 1 && layout.height >= 1);
        FUZZ_CHECK(layout.pixels >= block.data());
        const uint64_t rows = uint64_t(layout.rowBytes) * uint64_t(layout.height);
        FUZZ_CHECK(uint64_t(layout.pixels - block.data()) + rows <= block.size());
    }

    int32_t pictureWidth = 0, pictureHeight = 0;
    const Error sized = PictureSize(block.data(), blockSize, false, pictureWidth, pictureHeight);
    FUZZ_CHECK((sized == 0) == readable);
    if (readable) FUZZ_CHECK(pictureWidth == layout.width && pictureHeight == layout.height);

    std::array<uint8_t, 256> grayChars{};
    for (int gray = 0; gray < 256; ++gray) grayChars[gray] = static_cast<uint8_t>(33 + gray % 90);
    Page page;
    FUZZ_CHECK(PageNew(page, width, height) == 0);
    const int shownBefore = messages.shown;
    const Error drawn = PictureOnPage(page, block.data(), blockSize, false, squish, grayChars);
    FUZZ_CHECK((drawn == 0) == readable);
    FUZZ_CHECK(page.width == width && page.height == height);
    FUZZ_CHECK(page.data.size() == size_t(width) * size_t(height));
    if (!readable) {
        FUZZ_CHECK(messages.shown == shownBefore + 1);
        for (uint8_t cell : page.data) FUZZ_CHECK(cell == 0);
        return 0;
    }
    int16_t fitWidth = 0, fitHeight = 0;
    PictureFit(layout.width, layout.height, width, height, squish, fitWidth, fitHeight);
    FUZZ_CHECK(fitWidth >= 0 && fitWidth <= width && fitHeight >= 0 && fitHeight <= height);
    int inked = 0;
    for (uint8_t cell : page.data) {
        FUZZ_CHECK(cell == 0 || (cell >= 33 && cell < 123));
        inked += cell != 0;
    }
    FUZZ_CHECK(inked == fitWidth * fitHeight);

    // Dither and Shapes, with levels taken from the input, draw the same cells from the same
    // characters.
    PictureCharacters characters;
    characters.grayChars = grayChars;
    for (int i = 0; i < 90; i += 7) {
        PictureGlyph glyph;
        glyph.code = static_cast<uint8_t>(33 + i);
        glyph.darkness = static_cast<int16_t>(i * 255 / 89);
        for (int p = 0; p < shapeParts; ++p)
            glyph.parts[static_cast<size_t>(p)] =
                static_cast<int16_t>((i * 37 + p * 101) % 900 - 300);
        characters.glyphs.push_back(glyph);
    }
    PictureDetail detail;
    detail.invert = data[0] & 1;
    detail.brightness = static_cast<int16_t>(data[1] % 201 - 100);
    detail.contrast = static_cast<int16_t>(data[2] % 201 - 100);
    detail.gamma = static_cast<int16_t>(10 + data[0] * 3);
    for (uint8_t kind : {detailTone, detailDither, detailShapes}) {
        detail.kind = kind;
        Page detailed;
        FUZZ_CHECK(PageNew(detailed, width, height) == 0);
        FUZZ_CHECK(PictureOnPageDetailed(detailed, block.data(), blockSize, false, squish,
                                         characters, detail) == 0);
        int cells = 0;
        for (uint8_t cell : detailed.data) {
            FUZZ_CHECK(cell == 0 || (cell >= 33 && cell < 123));
            cells += cell != 0;
        }
        FUZZ_CHECK(cells == fitWidth * fitHeight);
    }
    return 0;
}
