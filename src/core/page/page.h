#pragma once

#include "base/error.h"
#include "base/geometry.h"

#include <cstdint>
#include <vector>

// How a source cell is copied onto a destination cell. Only the low byte of a value counts;
// 4 and above copy nothing.
enum Transparency : uint8_t {
    opaque = 0,           // source 0 arrives as a space
    nullTransparent = 1,  // source 0 leaves the destination alone
    spaceTransparent = 2, // source 0 and 32 leave the destination alone
    directCopy = 3,       // bytes copied as they are, 0 included
    ignoreFront = 4,      // nothing is written
};

// A grid of one-byte cells, row-major: cell (c, r) is data[r * width + c].
// 0 is an empty cell (shown and written as a space), 32 a blank, anything else a character.
struct Page {
    int16_t width = 0;
    int16_t height = 0;
    std::vector<uint8_t> data;

    uint8_t* Cells() { return data.data(); }
    const uint8_t* Cells() const { return data.data(); }
    uint8_t& At(int col, int row) { return data[static_cast<size_t>(row) * width + col]; }
    uint8_t At(int col, int row) const { return data[static_cast<size_t>(row) * width + col]; }
};

// Makes `page` width x height cells of 0. On failure the page has no data.
Error PageNew(Page& page, int16_t width, int16_t height);
// Keeps the overlapping top-left cells; added cells hold 0. On failure the page is unchanged.
Error PageResize(Page& page, int16_t width, int16_t height);
// Frees the cells (width and height are left as they were).
void PageKill(Page& page);

// Copies cells from the source array starting at (fromCol, fromRow) into the destination
// starting at (atCol, atRow), clipped to both arrays and applying `transparency`. Nothing outside
// either array is touched.
void PageDataBlit(uint8_t* destPtr, int16_t destWidth, int16_t destHeight, int16_t atCol,
                  int16_t atRow, const uint8_t* sourcePtr, int16_t sourceWidth,
                  int16_t sourceHeight, int16_t fromCol, int16_t fromRow, int transparency);
// The whole of `sourcePage` onto `page` at (atCol, atRow).
void PageMerge(Page& page, const Page& sourcePage, int16_t atCol, int16_t atRow, int transparency);
// Fills `page` (already sized) from `sourcePage` at (fromCol, fromRow), opaque.
void PageLift(Page& page, const Page& sourcePage, int16_t fromCol, int16_t fromRow);

// Shrinks `rect` to the cells that are neither 0 nor 32 (only bottom and right unless
// `fromsToo`); leaves it as it was when it holds none.
void PageAutoReduce(const Page& page, Rect& rect, bool fromsToo);
// Measures a text wrapped at the width passed in `width`: widest line and number of lines.
void PagePointerDims(const uint8_t* textPointer, uint32_t dataSize, int16_t& width,
                     int16_t& height);
