// The Bucket's fill: a one-bit class map of the page, flooded from the seed, and the cells whose
// pixel the flood changed.
#include "tools/tool_bucket.h"

#include "page/offscreen.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Black for every character that bounds the seed's area.
std::array<uint8_t, 256> BoundaryTable(uint8_t inCharacter) {
    std::array<uint8_t, 256> black{};
    const bool blankSeed = inCharacter == 0 || inCharacter == ' ';
    for (int c = 0; c < 256; ++c) {
        const bool blank = c == 0 || c == ' ';
        // From a blank seed, 0 and space count as one class and anything else is a boundary. From
        // a seed of 'A', everything but 'A' is black, blanks included.
        black[c] = blankSeed ? !blank : c != inCharacter;
    }
    return black;
}

void PaintClassMap(const Page& page, Offscreen& source, uint8_t inCharacter) {
    const std::array<uint8_t, 256> black = BoundaryTable(inCharacter);
    const int width = page.width;
    for (int row = 0; row < page.height; ++row) {
        const uint8_t* cells = page.Cells() + static_cast<size_t>(row) * width;
        uint8_t* bits = OffscreenRow(source, row);
        int col = 0;
        for (; col + 8 <= width; col += 8) {
            unsigned byte = 0;
            // The leftmost cell lands in the highest bit: if only the first of eight cells is a
            // boundary, the byte is 0x80.
            for (int k = 0; k < 8; ++k) byte = (byte << 1) | black[cells[col + k]];
            bits[col >> 3] = static_cast<uint8_t>(byte);
        }
        if (col < width) {
            unsigned byte = 0;
            // Pads a partial last byte with white. At width 10, col is 8 here: two cells give bits
            // 7 and 6, and the other six are 0.
            for (int k = 0; k < 8; ++k)
                byte = (byte << 1) | (col + k < width ? black[cells[col + k]] : 0u);
            bits[col >> 3] = static_cast<uint8_t>(byte);
        }
    }
}

// Writes `character` into every cell whose pixel differs between the two maps.
void WriteFilled(Page& page, const Offscreen& source, const Offscreen& result, uint8_t character) {
    const int width = page.width;
    const int bytes = (width + 7) / 8;
    for (int row = 0; row < page.height; ++row) {
        const uint8_t* before = OffscreenRow(source, row);
        const uint8_t* after = OffscreenRow(result, row);
        uint8_t* cells = &page.At(0, row);
        for (int i = 0; i < bytes; ++i) {
            // The flood only turns white to black and boundaries are black in both maps, so a 1
            // bit marks exactly a flooded cell.
            const uint8_t changed = before[i] ^ after[i];
            if (!changed) continue;
            // Keeps padding bits from reaching past the row: at width 10 the second byte has col 8
            // and count 2.
            const int col = i * 8, count = std::min(8, width - col);
            if (changed == 0xFF && count == 8) {
                std::memset(cells + col, character, 8);
                continue;
            }
            for (int k = 0; k < count; ++k)
                if (changed & (0x80 >> k)) cells[col + k] = character;
        }
    }
}

} // namespace

Error FillOnPage(Page& page, int16_t theCol, int16_t theRow, uint8_t character) {
    if (theCol < 0 || theRow < 0 || theCol >= page.width || theRow >= page.height) return 0;
    Offscreen source, result;
    if (Error error = MyCreateOffscreen(source, page.width, page.height, 1)) return error;
    if (Error error = MyCreateOffscreen(result, page.width, page.height, 1)) {
        MyDisposeOffscreen(source);
        return error;
    }
    PaintClassMap(page, source, page.At(theCol, theRow));
    // The flood runs in a copy because WriteFilled needs the map as it was painted. Both rasters
    // have the same size, so the bits fit.
    std::copy(source.bits.begin(), source.bits.end(), result.bits.begin());
    // The seed is white, since its own character defined the class. Flooding the map rather than
    // the cells also lets a space fill a mix of 0 and spaces.
    OffscreenFloodFill(result, theCol, theRow, offWhite, offBlack);
    WriteFilled(page, source, result, character);
    MyDisposeOffscreen(source);
    MyDisposeOffscreen(result);
    return 0;
}
