#include "page/page.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

size_t CellCount(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

// The cell rules of the transparency modes, one cell at a time.
uint8_t OpaqueCell(uint8_t, uint8_t cell) {
    return cell == 0 ? uint8_t{' '} : cell;
}
uint8_t NullTransparentCell(uint8_t under, uint8_t cell) {
    return cell == 0 ? under : cell;
}
uint8_t SpaceTransparentCell(uint8_t under, uint8_t cell) {
    return (cell == 0 || cell == ' ') ? under : cell;
}

// At -O2 GCC vectorises only loops whose trip count is a multiple of the vector width and
// whose pointers cannot alias, so the cells go in fixed chunks between restrict pointers. A run
// that does not end on a chunk ends with one more chunk overlapping the last: every rule gives
// the same cell when applied twice. Each rule is a select, never a branch that skips a store.
constexpr size_t copyChunk = 32;

template <uint8_t (*rule)(uint8_t, uint8_t)>
void CopyChunk(uint8_t* __restrict dest, const uint8_t* __restrict source) {
    for (size_t i = 0; i < copyChunk; ++i) dest[i] = rule(dest[i], source[i]);
}

template <uint8_t (*rule)(uint8_t, uint8_t)>
void CopyApart(uint8_t* __restrict dest, const uint8_t* __restrict source, size_t count) {
    if (count < copyChunk) {
        for (size_t i = 0; i < count; ++i) dest[i] = rule(dest[i], source[i]);
        return;
    }
    size_t i = 0;
    for (; i + copyChunk <= count; i += copyChunk) CopyChunk<rule>(dest + i, source + i);
    if (i < count) CopyChunk<rule>(dest + count - copyChunk, source + count - copyChunk);
}

// Source and destination in the same block and overlapping: front to back, one cell at a time.
template <uint8_t (*rule)(uint8_t, uint8_t)>
void CopyOverlapping(uint8_t* dest, const uint8_t* source, size_t count) {
    for (size_t i = 0; i < count; ++i) dest[i] = rule(dest[i], source[i]);
}

template <uint8_t (*rule)(uint8_t, uint8_t)>
void CopyRuleRun(uint8_t* dest, const uint8_t* source, size_t count, bool overlapping) {
    if (overlapping)
        CopyOverlapping<rule>(dest, source, count);
    else
        CopyApart<rule>(dest, source, count);
}

void CopyRun(uint8_t mode, uint8_t* dest, const uint8_t* source, size_t count, bool overlapping) {
    switch (mode) {
    case opaque:
        CopyRuleRun<OpaqueCell>(dest, source, count, overlapping);
        break;
    case nullTransparent:
        CopyRuleRun<NullTransparentCell>(dest, source, count, overlapping);
        break;
    case spaceTransparent:
        CopyRuleRun<SpaceTransparentCell>(dest, source, count, overlapping);
        break;
    default:
        std::memmove(dest, source, count);
        break;
    }
}

// Whether the byte ranges [a, a + aSize) and [b, b + bSize) share a byte.
bool Overlap(const uint8_t* a, size_t aSize, const uint8_t* b, size_t bSize) {
    const auto first = reinterpret_cast<uintptr_t>(a), second = reinterpret_cast<uintptr_t>(b);
    return first < second + bSize && second < first + aSize;
}

bool Blank(uint8_t cell) {
    return cell == 0 || cell == ' ';
}

} // namespace

Error PageNew(Page& page, int16_t width, int16_t height) {
    page.width = width;
    page.height = height;
    std::vector<uint8_t> block;
    // A negative extent would wrap to an enormous block; refuse it like memory running out.
    Error error =
        width < 0 || height < 0 ? ReportError(EINVAL) : Allocate(block, CellCount(width, height));
    if (error) {
        // Leave a consistent empty page rather than a size with no cells behind it.
        page.width = 0;
        page.height = 0;
        page.data.clear();
        page.data.shrink_to_fit();
        return error;
    }
    page.data = std::move(block);
    return 0;
}

Error PageResize(Page& page, int16_t width, int16_t height) {
    if (width == page.width && height == page.height) return 0;
    if (width < 0 || height < 0) return ReportError(EINVAL);
    if (width == page.width) {
        // Same rows, more or fewer of them: the block keeps its bytes and only its end moves.
        // Allocate zeroes what it adds and leaves the block as it was when memory runs out.
        Error error = Allocate(page.data, CellCount(width, height));
        if (error) return error;
        page.height = height;
        return 0;
    }
    Page resized;
    Error error = PageNew(resized, width, height);
    if (error) return error;
    PageMerge(resized, page, 0, 0, directCopy);
    page.data = std::move(resized.data);
    page.width = width;
    page.height = height;
    return 0;
}

void PageKill(Page& page) {
    std::vector<uint8_t> none;
    page.data.swap(none);
}

