#pragma once

#include "page/offscreen.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

// Runs of equal pixels within one image row, for the fills; inline, as the flood fill calls
// them for every run it finds. `value` is a stored value: 0 or 1 at depth 1, the byte at
// depth 8 (RasterValue). 1-bit rows are handled a byte at a time.

inline uint8_t RasterValue(const Offscreen& offscreen, uint8_t darkness) {
    return offscreen.depth == 1 ? (darkness >= 128 ? 1 : 0) : darkness;
}

namespace rasterSpans {

// Bits at or right of MSB-first position `pos` within a byte.
inline uint8_t FromPosition(int32_t pos) {
    return static_cast<uint8_t>(0xFFu >> pos);
}
// Bits at or left of position `pos`.
inline uint8_t UpToPosition(int32_t pos) {
    return static_cast<uint8_t>(0xFFu << (7 - pos));
}

inline void ApplyMask(uint8_t& byte, uint8_t mask, uint8_t value) {
    byte = value ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}

// The bits of `byte` that differ from (or, with `equal`, match) a 1-bit `value`.
inline uint8_t Bits(uint8_t byte, uint8_t value, bool equal) {
    const uint8_t diff = value ? static_cast<uint8_t>(~byte) : byte;
    return equal ? static_cast<uint8_t>(~diff) : diff;
}

// The first pixel in [from, limit) whose match with `value` equals `equal`.
inline int32_t FindBit(const uint8_t* row, int32_t from, int32_t limit, uint8_t value, bool equal) {
    int32_t x = from;
    while (x < limit) {
        const int32_t index = x >> 3;
        const uint8_t hits = Bits(row[index], value, equal) & FromPosition(x & 7);
        if (hits) return std::min(limit, index * 8 + std::countl_zero(hits));
        x = (index + 1) * 8;
    }
    return limit;
}

} // namespace rasterSpans

// Sets pixels [from, to) of `row`; the caller clips to the raster.
inline void PaintSpan(const Offscreen& offscreen, uint8_t* row, int32_t from, int32_t to,
                      uint8_t value) {
    if (from >= to) return;
    if (offscreen.depth != 1) {
        std::memset(row + from, value, static_cast<size_t>(to - from));
        return;
    }
    const int32_t first = from >> 3, last = (to - 1) >> 3;
    const uint8_t head = rasterSpans::FromPosition(from & 7),
                  tail = rasterSpans::UpToPosition((to - 1) & 7);
    if (first == last) {
        rasterSpans::ApplyMask(row[first], head & tail, value);
        return;
    }
    rasterSpans::ApplyMask(row[first], head, value);
    if (last > first + 1)
        std::memset(row + first + 1, value ? 0xFF : 0x00, static_cast<size_t>(last - first - 1));
    rasterSpans::ApplyMask(row[last], tail, value);
}

// The first pixel in [from, limit) that is not `value`, or `limit`.
inline int32_t SpanEnd(const Offscreen& offscreen, const uint8_t* row, int32_t from, int32_t limit,
                       uint8_t value) {
    if (offscreen.depth == 1) return rasterSpans::FindBit(row, from, limit, value, false);
    int32_t x = from;
    while (x < limit && row[x] == value) ++x;
    return x;
}

// The first pixel in [from, limit) that is `value`, or `limit`.
inline int32_t NextMatch(const Offscreen& offscreen, const uint8_t* row, int32_t from,
                         int32_t limit, uint8_t value) {
    if (offscreen.depth == 1) return rasterSpans::FindBit(row, from, limit, value, true);
    int32_t x = from;
    while (x < limit && row[x] != value) ++x;
    return x;
}

// Where the run of `value` that ends just before `end` starts, no further left than `lowest`.
inline int32_t SpanStart(const Offscreen& offscreen, const uint8_t* row, int32_t end,
                         int32_t lowest, uint8_t value) {
    int32_t x = end;
    if (offscreen.depth != 1) {
        while (x > lowest && row[x - 1] == value) --x;
        return x;
    }
    while (x > lowest) {
        const int32_t index = (x - 1) >> 3;
        const uint8_t misses =
            rasterSpans::Bits(row[index], value, false) & rasterSpans::UpToPosition((x - 1) & 7);
        if (misses) return std::max(lowest, index * 8 + 8 - std::countr_zero(misses));
        x = index * 8;
    }
    return lowest;
}
