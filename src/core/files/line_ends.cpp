/*
 * Converts between lone line feeds and the carriage returns that break lines on reading: three
 * functions examine and prepare a text just read, and the last restores line feeds on saving.
 */
#include "files/line_ends.h"

#include <algorithm>
#include <cstring>

bool UsesLineFeedEnds(const std::vector<uint8_t>& text) {
    const auto* begin = text.data();
    const auto* end = begin + text.size();
    return std::find(begin, end, uint8_t{'\r'}) == end &&
           std::find(begin, end, uint8_t{'\n'}) != end;
}

void LineFeedsToBreaks(std::vector<uint8_t>& text) {
    std::replace(text.begin(), text.end(), uint8_t{'\n'}, uint8_t{'\r'});
}

size_t LengthWithoutFinalBreak(const std::vector<uint8_t>& text) {
    size_t size = text.size();
    if (size >= 2 && text[size - 2] == '\r' && text[size - 1] == '\n') return size - 2;
    if (size >= 1 && text[size - 1] == '\r') return size - 1;
    return size;
}

void RowEndsToLineFeeds(std::vector<uint8_t>& text, uint32_t& size, int width, int rows) {
    const size_t rowBytes = static_cast<size_t>(width);
    uint8_t* to = text.data();
    const uint8_t* from = text.data();
    for (int row = 0; row < rows; ++row) {
        // The ranges can overlap, hence memmove: with width 3, row 1 is read from offset 5 and
        // written at 4. Writing one byte less per row keeps `to` from overtaking `from`.
        std::memmove(to, from, rowBytes);
        to += rowBytes;
        *to++ = '\n';
        from += rowBytes + 2;
    }
    size = static_cast<uint32_t>(to - text.data());
}
