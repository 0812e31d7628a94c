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

// Just after the last space in [from, to), or `from` when there is none; eight bytes at a
// step, since words run to several bytes.
uint32_t LastSpaceEnd(const uint8_t* text, uint32_t from, uint32_t to) {
    if constexpr (std::endian::native == std::endian::little)
        for (; to - from >= 8; to -= 8) {
            uint64_t word;
            std::memcpy(&word, text + to - 8, 8);
            // A high bit in each byte that is a space, and only there.
            constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
            const uint64_t x = word ^ 0x2020202020202020ull;
            const uint64_t spaces = ~(((x & low7) + low7) | x | low7);
            if (spaces)
                return to - 8 + static_cast<uint32_t>((63 - std::countl_zero(spaces)) / 8) + 1;
        }
    while (to > from && text[to - 1] != ' ') --to;
    return to;
}

// Where the lines break. Each entry of `lineEnds` is the position where the next line begins;
// at most `limit` entries are made, so a reservation of `limit` is never outgrown.
//
// Stepping byte by byte, a line that starts at `start` ends at the first carriage return (with
// its line feed), or at the first byte past the width that is neither a space nor a carriage
// return: the line then breaks before the word holding that byte, or at that byte when the word
// fills the whole line. So each line needs only a look at its own width and a step back to the
// last space, not a walk over every word.
void FindLineEnds(const uint8_t* text, uint32_t size, int width, size_t limit,
                  std::vector<uint32_t>& lineEnds) {
    if (width < 1) {
        // Every byte but a space passes a width of nothing, and breaks right before itself.
        for (uint32_t i = 0; i < size; ++i) {
            if (text[i] == ' ') continue;
            uint32_t end = i;
            if (text[i] == '\r') {
                if (i + 1 < size && text[i + 1] == '\n') ++i;
                end = i + 1;
            }
            lineEnds.push_back(end);
            if (lineEnds.size() == limit) return;
        }
        lineEnds.push_back(size);
        return;
    }
    const auto columns = static_cast<uint32_t>(width);
    // The next carriage return, found once for all the lines before it.
    uint32_t nextReturn = 0;
    auto findReturn = [&](uint32_t from) {
        const auto* found =
            from < size ? static_cast<const uint8_t*>(std::memchr(text + from, '\r', size - from))
                        : nullptr;
        nextReturn = found ? static_cast<uint32_t>(found - text) : size;
    };
    findReturn(0);
    uint32_t start = 0;
    for (;;) {
        if (nextReturn < start) findReturn(start);
        const uint32_t reach = size - start > columns ? start + columns : size;
        // A carriage return within the width ends the line there.
        bool hardBreak = nextReturn < reach;
        uint32_t at = reach;
        if (!hardBreak) {
            // Spaces past the width stay on the line and are cut when the row is filled.
            // (Long runs of them are common where a wide document was saved.)
            for (uint64_t word; at + 8 <= size; at += 8) {
                std::memcpy(&word, text + at, 8);
                if (word != 0x2020202020202020ull) break;
            }
            while (at < size && text[at] == ' ') ++at;
            if (at == size) break;
            hardBreak = text[at] == '\r';
        }
        uint32_t end;
        if (hardBreak) {
            end = nextReturn + 1;
            if (end < size && text[end] == '\n') ++end;
        } else if (at > reach) {
            end = at; // the word starts after the spaces
        } else {
            // The word that would pass the width moves down whole, unless it fills the line.
            end = LastSpaceEnd(text, start, at);
            if (end == start) end = at;
        }
        lineEnds.push_back(end);
        if (lineEnds.size() == limit) return;
        start = end;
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
