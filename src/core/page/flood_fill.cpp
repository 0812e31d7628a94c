#include "page/offscreen.h"

#include "page/raster_spans.h"

#include <vector>

namespace {

// A row still to explore, next to a run [left, right) of the row `dy` before it that has just
// been filled.
struct Segment {
    int32_t y;
    int32_t left;
    int32_t right;
    int32_t dy;
};

} // namespace

// Scanline fill with an explicit stack of segments: each run is painted as soon as it is found,
// so a painted pixel never matches the surface again and every row is scanned a bounded number
// of times.
bool OffscreenFloodFill(Offscreen& offscreen, int32_t x, int32_t y, uint8_t surface, uint8_t fill) {
    if (x < 0 || y < 0 || x >= offscreen.width || y >= offscreen.height) return false;
    const uint8_t from = RasterValue(offscreen, surface), to = RasterValue(offscreen, fill);
    const int32_t width = offscreen.width, height = offscreen.height;
    uint8_t* seedRow = OffscreenRow(offscreen, y);
    if (SpanEnd(offscreen, seedRow, x, x + 1, from) == x) return false;
    if (from == to) return true;

    std::vector<Segment> stack;
    auto push = [&](int32_t row, int32_t left, int32_t right, int32_t dy) {
        if (row >= 0 && row < height) stack.push_back({row, left, right, dy});
    };
    const int32_t seedLeft = SpanStart(offscreen, seedRow, x, 0, from);
    const int32_t seedRight = SpanEnd(offscreen, seedRow, x, width, from);
    PaintSpan(offscreen, seedRow, seedLeft, seedRight, to);
    push(y - 1, seedLeft, seedRight, -1);
    push(y + 1, seedLeft, seedRight, 1);

    while (!stack.empty()) {
        const Segment segment = stack.back();
        stack.pop_back();
        uint8_t* row = OffscreenRow(offscreen, segment.y);
        int32_t at = NextMatch(offscreen, row, segment.left, segment.right, from);
        while (at < segment.right) {
            // Only the run under the segment's left end can reach further left; any later one
            // starts just after a pixel that is not the surface.
            const int32_t left = at == segment.left ? SpanStart(offscreen, row, at, 0, from) : at;
            const int32_t right = SpanEnd(offscreen, row, at, width, from);
            PaintSpan(offscreen, row, left, right, to);
            push(segment.y + segment.dy, left, right, segment.dy);
            // Where the run overhangs the row it came from, look back into that row too.
            if (left < segment.left) push(segment.y - segment.dy, left, segment.left, -segment.dy);
            if (right > segment.right)
                push(segment.y - segment.dy, segment.right, right, -segment.dy);
            at = NextMatch(offscreen, row, right, segment.right, from);
        }
    }
    return true;
}
