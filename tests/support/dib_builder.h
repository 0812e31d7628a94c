#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Packed device-independent bitmaps made in memory for the picture tests and benchmarks.

// Little-endian stores into a block.
void DibPut16(std::vector<uint8_t>& block, size_t at, uint32_t value);
void DibPut32(std::vector<uint8_t>& block, size_t at, uint32_t value);

// An uncompressed bitmap with a 40-byte header: `palette` entries (0x00RRGGBB) as its colour
// table (biClrUsed = their number), `masks` (red, green, blue; compression BI_BITFIELDS) after
// the header when not empty, then the rows, bottom-up unless `topDown`. `pixel(x, y)` (y = 0 the
// top row) gives the index, or the packed value for 16 and 32 bits, or 0x00RRGGBB for 24 bits.
std::vector<uint8_t> MakeDib(int32_t width, int32_t height, int bitCount,
                             const std::vector<uint32_t>& palette,
                             const std::function<uint32_t(int32_t, int32_t)>& pixel,
                             bool topDown = false, const std::vector<uint32_t>& masks = {});

// A 24-bit bitmap from a function giving each pixel's 0x00RRGGBB.
std::vector<uint8_t> MakeDib24(int32_t width, int32_t height,
                               const std::function<uint32_t(int32_t, int32_t)>& colour);
