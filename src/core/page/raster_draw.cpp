#include "page/offscreen.h"

#include "page/raster_spans.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Beyond this the products in the exact line arithmetic could overflow 64 bits.
constexpr int64_t lineCoordinateLimit = int64_t{1} << 24;
// Beyond this the ellipse's 4th-power terms could overflow 64 bits.
constexpr int64_t ellipseExtentLimit = int64_t{1} << 15;

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
int64_t CeilDiv(int64_t a, int64_t b) {
    return -FloorDiv(-a, b);
}

// How far the minor coordinate has moved after `step` steps along the major axis, rounded to the
// nearest pixel; a tie goes toward the smaller coordinate, which is the lower offset when the
// minor coordinate grows and the higher one when it shrinks.
int64_t MinorOffset(int64_t step, int64_t major, int64_t minor, bool growing) {
    const int64_t twice = 2 * step * minor;
    return growing ? (twice + major - 1) / (2 * major) : (twice + major) / (2 * major);
}

// The largest m >= 0 with m^2 * scale <= bound (or < bound when `strict`); bound >= 0 and, when
// strict, > 0.
int64_t LargestRoot(int64_t bound, int64_t scale, bool strict) {
    int64_t m = static_cast<int64_t>(std::sqrt(static_cast<double>(bound) / scale));
    auto fits = [&](int64_t v) { return strict ? v * v * scale < bound : v * v * scale <= bound; };
    while (m > 0 && !fits(m)) --m;
    while (fits(m + 1)) ++m;
    return m;
}

// The pixel columns [from, to) whose doubled centre offset 2x + 1 - (left + right) lies within
// +-m.
void CentredSpan(int64_t left, int64_t right, int64_t m, int64_t& from, int64_t& to) {
    from = CeilDiv(left + right - 1 - m, 2);
    to = FloorDiv(left + right - 1 + m, 2) + 1;
}

// The largest doubled pixel offset of the given parity within +-m.
int64_t PixelReach(int64_t m, int64_t parity) {
    return (m - parity) % 2 == 0 ? m : m - 1;
}

void PaintClipped(Offscreen& offscreen, uint8_t* row, int64_t from, int64_t to, uint8_t value) {
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, offscreen.width);
    if (from < to)
        PaintSpan(offscreen, row, static_cast<int32_t>(from), static_cast<int32_t>(to), value);
}

} // namespace

void OffscreenSetPixel(Offscreen& offscreen, int32_t x, int32_t y, uint8_t darkness) {
    if (x < 0 || y < 0 || x >= offscreen.width || y >= offscreen.height) return;
    PaintSpan(offscreen, OffscreenRow(offscreen, y), x, x + 1, RasterValue(offscreen, darkness));
}

void OffscreenFillRect(Offscreen& offscreen, const Rect& rect, uint8_t darkness) {
    const int32_t left = std::max(rect.left, 0), right = std::min(rect.right, offscreen.width);
    const int32_t top = std::max(rect.top, 0), bottom = std::min(rect.bottom, offscreen.height);
    if (left >= right) return;
    const uint8_t value = RasterValue(offscreen, darkness);
    for (int32_t y = top; y < bottom; ++y)
        PaintSpan(offscreen, OffscreenRow(offscreen, y), left, right, value);
}

void OffscreenLine(Offscreen& offscreen, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   uint8_t darkness) {
    for (int64_t v : {x1, y1, x2, y2})
        if (std::llabs(v) > lineCoordinateLimit) return;
    const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
    const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
    const bool xMajor = adx >= ady;
    const int64_t steps = xMajor ? adx : ady;
    if (steps == 0) return;

    // Walk the major axis only over the steps that land on the raster.
    const int64_t start = xMajor ? x1 : y1, extent = xMajor ? offscreen.width : offscreen.height;
    const int64_t direction = (xMajor ? dx : dy) > 0 ? 1 : -1;
    int64_t first = 0, last = steps; // steps [first, last)
    if (direction > 0) {
        first = std::max(first, -start);
        last = std::min(last, extent - start);
    } else {
        first = std::max(first, start - extent + 1);
        last = std::min(last, start + 1);
    }

    const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    const int64_t minorStart = xMajor ? y1 : x1;
    const bool growing = (xMajor ? dy : dx) >= 0;
    const uint8_t value = RasterValue(offscreen, darkness);
    for (int64_t step = first; step < last; ++step) {
        const int64_t along = start + direction * step;
        const int64_t offset = MinorOffset(step, major, minor, growing);
        const int64_t across = growing ? minorStart + offset : minorStart - offset;
        const int64_t x = xMajor ? along : across, y = xMajor ? across : along;
        if (x < 0 || y < 0 || x >= offscreen.width || y >= offscreen.height) continue;
        const int32_t px = static_cast<int32_t>(x);
        PaintSpan(offscreen, OffscreenRow(offscreen, static_cast<int32_t>(y)), px, px + 1, value);
    }
}

