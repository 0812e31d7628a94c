#include "tools/text/big_text_page.h"

#include "convert/text.h"
#include "page/offscreen.h"
#include "ports/fonts_port.h"
#include "prefs/preferences.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

namespace {

void ClearPage(Page& page) {
    page.width = 0;
    page.height = 0;
    PageKill(page);
}

int32_t Advance(const AdvanceWidths& advances, uint8_t byte) {
    return std::max(advances[byte], 0);
}

// Line breaks: lineEnds[i] is the offset at which line i + 1 starts (lines counted from 0).
// No more than `limit` are recorded, and any text past the last one is cut off.
void FindLineEnds(const uint8_t* text, uint32_t size, int64_t width, const AdvanceWidths& advances,
                  size_t limit, std::vector<uint32_t>& lineEnds) {
    // Wide counters: spaces never wrap, so a run of them may pass any 32-bit width.
    int64_t linePixels = 0, wordPixels = 0;
    uint32_t wordChars = 0;
    for (uint32_t i = 0; i < size; ++i) {
        const uint8_t byte = text[i];
        if (byte == '\r') {
            if (i + 1 < size && text[i + 1] == '\n') ++i;
            lineEnds.push_back(i + 1);
            if (lineEnds.size() == limit) return;
            linePixels = wordPixels = 0;
            wordChars = 0;
        } else if (byte == ' ') {
            wordPixels = 0;
            wordChars = 0;
            linePixels += Advance(advances, byte);
        } else {
            const int32_t w = Advance(advances, byte);
            if (linePixels + w > width) {
                // A word that cannot fit a line of its own is cut before this byte.
                if (wordPixels + w > width) {
                    wordPixels = 0;
                    wordChars = 0;
                }
                // A byte too wide for an empty line stays on it.
                if (linePixels != 0) {
                    lineEnds.push_back(i - wordChars);
                    if (lineEnds.size() == limit) return;
                    linePixels = wordPixels;
                }
            }
            wordPixels += w;
            linePixels += w;
            ++wordChars;
        }
    }
    lineEnds.push_back(size);
}

bool TrailingBlank(uint8_t byte) {
    return byte == ' ' || byte == '\r' || byte == '\n';
}

// The byte each letter is drawn with.
std::array<uint8_t, 256> DrawCharacters(uint8_t character) {
    std::array<uint8_t, 256> table{};
    for (int code = 0; code < 256; ++code)
        table[code] = character ? character : static_cast<uint8_t>(code);
    if (!preferences.allowNonASCII)
        TextTranslate(table.data(), static_cast<uint32_t>(table.size()));
    return table;
}

// Copies the black pixels of one drawn line into rows `top` to `top + raster height` of the
// page, each letter's advance range taking that letter's draw character.
void LineToCells(Page& page, int top, const Offscreen& raster, const uint8_t* line, uint32_t length,
                 int64_t indent, const AdvanceWidths& advances,
                 const std::array<uint8_t, 256>& drawWith) {
    const int64_t width = raster.width;
    int64_t startPixel = 0;
    for (uint32_t i = 0; i < length && startPixel < width; ++i) {
        const int64_t endPixel = std::min<int64_t>(startPixel + Advance(advances, line[i]), width);
        // Columns left of the page (a line wider than the rectangle, centred or right) are lost.
        const int64_t from = std::max<int64_t>(startPixel, -indent);
        const int64_t to = std::min<int64_t>(endPixel, width - indent);
        const uint8_t cell = drawWith[line[i]];
        for (int32_t y = 0; y < raster.height && from < to; ++y) {
            const uint8_t* bits = OffscreenRow(raster, y);
            uint8_t* cells = &page.At(0, top + y);
            for (int64_t p = from; p < to; ++p)
                if (OffscreenRowBit(bits, static_cast<int32_t>(p))) cells[indent + p] = cell;
        }
        startPixel = endPixel;
    }
}

FontRequest BigTextFont(const std::string& face, int32_t size, bool bold, bool italic) {
    return FontRequest{face, std::clamp(size, bigTextMinSize, bigTextMaxSize), bold, italic};
}

// The font's line height, refusing one no page can hold.
Error LineHeight(FontsPort& fonts, const FontRequest& font, int32_t& lineHeight) {
    lineHeight = std::max(fonts.Metrics(font).height, 1);
    return lineHeight > INT16_MAX ? ReportError(EOVERFLOW) : 0;
}

} // namespace

