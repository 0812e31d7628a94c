#include "convert/text.h"

#include <algorithm>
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
    uint32_t start = 0;
    for (;;) {
        // A carriage return within the width ends the line there.
        const uint32_t reach = size - start > columns ? start + columns : size;
        const auto* stop =
            reach > start
                ? static_cast<const uint8_t*>(std::memchr(text + start, '\r', reach - start))
                : nullptr;
        uint32_t at = reach;
        if (!stop) {
            // Spaces past the width stay on the line and are cut when the row is filled.
            while (at < size && text[at] == ' ') ++at;
            if (at == size) break;
            if (text[at] == '\r') stop = text + at;
        }
        uint32_t end;
        if (stop) {
            end = static_cast<uint32_t>(stop - text) + 1;
            if (end < size && text[end] == '\n') ++end;
        } else if (at > reach) {
            end = at; // the word starts after the spaces
        } else {
            // The word that would pass the width moves down whole, unless it fills the line.
            end = at;
            while (end > start && text[end - 1] != ' ') --end;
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
