/*
 * Draws a picture, either a DIB or a vector picture, as characters on a page, one gray pixel per
 * cell. The source is checked and a centred rectangle fitted first, then the picture is read into
 * an 8-bit raster of exactly that many cells. A histogram of the raster gives a contrast map, and
 * that map followed by grayChars picks each cell's character. PictureReadGray relies on a place
 * that PicturePlaceIn has filled without error.
 */
#include "convert/picture.h"

#include "base/messages.h"
#include "convert/dib.h"
#include "page/cell_size.h"
#include "page/offscreen.h"
#include "page/plotting.h"
#include "ports/pictures_port.h"

#include <cerrno>
#include <climits>

namespace {

// The message for a picture that cannot be read.
constexpr int unreadablePicture = 430;

// Shows the message itself, so callers just pass the EINVAL on and must not report it again.
Error Unreadable() {
    ShowString(unreadablePicture);
    return EINVAL;
}

// tally[v]: how many raster pixels have darkness v.
std::array<int32_t, 256> Histogram(const Offscreen& raster) {
    std::array<int32_t, 256> tally{};
    for (int32_t y = 0; y < raster.height; ++y) {
        const uint8_t* row = OffscreenRow(raster, y);
        for (int32_t x = 0; x < raster.width; ++x) ++tally[row[x]];
    }
    return tally;
}

// Stretches the levels between the lightest and the darkest thirtieth of the pixels over the
// whole range. When both ends fall on the same level (a picture of one colour, or nearly so)
// there is no range to stretch: each level then keeps its own darkness, so a white picture
// stays blank and a black one dark, rather than every pixel turning black.
std::array<uint8_t, 256> ContrastMap(const std::array<int32_t, 256>& tally, int32_t pixels) {
    // With fewer than 30 pixels the limit is 0, so both scans stop at once, at 0 and 255, and
    // every level maps to itself. With 2000 pixels it is 66, and each scan stops at the level
    // where its 66th pixel is reached.
    const int32_t limit = pixels / 30;
    int lowest = 0;
    for (int32_t remaining = limit; lowest < 255; ++lowest) {
        remaining -= tally[static_cast<size_t>(lowest)];
        if (remaining <= 0) break;
    }
    int highest = 255;
    for (int32_t remaining = limit; highest > 0; --highest) {
        remaining -= tally[static_cast<size_t>(highest)];
        if (remaining <= 0) break;
    }
    std::array<uint8_t, 256> mapTable{};
    if (lowest == highest) {
        for (int level = 0; level < 256; ++level)
            mapTable[static_cast<size_t>(level)] = static_cast<uint8_t>(level);
        return mapTable;
    }
    // With lowest 50 and highest 200, level 100 becomes 50 * 255 / 150 = 85; levels up to 50 give
    // 0 and those from 200 give 255.
    for (int level = 0; level < 256; ++level) {
        uint8_t mapped = 255;
        if (level < lowest)
            mapped = 0;
        else if (level < highest)
            mapped = static_cast<uint8_t>((level - lowest) * 255 / (highest - lowest));
        mapTable[static_cast<size_t>(level)] = mapped;
    }
    return mapTable;
}

} // namespace

void PictureFit(int32_t pictureWidth, int32_t pictureHeight, int16_t pageWidth, int16_t pageHeight,
                int squishMode, int16_t& width, int16_t& height) {
    width = pageWidth;
    height = pageHeight;
    // Only the low byte of the mode counts, and a mode not listed here keeps the full page size,
    // whatever the picture's proportions.
    switch (static_cast<uint8_t>(squishMode)) {
    case squishDirect:
        ScaleSizeWide(width, height, pictureWidth, pictureHeight);
        break;
    case squishProportional:
        // The picture's height is first converted to the proportions of a character cell: with
        // cells 8 wide and 16 high, 400 pixels count as 200. The 64-bit product cannot overflow,
        // and a font height of 0 is taken as 1.
        ScaleSizeWide(width, height, pictureWidth,
                      int64_t{pictureHeight} * fontWidth / (fontHeight > 0 ? fontHeight : 1));
        break;
    default:
        break;
    }
}