Error BigTextLineEnds(std::vector<uint32_t>& lineEnds, int32_t& lineHeight, int16_t width,
                      const std::string& face, int32_t size, bool bold, bool italic,
                      const uint8_t* textPtr, uint32_t textSize) {
    lineEnds.clear();
    FontsPort* fonts = Fonts();
    if (!fonts || width < 0 || (textSize > 0 && !textPtr)) return ReportError(EINVAL);
    const FontRequest font = BigTextFont(face, size, bold, italic);
    if (Error error = LineHeight(*fonts, font, lineHeight)) return error;
    try {
        FindLineEnds(textPtr, textSize, width, fonts->Advances(font),
                     static_cast<size_t>(textSize) + 1, lineEnds);
    } catch (const std::bad_alloc&) {
        std::vector<uint32_t>().swap(lineEnds);
        return ReportError(ENOMEM);
    }
    return 0;
}

Error BigTextToPage(Page& page, int16_t width, int justify, const std::string& face, int32_t size,
                    bool bold, bool italic, const uint8_t* textPtr, uint32_t textSize,
                    uint8_t character) {
    FontsPort* fonts = Fonts();
    if (!fonts || width < 0 || (textSize > 0 && !textPtr)) {
        ClearPage(page);
        return ReportError(EINVAL);
    }
    const FontRequest font = BigTextFont(face, size, bold, italic);
    int32_t lineHeight = 0;
    if (Error error = LineHeight(*fonts, font, lineHeight)) {
        ClearPage(page);
        return error;
    }
    const AdvanceWidths advances = fonts->Advances(font);

    // Row counts are signed 16-bit: no more lines than fit.
    const size_t limit = std::max<size_t>(
        1, std::min<size_t>(static_cast<size_t>(textSize) + 1, INT16_MAX / lineHeight));
    std::vector<uint32_t> lineEnds;
    try {
        lineEnds.reserve(limit);
    } catch (const std::bad_alloc&) {
        ClearPage(page);
        return ReportError(ENOMEM);
    }
    FindLineEnds(textPtr, textSize, width, advances, limit, lineEnds);
    const int lines = static_cast<int>(lineEnds.size());

    Offscreen raster;
    if (Error error = MyCreateOffscreen(raster, width, lineHeight, 1)) {
        ClearPage(page);
        return error;
    }
    if (Error error = PageNew(page, width, static_cast<int16_t>(lineHeight * lines))) return error;

    const std::array<uint8_t, 256> drawWith = DrawCharacters(character);
    uint32_t start = 0;
    for (int n = 0; n < lines; ++n) {
        const uint32_t end = lineEnds[static_cast<size_t>(n)];
        const uint8_t* line = textPtr + start;
        uint32_t length = end - start;
        start = end;
        while (length > 0 && TrailingBlank(line[length - 1])) --length;
        if (length == 0 || width == 0) continue;

        std::fill(raster.bits.begin(), raster.bits.end(), uint8_t{0});
        if (Error error = fonts->DrawLine(raster, 0, 0, font, line, length)) {
            ClearPage(page);
            return error;
        }
        int64_t lineWidth = 0;
        for (uint32_t i = 0; i < length; ++i) lineWidth += Advance(advances, line[i]);
        int64_t indent = 0;
        if (justify == justCentre) indent = (width - lineWidth) / 2;
        if (justify == justRight) indent = width - lineWidth;
        LineToCells(page, n * lineHeight, raster, line, length, indent, advances, drawWith);
    }
    return 0;
}
