/*
 * Counts the black pixels in each part of a character's cell, then puts these counts and the
 * whole-cell counts on one darkness scale for the picture set. MeasureCharShapes fills charShapes
 * from a drawing of all 256 codes, and MakePictureCharacters reads it together with charPixels and
 * the font size. Measuring must come first, with cells of fontWidth by fontHeight, or the part
 * areas would not match the counts.
 */
#include "prefs/picture_characters.h"

#include "page/cell_size.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"

#include <algorithm>
#include <vector>

std::array<std::array<int16_t, shapeParts>, 256> charShapes{};

namespace {

// For each pixel along a side of `size` pixels, the part of `parts` it lies in.
std::vector<int> PartOfPixel(int32_t size, int parts) {
    std::vector<int> partOf(static_cast<size_t>(std::max(size, 0)));
    // A part runs from its own start up to the next part's start. MakePictureCharacters takes its
    // areas from the same ShapePartStart bounds, so counts and areas agree.
    for (int p = 0; p < parts; ++p)
        for (int32_t at = ShapePartStart(size, p, parts); at < ShapePartStart(size, p + 1, parts);
             ++at)
            partOf[static_cast<size_t>(at)] = p;
    return partOf;
}

} // namespace

void MeasureCharShapes(const Offscreen& grid, int32_t cellWidth, int32_t cellHeight,
                       int32_t columns) {
    const std::vector<int> columnOf = PartOfPixel(cellWidth, shapeColumns);
    const std::vector<int> rowOf = PartOfPixel(cellHeight, shapeRows);
    for (int code = 0; code < 256; ++code) {
        const int32_t left = code % columns * cellWidth;
        const int32_t top = code / columns * cellHeight;
        std::array<int16_t, shapeParts>& parts = charShapes[static_cast<size_t>(code)];
        // The table outlives a measurement, so without this the counts of another font would add
        // to the last ones.
        parts.fill(0);
        for (int32_t y = 0; y < cellHeight; ++y) {
            const uint8_t* row = OffscreenRow(grid, top + y);
            for (int32_t x = 0; x < cellWidth; ++x) {
                if (!OffscreenRowBit(row, left + x)) continue;
                int16_t& count =
                    parts[static_cast<size_t>(rowOf[static_cast<size_t>(y)] * shapeColumns +
                                              columnOf[static_cast<size_t>(x)])];
                if (count < INT16_MAX) ++count;
            }
        }
    }
}

namespace {

// A count of black pixels over `area` pixels, as the darkness of a whole cell of `cell`
// pixels so dark, on the set's scale.
int16_t SetDarkness(int64_t pixels, int64_t area, int64_t cell, int64_t lightest, int64_t range) {
    // A set whose lightest and darkest characters measure the same has no scale to divide by.
    if (range == 0 || area <= 0) return 0;
    // With a cell of 200 pixels, lightest 20 and range 100, a part with 10 of its 20 pixels black
    // counts as 100 and gives (100 - 20) * 255 / 100 = 204. A blank part gives -51: parts may fall
    // outside 0 to 255, and only the int16_t limits clamp them.
    const int64_t scaled = (pixels * cell / area - lightest) * 255 / range;
    return static_cast<int16_t>(std::clamp<int64_t>(scaled, INT16_MIN, INT16_MAX));
}

} // namespace

PictureCharacters MakePictureCharacters() {
    PictureCharacters characters;
    characters.grayChars = grayChars;
    const auto& set = preferences.grayscaleCharacters;
    const PictureSetScale scale = MeasuredPictureSet();
    const size_t n = scale.count;
    const int32_t setLightest = scale.lightest;
    const int64_t range = scale.darkest - scale.lightest;
    const int64_t cell = int64_t{fontWidth} * fontHeight;
    std::array<bool, 256> taken{};
    for (size_t i = 0; i < n; ++i) {
        const auto code = static_cast<uint8_t>(set[i]);
        // A character repeated in the set yields one glyph, at its first place.
        if (taken[code]) continue;
        taken[code] = true;
        PictureGlyph glyph;
        glyph.code = code;
        glyph.darkness = SetDarkness(charPixels[code], cell, cell, setLightest, range);
        for (int p = 0; p < shapeParts; ++p) {
            const int column = p % shapeColumns, row = p / shapeColumns;
            const int64_t area = int64_t{ShapePartStart(fontWidth, column + 1, shapeColumns) -
                                         ShapePartStart(fontWidth, column, shapeColumns)} *
                                 (ShapePartStart(fontHeight, row + 1, shapeRows) -
                                  ShapePartStart(fontHeight, row, shapeRows));
            // A cell with fewer pixels along a side than parts leaves some parts empty; these take
            // the darkness of the whole character.
            glyph.parts[static_cast<size_t>(p)] =
                area > 0 ? SetDarkness(charShapes[code][static_cast<size_t>(p)], area, cell,
                                       setLightest, range)
                         : glyph.darkness;
        }
        characters.glyphs.push_back(glyph);
    }
    return characters;
}
