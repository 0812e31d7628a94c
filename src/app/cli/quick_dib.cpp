/*
 * Lays pixels out as a bitmap in memory, writing numbers low byte first whatever the machine's own
 * byte order.
 */
#include "app/cli/quick_dib.h"

#include <cstddef>

namespace {

void Put32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

} // namespace

std::vector<uint8_t> QuickDib32(const std::vector<uint32_t>& pixels, int width, int height) {
    const size_t rowBytes = size_t(width) * 4;
    // Zero-filled, so header fields not set below stay 0.
    std::vector<uint8_t> dib(40 + rowBytes * size_t(height), 0);
    uint8_t* h = dib.data();
    Put32(h, 40);
    Put32(h + 4, static_cast<uint32_t>(width));
    Put32(h + 8, static_cast<uint32_t>(height));
    h[12] = 1;  // planes
    h[14] = 32; // bits a pixel
    Put32(h + 20, static_cast<uint32_t>(rowBytes * size_t(height)));
    for (int y = 0; y < height; ++y) {
        // Rows are flipped: with height 3, input row 0 lands at 40 + 2 * rowBytes and row 2 right
        // after the header.
        uint8_t* out = h + 40 + rowBytes * size_t(height - 1 - y);
        const uint32_t* in = pixels.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) Put32(out + 4 * x, in[x]);
    }
    return dib;
}