Error PictureSize(const uint8_t* picture, uint32_t size, bool vector, int32_t& width,
                  int32_t& height) {
    if (vector) {
        PicturesPort* port = Pictures();
        if (!port || port->VectorSize(picture, size, width, height) != 0 || width <= 0 ||
            height <= 0)
            return Unreadable();
        return 0;
    }
    DibLayout layout;
    if (DibParse(picture, size, layout) != 0) return Unreadable();
    width = layout.width;
    height = layout.height;
    return 0;
}

Error PicturePlaceIn(const Page& page, const uint8_t* picture, uint32_t size, bool vector,
                     int squishMode, PicturePlace& place) {
    // Everything about the source is checked before anything is made.
    place = PicturePlace{};
    if (vector) {
        if (Error error = PictureSize(picture, size, true, place.pictureWidth, place.pictureHeight))
            return error;
    } else {
        // The layout is kept in `place` because PictureReadGray stretches from it later.
        if (DibParse(picture, size, place.layout) != 0) return Unreadable();
        place.pictureWidth = place.layout.width;
        place.pictureHeight = place.layout.height;
    }

    // A page without cells is not an error, but it is tested only after the source, so a bad
    // picture is still reported.
    if (page.width <= 0 || page.height <= 0) return 0;
    if (page.data.size() < static_cast<size_t>(page.width) * static_cast<size_t>(page.height))
        return ReportError(EINVAL);
    PictureFit(place.pictureWidth, place.pictureHeight, page.width, page.height, squishMode,
               place.width, place.height);
    if (place.width <= 0 || place.height <= 0) {
        place.width = place.height = 0;
        return 0;
    }
    // An odd spare cell goes to the right or below: 61 columns on a page of 80 start at column 9
    // and leave 10 after them.
    place.atCol = (page.width - place.width) / 2;
    place.atRow = (page.height - place.height) / 2;
    return 0;
}

Error PictureReadGray(const PicturePlace& place, const uint8_t* picture, uint32_t size, bool vector,
                      Offscreen& raster) {
    // The port is used without a null test because PicturePlaceIn has already failed for a vector
    // picture when there is none.
    if (vector) return Pictures()->DrawVector(raster, picture, size) != 0 ? Unreadable() : 0;
    DibStretchGray(place.layout, raster);
    return 0;
}

Error PictureOnPage(Page& page, const uint8_t* picture, uint32_t size, bool vector, int squishMode,
                    const std::array<uint8_t, 256>& grayChars) {
    PicturePlace place;
    if (Error error = PicturePlaceIn(page, picture, size, vector, squishMode, place)) return error;
    const int16_t width = place.width, height = place.height;
    if (width <= 0 || height <= 0) return 0;
    const int atCol = place.atCol, atRow = place.atRow;

    Offscreen raster; // made white
    if (Error error = MyCreateOffscreen(raster, width, height, 8)) return error;
    // Cells are written only after this last step that can fail, so an error leaves the page's
    // cells as they were.
    if (Error error = PictureReadGray(place, picture, size, vector, raster)) return error;

    const std::array<uint8_t, 256> mapTable =
        ContrastMap(Histogram(raster), int32_t{width} * height);
    // Joins the contrast map and grayChars into one table, so each cell costs a single lookup.
    std::array<uint8_t, 256> cellOf{};
    for (size_t level = 0; level < 256; ++level) cellOf[level] = grayChars[mapTable[level]];
    for (int32_t r = 0; r < height; ++r) {
        const uint8_t* pixel = OffscreenRow(raster, r);
        uint8_t* cell = &page.At(atCol, atRow + r);
        for (int32_t c = 0; c < width; ++c) cell[c] = cellOf[pixel[c]];
    }
    return 0;
}

// The tally must add up to `pixels`, since the scans for both ends count down from a thirtieth of
// it.
std::array<uint8_t, 256> PictureContrastMap(const std::array<int32_t, 256>& tally, int32_t pixels) {
    return ContrastMap(tally, pixels);
}
