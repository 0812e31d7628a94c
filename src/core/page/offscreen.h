#pragma once

#include "base/error.h"
#include "base/geometry.h"

#include <cstdint>
#include <vector>

// A memory raster that tools draw into and then read back pixel by pixel.
//
// Layout, which every reader relies on: rows are stored bottom-up (image row y starts at byte
// (height - 1 - y) * widthBytes) and padded to a multiple of 4 bytes. Depth 1 holds eight pixels
// a byte, the leftmost in the most significant bit, 1 black and 0 white. Depth 8 holds one byte a
// pixel, its darkness: 0 white, 255 black.
//
// Colours are given as darkness everywhere (offWhite .. offBlack); a 1-bit raster stores black
// for a darkness of 128 or more. Drawing clips to the raster, so any coordinates are safe.
// The record is a value: copying it copies the pixels.
struct Offscreen {
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    int32_t widthBytes = 0;
    std::vector<uint8_t> bits;
};

constexpr uint8_t offWhite = 0;
constexpr uint8_t offBlack = 255;

// Makes a raster of width x height pixels of `depth` 1 or 8, all white (0 x 0 is an empty but
// valid raster). A depth other than 1 or 8 or a negative size is refused with a reported EINVAL;
// a raster above 2 GiB, or memory running out, with a reported ENOMEM. On failure the raster is
// left empty.
Error MyCreateOffscreen(Offscreen& offscreen, int32_t width, int32_t height, int32_t depth);
// Frees the pixels and leaves an empty raster.
void MyDisposeOffscreen(Offscreen& offscreen);

// Image row y (0 at the top); the caller passes 0 <= y < height.
inline uint8_t* OffscreenRow(Offscreen& offscreen, int32_t y) {
    return offscreen.bits.data() + static_cast<size_t>(offscreen.height - 1 - y) *
                                       static_cast<size_t>(offscreen.widthBytes);
}
inline const uint8_t* OffscreenRow(const Offscreen& offscreen, int32_t y) {
    return offscreen.bits.data() + static_cast<size_t>(offscreen.height - 1 - y) *
                                       static_cast<size_t>(offscreen.widthBytes);
}
// Pixel x of a 1-bit row: true for black.
inline bool OffscreenRowBit(const uint8_t* row, int32_t x) {
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

// The pixel's darkness (a 1-bit raster gives 0 or 255); 0 off the raster.
uint8_t OffscreenGetPixel(const Offscreen& offscreen, int32_t x, int32_t y);
void OffscreenSetPixel(Offscreen& offscreen, int32_t x, int32_t y, uint8_t darkness);

// Fills the pixels of [left, right) x [top, bottom). A filled shape drawn with no outline pen
// over (l, t, r, b) covers (l, t, r - 1, b - 1) here: pass the shape's box less one.
void OffscreenFillRect(Offscreen& offscreen, const Rect& rect, uint8_t darkness);

// A one-pixel line from (x1, y1) toward (x2, y2) that leaves out its end point: one pixel for
// each step along the longer axis, starting with (x1, y1). The other coordinate is the exact
// line's rounded to the nearest pixel; where the exact line passes midway between two pixels the
// one with the smaller coordinate wins, so a line and its reverse cover the same pixels (but for
// the end point each leaves out). Aiming at twice the distance, (2 * x2 - x1, 2 * y2 - y1), draws
// (x2, y2) as well, since the doubled line passes through it exactly.
void OffscreenLine(Offscreen& offscreen, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   uint8_t darkness);

// The outline of the ellipse inscribed in `bounds`, drawn with a pen that stays inside the
// bounds: `penWidth` pixels thick across the left and right ends and `penHeight` across the top
// and bottom (each at least 1). A pixel belongs to the ellipse when its centre lies inside it;
// the outline is the ellipse less the one inscribed in `bounds` shrunk by the pen on each side
// (a pen as thick as half the box gives a filled ellipse), with the steps of a thin slanting
// outline joined so that the outline is unbroken: no gap lets a four-connected fill through.
// However narrow or flat, it touches every side of the box: an end row that no pixel centre
// reaches keeps its middle pixels, and the middle rows reach both ends.
// Boxes larger than 32768 pixels a side draw nothing.
void OffscreenEllipse(Offscreen& offscreen, const Rect& bounds, int32_t penWidth, int32_t penHeight,
                      uint8_t darkness);

// Paints `fill` over every pixel of colour `surface` that is connected to (x, y) through pixels
// of that colour, left, right, up and down (two areas meeting only at a corner stay apart).
// Returns false, painting nothing, when the seed lies off the raster or is not of `surface`.
bool OffscreenFloodFill(Offscreen& offscreen, int32_t x, int32_t y, uint8_t surface, uint8_t fill);
