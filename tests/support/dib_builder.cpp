/*
 * Builds a packed bitmap in one zero-filled block: header, masks, colour table, then pixel rows.
 * MakeDib computes the section offsets first, writes the header and tables through the
 * little-endian stores, then asks the callback for each pixel and packs it by bit depth. Header
 * fields it does not store stay zero.
 */
#include "dib_builder.h"

// Bits above the low 16 are dropped, which lets DibPut32 pass its whole value for the low half.
// The block must already reach `at + 1`, as nothing here grows it.
void DibPut16(std::vector<uint8_t>& block, size_t at, uint32_t value) {
    block[at] = static_cast<uint8_t>(value);
    block[at + 1] = static_cast<uint8_t>(value >> 8);
}

void DibPut32(std::vector<uint8_t>& block, size_t at, uint32_t value) {
    DibPut16(block, at, value);
    DibPut16(block, at + 2, value >> 16);
}

std::vector<uint8_t> MakeDib(int32_t width, int32_t height, int bitCount,
                             const std::vector<uint32_t>& palette,
                             const std::function<uint32_t(int32_t, int32_t)>& pixel, bool topDown,
                             const std::vector<uint32_t>& masks) {
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives
    // 16 bytes.
    const size_t rowBytes = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
    const size_t tableAt = 40 + masks.size() * 4;
    const size_t pixelsAt = tableAt + palette.size() * 4;
    std::vector<uint8_t> dib(pixelsAt + rowBytes * static_cast<size_t>(height), 0);
    DibPut32(dib, 0, 40);
    DibPut32(dib, 4, static_cast<uint32_t>(width));
    // A negative height is how the format marks top-down rows.
    DibPut32(dib, 8, static_cast<uint32_t>(topDown ? -height : height));
    DibPut16(dib, 12, 1);
    DibPut16(dib, 14, static_cast<uint32_t>(bitCount));
    DibPut32(dib, 16, masks.empty() ? 0 : 3);
    DibPut32(dib, 24, 2835);
    DibPut32(dib, 28, 2835);
    DibPut32(dib, 32, static_cast<uint32_t>(palette.size()));
    for (size_t i = 0; i < masks.size(); ++i) DibPut32(dib, 40 + i * 4, masks[i]);
    for (size_t i = 0; i < palette.size(); ++i) DibPut32(dib, tableAt + i * 4, palette[i]);
    for (int32_t y = 0; y < height; ++y) {
        // Bottom-up storage puts the top row last: with height 3, y = 0 lands in stored row 2.
        const size_t row = pixelsAt + rowBytes * static_cast<size_t>(topDown ? y : height - 1 - y);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t v = pixel(x, y);
            switch (bitCount) {
            case 1:
            case 4:
            case 8: {
                const int perByte = 8 / bitCount;
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0. The OR relies on the zeroed block, and an index wider than `bitCount`
                // would spill into pixels to its left.
                const int shift = 8 - bitCount * (x % perByte + 1);
                dib[row + static_cast<size_t>(x / perByte)] |= static_cast<uint8_t>(v << shift);
                break;
            }
            case 16:
                DibPut16(dib, row + static_cast<size_t>(x) * 2, v);
                break;
            case 24:
                // Low byte first turns 0x00RRGGBB into blue, green, red.
                dib[row + static_cast<size_t>(x) * 3] = static_cast<uint8_t>(v);
                dib[row + static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(v >> 8);
                dib[row + static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>(v >> 16);
                break;
            case 32:
                DibPut32(dib, row + static_cast<size_t>(x) * 4, v);
                break;
            default:
                break;
            }
        }
    }
    return dib;
}

std::vector<uint8_t> MakeDib24(int32_t width, int32_t height,
                               const std::function<uint32_t(int32_t, int32_t)>& colour) {
    return MakeDib(width, height, 24, {}, colour);
}
