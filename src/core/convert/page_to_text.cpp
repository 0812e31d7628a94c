#include "convert/text.h"

#include <algorithm>
#include <cstring>

namespace {

// At -O2 GCC vectorises only loops whose trip count is a multiple of the vector width and
// whose pointers cannot alias: the cells go in fixed chunks, and a row that does not end on a
// chunk ends with one more chunk overlapping the last (writing a cell twice is harmless).
constexpr int rowChunk = 32;

void PutChunk(uint8_t* __restrict out, const uint8_t* __restrict cells) {
    for (int i = 0; i < rowChunk; ++i) {
        const uint8_t cell = cells[i];
        out[i] = cell == 0 ? uint8_t{' '} : cell;
    }
}

// One line of text: `width` cells with empty ones as spaces, then CR LF.
uint8_t* PutRow(uint8_t* __restrict out, const uint8_t* __restrict cells, int width) {
    if (width >= rowChunk) {
        int col = 0;
        for (; col + rowChunk <= width; col += rowChunk) PutChunk(out + col, cells + col);
        if (col < width) PutChunk(out + width - rowChunk, cells + width - rowChunk);
    } else {
        for (int col = 0; col < width; ++col)
            out[col] = cells[col] == 0 ? uint8_t{' '} : cells[col];
    }
    out += width;
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

} // namespace

Error PageToText(std::vector<uint8_t>& text, uint32_t& dataSize, const Page& page, bool filing,
                 std::string_view messagePrefix) {
    int width = std::max<int>(page.width, 0);
    int height = std::max<int>(page.height, 0);

    Page prefixPage;
    if (!filing) {
        Rect rect{0, 0, width, height};
        PageAutoReduce(page, rect, false);
        width = rect.right;
        height = rect.bottom;
        Error error = TextToPage(prefixPage, static_cast<int16_t>(width), 0, justCentre,
                                 reinterpret_cast<const uint8_t*>(messagePrefix.data()),
                                 static_cast<uint32_t>(messagePrefix.size()));
        if (error) return error;
    }

    const size_t headLines = filing ? 0 : static_cast<size_t>(prefixPage.height) + 1;
    const size_t lineBytes = static_cast<size_t>(width) + 2;
    const size_t size = (headLines + static_cast<size_t>(height)) * lineBytes;
    Error error = Allocate(text, size + 1);
    if (error) {
        text.clear();
        return error;
    }

    uint8_t* out = text.data();
    if (!filing) {
        for (int row = 0; row < prefixPage.height; ++row)
            out = PutRow(out, prefixPage.Cells() + static_cast<size_t>(row) * width, width);
        std::memset(out, ' ', static_cast<size_t>(width));
        out += width;
        *out++ = '\r';
        *out++ = '\n';
    }
    const uint8_t* cells = page.Cells();
    for (int row = 0; row < height; ++row)
        out = PutRow(out, cells + static_cast<size_t>(row) * page.width, width);
    *out = 0;
    dataSize = static_cast<uint32_t>(size);
    return 0;
}

Error PageToClip(std::vector<uint8_t>& record, uint32_t& dataSize, const Page& page) {
    const size_t cells = static_cast<size_t>(std::max<int>(page.width, 0)) *
                         static_cast<size_t>(std::max<int>(page.height, 0));
    Error error = Allocate(record, cells + 4);
    if (error) {
        record.clear();
        return error;
    }
    const auto width = static_cast<uint16_t>(page.width);
    const auto height = static_cast<uint16_t>(page.height);
    record[0] = static_cast<uint8_t>(width);
    record[1] = static_cast<uint8_t>(width >> 8);
    record[2] = static_cast<uint8_t>(height);
    record[3] = static_cast<uint8_t>(height >> 8);
    if (cells > 0) std::memcpy(record.data() + 4, page.Cells(), cells);
    dataSize = static_cast<uint32_t>(cells + 4);
    return 0;
}
