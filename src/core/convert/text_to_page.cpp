#include "convert/text.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <new>

namespace {

void ClearPage(Page& page) {
    page.width = 0;
    page.height = 0;
    PageKill(page);
}

// Where the lines break. Each entry of `lineEnds` is the position where the next line begins;
// at most `limit` entries are made, so a reservation of `limit` is never outgrown.
// The first space or carriage return at or after `from` (or `size`), eight bytes at a step.
uint32_t RunEnd(const uint8_t* text, uint32_t from, uint32_t size) {
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    // The lowest set bit marks the first byte equal to `b` (higher ones may be false).
    auto equal = [](uint64_t word, uint64_t b) {
        const uint64_t x = word ^ (ones * b);
        return (x - ones) & ~x & highs;
    };
    uint32_t at = from;
    if constexpr (std::endian::native == std::endian::little)
        for (; at + 8 <= size; at += 8) {
            uint64_t word;
            std::memcpy(&word, text + at, 8);
            if (const uint64_t found = equal(word, ' ') | equal(word, '\r'))
                return at + static_cast<uint32_t>(std::countr_zero(found) / 8);
        }
    while (at < size && text[at] != ' ' && text[at] != '\r') ++at;
    return at;
}

void FindLineEnds(const uint8_t* text, uint32_t size, int width, size_t limit,
                  std::vector<uint32_t>& lineEnds) {
    // Wide counters: a run of spaces may carry a line far past any 16-bit width.
    int64_t lineChars = 0, wordChars = 0;
    uint32_t i = 0;
    while (i < size) {
        const uint8_t byte = text[i];
        if (byte == '\r') {
            if (i + 1 < size && text[i + 1] == '\n') ++i;
            lineEnds.push_back(i + 1);
            if (lineEnds.size() == limit) return;
            lineChars = wordChars = 0;
            ++i;
            continue;
        }
        if (byte == ' ') {
            // Spaces never start a line; any excess past the width is cut when the row is filled.
            wordChars = 0;
            ++lineChars;
            ++i;
            continue;
        }
        // Any other byte counts toward the line and the word. A whole run of them is taken at
        // once, stopping only where the line is full: there the byte starts the next line.
        const uint32_t end = RunEnd(text, i + 1, size);
        for (;;) {
            const int64_t room = std::max<int64_t>(width - lineChars, 0);
            if (room >= end - i) {
                lineChars += end - i;
                wordChars += end - i;
                i = end;
                break;
            }
            i += static_cast<uint32_t>(room);
            lineChars += room;
            wordChars += room;
            // A word as long as the line is cut here; otherwise the word moves down whole.
            if (wordChars >= width) wordChars = 0;
            lineEnds.push_back(i - static_cast<uint32_t>(wordChars));
            if (lineEnds.size() == limit) return;
            lineChars = wordChars + 1;
            ++wordChars;
            if (++i == end) break;
        }
    }
    lineEnds.push_back(size);
}

bool TrailingBlank(uint8_t byte) {
    return byte == ' ' || byte == '\r' || byte == '\n';
}

// Spreads the row's spare columns over its spaces, later gaps taking the surplus.
void JustifyRow(uint8_t* row, int width, const uint8_t* line, int length) {
    const int spaceChars = static_cast<int>(std::count(line, line + length, uint8_t{' '}));
    if (spaceChars == 0) {
        std::memcpy(row, line, static_cast<size_t>(length));
        return;
    }
    const int spareGaps = width - length;
    int justCount = 0;
    for (int i = 0; i < length; ++i) {
        if (line[i] == ' ') {
            justCount += spareGaps;
            while (justCount >= spaceChars) {
                justCount -= spaceChars;
                *row++ = ' ';
            }
        }
        *row++ = line[i];
    }
}

} // namespace

Error TextToPage(Page& page, int16_t width, int16_t height, int justify, const uint8_t* textPtr,
                 uint32_t textSize) {
    // Without a height the limit is one row per byte, and always within what a row count holds.
    size_t limit = height > 0 ? static_cast<size_t>(height)
                              : std::min<size_t>(textSize, static_cast<size_t>(maxTextLines));
    limit = std::max<size_t>(limit, 1);

    std::vector<uint32_t> lineEnds;
    try {
        lineEnds.reserve(limit);
    } catch (const std::bad_alloc&) {
        ClearPage(page);
        return ReportError(ENOMEM);
    }
    FindLineEnds(textPtr, textSize, width, limit, lineEnds);

    const auto textLines = static_cast<int16_t>(lineEnds.size());
    Error error = PageNew(page, width, textLines);
    if (error) return error;

    const uint8_t mode = static_cast<uint8_t>(justify);
    uint8_t* row = page.Cells();
    uint32_t start = 0;
    for (int line = 0; line < textLines; ++line, row += width) {
        const uint32_t end = lineEnds[static_cast<size_t>(line)];
        const uint8_t* text = textPtr + start;
        int length =
            static_cast<int>(std::min<uint32_t>(end - start, static_cast<uint32_t>(width)));
        start = end;

        // A line closed by a hard break ends its paragraph.
        bool lastLine = line == textLines - 1;
        while (length > 0 && TrailingBlank(text[length - 1])) {
            if (text[length - 1] != ' ') lastLine = true;
            --length;
        }
        if (length == 0) continue;

        int shift = 0;
        if (mode == justJustify && !lastLine) {
            JustifyRow(row, width, text, length);
            continue;
        }
        if (mode == justCentre) shift = (width - length) / 2;
        if (mode == justRight) shift = width - length;
        std::memcpy(row + shift, text, static_cast<size_t>(length));
    }
    return 0;
}