void OffscreenEllipse(Offscreen& offscreen, const Rect& bounds, int32_t penWidth, int32_t penHeight,
                      uint8_t darkness) {
    // Doubled coordinates keep everything whole: the doubled radii are the box's extents and a
    // pixel centre's doubled offset from the ellipse's centre is 2x + 1 - (left + right).
    const int64_t left = bounds.left, top = bounds.top, right = bounds.right;
    const int64_t bottom = bounds.bottom;
    const int64_t a = right - left, b = bottom - top;
    if (a <= 0 || b <= 0 || a > ellipseExtentLimit || b > ellipseExtentLimit) return;
    const int64_t innerA = a - 2 * int64_t{std::max(penWidth, 1)};
    const int64_t innerB = b - 2 * int64_t{std::max(penHeight, 1)};
    const bool hollow = innerA > 0 && innerB > 0;

    const uint8_t value = RasterValue(offscreen, darkness);
    // Doubled centre offsets of the pixels in a row are all odd or all even.
    const int64_t parity = (left + right) % 2 == 0 ? 1 : 0;
    auto outerReach = [&](int64_t dy) {
        // Inside when dx^2 / a^2 + dy^2 / b^2 <= 1, that is dx^2 * b^2 <= a^2 * (b^2 - dy^2).
        return LargestRoot(a * a * (b * b - dy * dy), b * b, false);
    };
    const int64_t rowFrom = std::max<int64_t>(top, 0);
    const int64_t rowTo = std::min<int64_t>(bottom, offscreen.height);
    for (int64_t y = rowFrom; y < rowTo; ++y) {
        const int64_t dy = 2 * y + 1 - top - bottom; // |dy| < b
        const int64_t outer = outerReach(dy);
        int64_t from, to;
        CentredSpan(left, right, outer, from, to);
        uint8_t* row = OffscreenRow(offscreen, static_cast<int32_t>(y));
        // A very narrow or very flat ellipse passes between the pixel centres of its extreme
        // rows or columns; it still touches every side of its box, so those rows keep their
        // middle pixels and the middle rows reach both ends.
        if (from >= to) CentredSpan(left, right, parity, from, to);
        if (std::llabs(dy) <= 1) {
            PaintClipped(offscreen, row, left, from, value);
            PaintClipped(offscreen, row, to, right, value);
        }
        if (!hollow || std::llabs(dy) >= innerB) {
            PaintClipped(offscreen, row, from, to, value);
            continue;
        }
        // The inner ellipse is open: its own boundary belongs to the outline.
        int64_t hole =
            LargestRoot(innerA * innerA * (innerB * innerB - dy * dy), innerB * innerB, true);
        // Where the outline slants, a thin pen would leave steps that touch nothing: keep the
        // row's run reaching back to the outermost pixel of the row beyond it (toward the top
        // or bottom edge), and keep its own outermost pixel. So the outline has no gap that a
        // four-connected fill could pass.
        const int64_t beyond = PixelReach(outerReach(dy <= 0 ? dy - 2 : dy + 2), parity);
        hole = std::min({hole, beyond, PixelReach(outer, parity) - 2});
        int64_t holeFrom, holeTo;
        CentredSpan(left, right, hole, holeFrom, holeTo);
        PaintClipped(offscreen, row, from, holeFrom, value);
        PaintClipped(offscreen, row, holeTo, to, value);
    }
}