void PageDataBlit(uint8_t* destPtr, int16_t destWidth, int16_t destHeight, int16_t atCol,
                  int16_t atRow, const uint8_t* sourcePtr, int16_t sourceWidth,
                  int16_t sourceHeight, int16_t fromCol, int16_t fromRow, int transparency) {
    const uint8_t mode = static_cast<uint8_t>(transparency);
    if (mode >= ignoreFront) return;

    // Computed in int: the 16-bit sums can overflow.
    int toCol = atCol, toRow = atRow, srcCol = fromCol, srcRow = fromRow;
    if (toCol < 0) srcCol -= toCol, toCol = 0;
    if (toRow < 0) srcRow -= toRow, toRow = 0;
    if (srcCol < 0) toCol -= srcCol, srcCol = 0;
    if (srcRow < 0) toRow -= srcRow, srcRow = 0;
    const int numCols = std::min(destWidth - toCol, sourceWidth - srcCol);
    const int numRows = std::min(destHeight - toRow, sourceHeight - srcRow);
    if (numCols <= 0 || numRows <= 0) return;

    uint8_t* dest = destPtr + CellCount(toRow, destWidth) + toCol;
    const uint8_t* source = sourcePtr + CellCount(srcRow, sourceWidth) + srcCol;

    const size_t destSpan = CellCount(numRows - 1, destWidth) + static_cast<size_t>(numCols);
    const size_t sourceSpan = CellCount(numRows - 1, sourceWidth) + static_cast<size_t>(numCols);
    const bool overlapping = Overlap(dest, destSpan, source, sourceSpan);
    if (numCols == destWidth && numCols == sourceWidth) {
        // Whole rows on both sides: one contiguous run, with no per-row start-up cost.
        CopyRun(mode, dest, source, CellCount(numRows, numCols), overlapping);
        return;
    }
    for (int row = 0; row < numRows; ++row, dest += destWidth, source += sourceWidth)
        CopyRun(mode, dest, source, static_cast<size_t>(numCols), overlapping);
}

void PageMerge(Page& page, const Page& sourcePage, int16_t atCol, int16_t atRow, int transparency) {
    PageDataBlit(page.Cells(), page.width, page.height, atCol, atRow, sourcePage.Cells(),
                 sourcePage.width, sourcePage.height, 0, 0, transparency);
}

void PageLift(Page& page, const Page& sourcePage, int16_t fromCol, int16_t fromRow) {
    PageDataBlit(page.Cells(), page.width, page.height, 0, 0, sourcePage.Cells(), sourcePage.width,
                 sourcePage.height, fromCol, fromRow, opaque);
}

void PageAutoReduce(const Page& page, Rect& rect, bool fromsToo) {
    int fromCol = static_cast<int16_t>(rect.left);
    int fromRow = static_cast<int16_t>(rect.top);
    int toCol = static_cast<int16_t>(rect.right);
    int toRow = static_cast<int16_t>(rect.bottom);

    // Cells off the page are never examined; they count as blank.
    const int colLo = std::max(fromCol, 0), colHi = std::min(toCol, int{page.width});
    const uint8_t* cells = page.Cells();
    auto rowBlank = [&](int row) {
        if (row < 0 || row >= page.height || colLo >= colHi) return true;
        const uint8_t* run = cells + CellCount(row, page.width);
        for (int col = colLo; col < colHi; ++col)
            if (!Blank(run[col])) return false;
        return true;
    };

    while (toRow > fromRow && rowBlank(toRow - 1)) --toRow;
    if (fromsToo)
        while (fromRow < toRow && rowBlank(fromRow)) ++fromRow;

    // The column scans go row by row (cache-friendly on tall pages): the rightmost and the
    // leftmost non-blank column over the remaining rows give the same edges as stepping the
    // columns inward one at a time.
    if (fromRow < toRow) {
        int lastCol = fromCol - 1; // rightmost non-blank column found so far
        int firstCol = toCol;      // leftmost
        const int rowLo = std::max(fromRow, 0), rowHi = std::min(toRow, int{page.height});
        for (int row = rowLo; row < rowHi; ++row) {
            const uint8_t* run = cells + CellCount(row, page.width);
            for (int col = colHi - 1; col > lastCol && col >= colLo; --col)
                if (!Blank(run[col])) {
                    lastCol = col;
                    break;
                }
            if (fromsToo)
                for (int col = colLo; col < firstCol && col < colHi; ++col)
                    if (!Blank(run[col])) {
                        firstCol = col;
                        break;
                    }
        }
        toCol = std::max(lastCol + 1, fromCol);
        if (fromsToo) fromCol = std::min(firstCol, toCol);
    }

    if (fromCol == toCol || fromRow == toRow) return;
    rect.left = fromCol;
    rect.top = fromRow;
    rect.right = toCol;
    rect.bottom = toRow;
}

void PagePointerDims(const uint8_t* textPointer, uint32_t dataSize, int16_t& width,
                     int16_t& height) {
    const int maxWidth = width;
    // Counted wide and clamped at the end: a long text has more lines than 16 bits hold.
    int64_t lines = 0;
    int widest = 0, lineChars = 0, wordChars = 0;
    for (uint32_t i = 0; i < dataSize; ++i) {
        const uint8_t byte = textPointer[i];
        if (byte == '\r') {
            if (i + 1 < dataSize && textPointer[i + 1] == '\n') ++i;
            ++lines;
            lineChars = wordChars = 0;
            continue;
        }
        if (byte == ' ') wordChars = 0;
        if (lineChars >= maxWidth) {
            if (wordChars >= maxWidth) wordChars = 0;
            ++lines;
            lineChars = wordChars;
        }
        if (++lineChars > widest) widest = lineChars;
        ++wordChars;
    }
    ++lines;
    width = static_cast<int16_t>(std::min(widest, int{INT16_MAX}));
    height = static_cast<int16_t>(std::min(lines, int64_t{INT16_MAX}));
}
