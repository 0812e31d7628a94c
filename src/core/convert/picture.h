#pragma once

#include "base/error.h"
#include "convert/dib.h"
#include "page/page.h"

#include <array>
#include <cstdint>

// How a picture is fitted into its page (the pictureSquish preference).
enum PictureSquish : uint8_t {
    squishDirect = 0,       // one pixel a cell, reduced in proportion when larger than the page
    squishProportional = 1, // as Direct, the height first scaled by the cell's width / height
    squishFree = 2,         // stretched over the whole page both ways
};

// Renders a picture into `page`. The caller creates the page at the target size, all cells 0.
// The picture becomes a gray raster at the fitted size, one pixel per cell, centred (an odd
// margin puts the spare cell right and below). Grays are stretched over the picture's own
// darkest-to-lightest span, then each turns into the `grayChars` entry closest in darkness
// (prefs/fonts.h; the caller has them measured). A one-colour picture has no span to stretch
// and keeps its grays as they are. Cells the picture does not cover stay 0.
//
// `picture` holds `size` bytes: SVG if `vector` (rendered through the pictures port), else a
// packed DIB (convert/dib.h lists the formats understood). A `squishMode` other than Direct or
// Proportional means Free. Repeating the call with the same page and source, as a resize drag
// does, costs time by the page's cells rather than the picture's pixels.
//
// An unreadable or damaged picture, or one whose header promises more than the block holds, is
// reported once and gives EINVAL, leaving the page as it was; the same for a vector picture
// when no pictures port is installed.
Error PictureOnPage(Page& page, const uint8_t* picture, uint32_t size, bool vector, int squishMode,
                    const std::array<uint8_t, 256>& grayChars);

// The size a picture of pictureWidth x pictureHeight pixels takes in a page of
// pageWidth x pageHeight cells under `squishMode`, as PictureOnPage fits it (0 in either side
// when it gets no cell). Sizes beyond 16 bits are fitted with the same rounding.
void PictureFit(int32_t pictureWidth, int32_t pictureHeight, int16_t pageWidth, int16_t pageHeight,
                int squishMode, int16_t& width, int16_t& height);

// The natural size in pixels of a picture, as PictureOnPage reads it. EINVAL, reported, when it
// cannot be read.
Error PictureSize(const uint8_t* picture, uint32_t size, bool vector, int32_t& width,
                  int32_t& height);

// The stretched level of each darkness level of a picture of `pixels` pixels whose tally[v]
// have darkness v, as PictureOnPage stretches its raster: the lightest and the darkest
// thirtieth of the pixels to the ends.
std::array<uint8_t, 256> PictureContrastMap(const std::array<int32_t, 256>& tally, int32_t pixels);

// Where PictureOnPage draws a picture in a page: the source's size (and, for a bitmap, its
// layout), the fitted size (0 x 0 when no cell is drawn) and its top-left cell in the page.
struct PicturePlace {
    DibLayout layout;
    int32_t pictureWidth = 0, pictureHeight = 0;
    int16_t width = 0, height = 0;
    int atCol = 0, atRow = 0;
};

// The steps before any drawing, as PictureOnPage takes them: the source checked (a failure
// reported once and returned), then fitted into `page` under `squishMode` and centred.
Error PicturePlaceIn(const Page& page, const uint8_t* picture, uint32_t size, bool vector,
                     int squishMode, PicturePlace& place);

// Draws the placed picture over the whole 8-bit `raster` (white on entry) as PictureOnPage
// does, at the raster's size: each pixel the darkness of its nearest gray. A vector picture
// the pictures port cannot draw is reported and refused.
Error PictureReadGray(const PicturePlace& place, const uint8_t* picture, uint32_t size, bool vector,
                      Offscreen& raster);
