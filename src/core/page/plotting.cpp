/*
 * Works on a page's bytes directly and fits sizes into boxes. For a pen stamp, GetSizedRect yields
 * the rectangle clipped to the page and the unclipped row count; SetCharsPage then fills the
 * rectangle or tests its cells against an ellipse. The row count depends on the shared fontWidth
 * and fontHeight. The two rulers meet only through the '-' bytes in the page, which is how
 * crossings are found.
 */
#include "page/plotting.h"

#include "page/cell_size.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

int PenRows(int size) {
    // Guards a font that measured no height; never a real cell.
    const int cellHeight = std::max<int>(fontHeight, 1);
    // With cells 6 wide and 11 high, a 5-column pen gives (30 + 10) / 11 = 3 rows.
    return (size * fontWidth + cellHeight - 1) / cellHeight;
}

// Twice the distance of cell `offset` from the pen's centre, squared; an even pen's centre lies
// half a cell past the centre cell.
int64_t DoubledDistanceSquared(int offset, int extent) {
    // An extent of 4 covers offsets -1 to 2, which become -3, -1, 1 and 3: symmetric without
    // fractions.
    const int64_t twice = extent % 2 ? 2 * int64_t{offset} : 2 * int64_t{offset} - 1;
    return twice * twice;
}

// Rounds halves upward; a side that cannot be scaled (an extent of 0 against a box of 0) gives
// 0 rather than an undefined conversion.
int16_t RoundScaled(float value) {
    const float rounded = std::floor(value + 0.5f);
    // The negated test also catches NaN, which fails every comparison.
    if (!(rounded > 0.0f)) return 0;
    return rounded >= float{INT16_MAX} ? INT16_MAX : static_cast<int16_t>(rounded);
}

// Scales width x height down to the box, keeping its proportions.
void Reduce(int16_t& drawWidth, int16_t& drawHeight, int64_t width, int64_t height) {
    const float hScale = static_cast<float>(drawWidth) / static_cast<float>(width);
    const float vScale = static_cast<float>(drawHeight) / static_cast<float>(height);
    // 200 x 100 into 50 x 50 gives scales 0.25 and 0.5; the smaller one yields 50 x 25, the larger
    // would overrun the width.
    const float ratio = hScale < vScale ? hScale : vScale;
    drawWidth = RoundScaled(static_cast<float>(width) * ratio);
    drawHeight = RoundScaled(static_cast<float>(height) * ratio);
}

} // namespace

void BlankRectPage(Page& page, int16_t fromCol, int16_t fromRow, int16_t toCol, int16_t toRow) {
    const int left = std::max<int>(fromCol, 0), right = std::min<int>(toCol, page.width);
    const int top = std::max<int>(fromRow, 0), bottom = std::min<int>(toRow, page.height);
    // A reversed span would become a huge size_t length in memset.
    if (left >= right) return;
    for (int row = top; row < bottom; ++row)
        std::memset(&page.At(left, row), ' ', static_cast<size_t>(right - left));
}

void GetSizedRect(const Page& page, int16_t atCol, int16_t atRow, int16_t size, int16_t& vertSize,
                  int16_t& fromCol, int16_t& fromRow, int16_t& toCol, int16_t& toRow) {
    const int rows = PenRows(size);
    int right = atCol + size / 2 + 1, bottom = atRow + rows / 2 + 1;
    int left = right - size, top = bottom - rows;
    // Clipping waits until left and top are derived, so a pen over an edge loses cells instead of
    // shifting inward.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min<int>(right, page.width);
    bottom = std::min<int>(bottom, page.height);
    // Every value now lies within the 16-bit range of the page and its coordinates.
    vertSize = static_cast<int16_t>(std::clamp(rows, 0, int{INT16_MAX}));
    fromCol = static_cast<int16_t>(std::min(left, int{INT16_MAX}));
    fromRow = static_cast<int16_t>(std::min(top, int{INT16_MAX}));
    toCol = static_cast<int16_t>(std::max(right, int{INT16_MIN}));
    toRow = static_cast<int16_t>(std::max(bottom, int{INT16_MIN}));
}

void SetCharsPage(Page& page, int16_t atCol, int16_t atRow, uint8_t character, int16_t size,
                  bool round) {
    int16_t vertSize, fromCol, fromRow, toCol, toRow;
    GetSizedRect(page, atCol, atRow, size, vertSize, fromCol, fromRow, toCol, toRow);
    if (fromCol >= toCol || fromRow >= toRow) return;
    if (!round || size < 3) {
        for (int row = fromRow; row < toRow; ++row)
            std::memset(&page.At(fromCol, row), character, static_cast<size_t>(toCol - fromCol));
        return;
    }
    // Wide enough that a pen of any 12-bit size cannot overflow.
    const int64_t across = int64_t{size} * size, down = int64_t{vertSize} * vertSize;
    // The ellipse test is multiplied through by both squared extents to stay in integers. For a 5
    // x 3 pen the limit is 225: offset (-2, -1) gives 16 * 9 + 4 * 25 = 244 and is skipped, (-1,
    // -1) gives 136 and is painted.
    const int64_t limit = across * down;
    for (int row = fromRow; row < toRow; ++row) {
        const int64_t rowTerm = DoubledDistanceSquared(row - atRow, vertSize) * across;
        for (int col = fromCol; col < toCol; ++col)
            if (DoubledDistanceSquared(col - atCol, size) * down + rowTerm < limit)
                page.At(col, row) = character;
    }
}

Error HorizontalLine(Page& page, int16_t position) {
    if (position < 0) return 0;
    if (position >= page.height) {
        // The new height would be 32768, one more than int16_t holds.
        if (position == INT16_MAX) return ReportError(ERANGE);
        Error error = PageResize(page, page.width, static_cast<int16_t>(position + 1));
        if (error) return error;
    }
    if (page.width > 0) std::memset(&page.At(0, position), '-', static_cast<size_t>(page.width));
    return 0;
}

void VerticalLine(Page& page, int16_t position) {
    if (position < 0 || position >= page.width) return;
    for (int row = 0; row < page.height; ++row) {
        uint8_t& cell = page.At(position, row);
        // Only '-' yields '+', so ruling the same column again turns its crossings into '|'.
        cell = cell == '-' ? '+' : '|';
    }
}

uint8_t DirectionCharacter(int x, int y) {
    // Opposite steps share a character: (-1, -1) becomes y = 1 and gives '\\', just like (1, 1).
    if (x < 0) y = -y;
    if (x != 0) return y == 0 ? '-' : y > 0 ? '\\' : '/';
    return y != 0 ? '|' : ' ';
}

void ScaleSize(int16_t& drawWidth, int16_t& drawHeight, int16_t width, int16_t height) {
    if (width <= drawWidth && height <= drawHeight) {
        drawWidth = width;
        drawHeight = height;
        return;
    }
    // At least one side is too large here, so the ratio is below 1 and nothing gets enlarged.
    Reduce(drawWidth, drawHeight, width, height);
}

void ScaleSizeWide(int16_t& drawWidth, int16_t& drawHeight, int64_t width, int64_t height) {
    if (width <= INT16_MAX && height <= INT16_MAX) {
        ScaleSize(drawWidth, drawHeight, static_cast<int16_t>(width), static_cast<int16_t>(height));
        return;
    }
    Reduce(drawWidth, drawHeight, width, height);
}
