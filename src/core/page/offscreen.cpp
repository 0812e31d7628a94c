/*
 * Creates, empties and reads back the memory rasters, whose bottom-up row order stays hidden
 * behind OffscreenRow.
 */
#include "page/offscreen.h"

#include <algorithm>
#include <cerrno>
#include <climits>

Error MyCreateOffscreen(Offscreen& offscreen, int32_t width, int32_t height, int32_t depth) {
    MyDisposeOffscreen(offscreen);
    if ((depth != 1 && depth != 8) || width < 0 || height < 0) return ReportError(EINVAL);
    // Rounds the row up to whole 32-bit units: 33 pixels at depth 1 give (33 + 31) / 32 * 4 = 8
    // bytes. The 64-bit arithmetic keeps large widths from overflowing.
    const int64_t widthBytes = (int64_t{depth} * width + 31) / 32 * 4;
    // Rows are addressed with 32-bit offsets by the readers.
    if (widthBytes * height > INT32_MAX) return ReportError(ENOMEM);
    // The fields are set only after the allocation succeeds, so a failure leaves the raster empty
    // as disposed above.
    std::vector<uint8_t> bits;
    Error error = Allocate(bits, static_cast<size_t>(widthBytes * height));
    if (error) return error;
    offscreen.width = width;
    offscreen.height = height;
    offscreen.depth = depth;
    offscreen.widthBytes = static_cast<int32_t>(widthBytes);
    offscreen.bits = std::move(bits);
    return 0;
}

void MyDisposeOffscreen(Offscreen& offscreen) {
    offscreen = Offscreen{};
}

uint8_t OffscreenGetPixel(const Offscreen& offscreen, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= offscreen.width || y >= offscreen.height) return offWhite;
    const uint8_t* row = OffscreenRow(offscreen, y);
    if (offscreen.depth == 1) return OffscreenRowBit(row, x) ? offBlack : offWhite;
    return row[x];
}
