#pragma once

#include "base/error.h"
#include "page/offscreen.h"

#include <array>
#include <cstdint>

// Reading a packed device-independent bitmap: a header (the 40-byte info header or a longer
// one, or the old 12-byte core header), the colour masks where they follow it, the colour
// table, then the pixel rows, each padded to 4 bytes, bottom-up (or top-down when the height
// is negative). Uncompressed rows of 1, 4, 8, 16, 24 and 32 bits, with or without a colour
// table, and 16 and 32 bits with their masks are read; compressed rows are not.

// Where the parts of a checked bitmap lie in its block. Everything here lies inside it.
struct DibLayout {
    int32_t width = 0;  // pixels, at least 1
    int32_t height = 0; // rows, at least 1
    bool topDown = false;
    int32_t bitCount = 0;
    uint32_t rowBytes = 0;
    const uint8_t* pixels = nullptr; // the first row in memory
    // 1, 4 and 8 bits: the darkness of each index (indices past the table read as white).
    std::array<uint8_t, 256> paletteDarkness{};
    // 16 and 32 bits: the red, green and blue masks.
    std::array<uint32_t, 3> masks{};
};

// Checks the header against the block: sizes, bit count, compression, colour count, masks and
// rows must all fit in `size` bytes. EINVAL when they do not (nothing reported here).
Error DibParse(const uint8_t* dib, uint32_t size, DibLayout& layout);

// Stretches the bitmap over the whole 8-bit raster by dropping or repeating rows and columns
// (never blending): raster pixel (x, y) shows the source pixel under its centre. Each pixel
// becomes the darkness of its nearest gray.
void DibStretchGray(const DibLayout& layout, Offscreen& raster);
