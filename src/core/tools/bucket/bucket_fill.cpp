// The Bucket's fill: the seed's class of cells, flooded four ways from the seed. When the fill
// character is outside the class, a filled cell no longer matches, so the flood runs straight on
// the cells; otherwise a one-bit class map is flooded and the cells whose pixel changed are
// written. Both give the cells a flood of the one-bit map would.
#include "tools/bucket/tool_bucket.h"

#include "page/offscreen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// Black for every character that bounds the seed's area.
std::array<uint8_t, 256> BoundaryTable(uint8_t inCharacter) {
    std::array<uint8_t, 256> black{};
    const bool blankSeed = inCharacter == 0 || inCharacter == ' ';
    for (int c = 0; c < 256; ++c) {
        const bool blank = c == 0 || c == ' ';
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
            for (int k = 0; k < 8; ++k) byte = (byte << 1) | black[cells[col + k]];
            bits[col >> 3] = static_cast<uint8_t>(byte);
        }
        if (col < width) {
            unsigned byte = 0;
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
            const uint8_t changed = before[i] ^ after[i];
            if (!changed) continue;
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

// A row still to explore, next to a run [left, right) of the row `dy` before it that has just
// been filled.
struct Segment {
    int32_t row;
    int32_t left;
    int32_t right;
    int32_t dy;
};

// Scanline fill on the cells themselves, for a `character` that `inClass` does not take: each
// run is written as soon as it is found, so a written cell never matches again.
template <typename InClass>
void FloodCells(Page& page, int seedCol, int seedRow, uint8_t character, InClass inClass) {
    const int32_t width = page.width, height = page.height;
    uint8_t* const cells = page.Cells();
    auto rowAt = [&](int32_t row) { return cells + static_cast<size_t>(row) * width; };
    auto startOf = [&](const uint8_t* row, int32_t at) {
        while (at > 0 && inClass(row[at - 1])) --at;
        return at;
    };
    auto endOf = [&](const uint8_t* row, int32_t at) {
        while (at < width && inClass(row[at])) ++at;
        return at;
    };
    // Most runs of a winding area are a cell or two: no call for those.
    auto write = [character](uint8_t* row, int32_t left, int32_t right) {
        if (right - left > 16)
            std::memset(row + left, character, static_cast<size_t>(right - left));
        else
            for (int32_t at = left; at < right; ++at) row[at] = character;
    };
    std::vector<Segment> stack;
    auto push = [&](int32_t row, int32_t left, int32_t right, int32_t dy) {
        if (row >= 0 && row < height) stack.push_back({row, left, right, dy});
    };
    uint8_t* seed = rowAt(seedRow);
    const int32_t seedLeft = startOf(seed, seedCol), seedRight = endOf(seed, seedCol);
    write(seed, seedLeft, seedRight);
    push(seedRow - 1, seedLeft, seedRight, -1);
    push(seedRow + 1, seedLeft, seedRight, 1);
    while (!stack.empty()) {
        const Segment segment = stack.back();
        stack.pop_back();
        uint8_t* row = rowAt(segment.row);
        int32_t at = segment.left;
        while (at < segment.right && !inClass(row[at])) ++at;
        while (at < segment.right) {
            // Only the run under the segment's left end can reach further left.
            const int32_t left = at == segment.left ? startOf(row, at) : at;
            const int32_t right = endOf(row, at);
            write(row, left, right);
            push(segment.row + segment.dy, left, right, segment.dy);
            // Where the run overhangs the row it came from, look back into that row too.
            if (left < segment.left)
                push(segment.row - segment.dy, left, segment.left, -segment.dy);
            if (right > segment.right)
                push(segment.row - segment.dy, segment.right, right, -segment.dy);
            at = right;
            while (at < segment.right && !inClass(row[at])) ++at;
        }
    }
}

// Through the one-bit class map: for a character of the seed's own class.
Error FillThroughMap(Page& page, int16_t theCol, int16_t theRow, uint8_t character) {
    Offscreen source, result;
    if (Error error = MyCreateOffscreen(source, page.width, page.height, 1)) return error;
    if (Error error = MyCreateOffscreen(result, page.width, page.height, 1)) {
        MyDisposeOffscreen(source);
        return error;
    }
    PaintClassMap(page, source, page.At(theCol, theRow));
    std::copy(source.bits.begin(), source.bits.end(), result.bits.begin());
    OffscreenFloodFill(result, theCol, theRow, offWhite, offBlack);
    WriteFilled(page, source, result, character);
    MyDisposeOffscreen(source);
    MyDisposeOffscreen(result);
    return 0;
}

bool Blank(uint8_t cell) {
    return cell == 0 || cell == ' ';
}

} // namespace

Error FillOnPage(Page& page, int16_t theCol, int16_t theRow, uint8_t character) {
    if (theCol < 0 || theRow < 0 || theCol >= page.width || theRow >= page.height) return 0;
    const uint8_t seed = page.At(theCol, theRow);
    if (Blank(seed)) {
        if (Blank(character)) return FillThroughMap(page, theCol, theRow, character);
        FloodCells(page, theCol, theRow, character, [](uint8_t cell) { return Blank(cell); });
    } else {
        // The area already holds nothing but the character.
        if (character == seed) return 0;
        FloodCells(page, theCol, theRow, character, [seed](uint8_t cell) { return cell == seed; });
    }
    return 0;
}
