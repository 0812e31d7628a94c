/*
 * Translates between page cells and window pixels, and marks areas for repainting. DocCellToPos
 * applies the scroll position and the canvas origin, and the frame and invalidation code build on
 * it; DocPosToCell goes the other way and hands its cell to DocPinCell to be brought back onto the
 * page. The state is only read here, so results hold until the next scroll, resize or move of the
 * floating page.
 */
#include "document/document.h"

#include "ports/view.h"

#include <algorithm>
#include <cstdint>

namespace {
// Saturates, since a plain cast could wrap a far-off position round to the opposite side of the
// page.
int16_t ClampToCell(int value) {
    return static_cast<int16_t>(std::clamp(value, int{INT16_MIN}, int{INT16_MAX}));
}
} // namespace

void DocCellToPos(const Document& document, int col, int row, int32_t& x, int32_t& y) {
    x = (col - document.view.scrollCol) * fontWidth + document.view.textRect.left;
    y = (row - document.view.scrollRow) * fontHeight + document.view.textRect.top;
}

Rect DocFloatFrame(const Document& document) {
    const DocState& now = document.now;
    Rect frame;
    DocCellToPos(document, std::max<int>(now.floatCol, 0), std::max<int>(now.floatRow, 0),
                 frame.left, frame.top);
    // The columns stop at the back page's width but the rows do not stop at its height, because
    // dropping the floating page extends the back page downward and never widens it.
    DocCellToPos(document, std::min<int>(now.floatCol + now.front.width, now.back.width),
                 now.floatRow + now.front.height, frame.right, frame.bottom);
    if (frame.left == frame.right) frame.right += 2;
    if (frame.top == frame.bottom) frame.bottom += 2;
    // The edges cross when the floating page lies wholly outside the back page. At column 90
    // beside a back page 80 wide, left is cell 90 and right is cell 80, so they are exchanged.
    if (frame.right < frame.left) std::swap(frame.left, frame.right);
    if (frame.bottom < frame.top) std::swap(frame.top, frame.bottom);
    return frame;
}

bool DocPosToCell(const Document& document, int32_t x, int32_t y, int16_t& col, int16_t& row,
                  int pinMode) {
    // Division truncates toward zero: up to one cell left of or above the page area still maps
    // to the first visible column or row.
    col = ClampToCell((x - document.view.textRect.left) / fontWidth + document.view.scrollCol);
    row = ClampToCell((y - document.view.textRect.top) / fontHeight + document.view.scrollRow);
    if (pinMode == 3) return true;
    return DocPinCell(document, col, row, pinMode);
}

bool DocPinCell(const Document& document, int16_t& col, int16_t& row, int pinMode) {
    const DocState& now = document.now;
    bool good = true;
    if (col < 0) {
        col = 0;
        good = false;
    } else if (col >= now.back.width) {
        col = static_cast<int16_t>(now.back.width - 1);
        good = false;
    }
    // A row above the page is pulled to 0 in every mode, even those that leave the bottom open.
    if (row < 0) {
        row = 0;
        return false;
    }

    int lastRow;
    switch (pinMode) {
    case 1:
    case 3:
        return good;
    case 2:
        // With 25 rows in the back page and a floating page 10 high at row 20, the last row
        // allowed is 29.
        lastRow = now.floating ? std::max<int>(now.back.height, now.floatRow + now.front.height) - 1
                               : now.back.height - 1;
        break;
    default:
        lastRow = now.back.height - 1;
        break;
    }
    if (row > lastRow) {
        row = ClampToCell(lastRow);
        good = false;
    }
    return good;
}

// Without the whole flags the far edge is exclusive: columns 3 and 7 cover 3 to 6, and wholeCol
// moves the right edge to 8 so that 7 is included.
void MakeRectangle(Rect& rect, int col1, int row1, int col2, int row2, int wholeMode) {
    rect.left = std::min(col1, col2);
    rect.right = std::max(col1, col2);
    rect.top = std::min(row1, row2);
    rect.bottom = std::max(row1, row2);
    if (wholeMode & wholeCol) ++rect.right;
    if (wholeMode & wholeRow) ++rect.bottom;
}

void DocInvalArea(Document& document, int fromCol, int fromRow, int width, int height) {
    Rect area;
    DocCellToPos(document, fromCol, fromRow, area.left, area.top);
    DocCellToPos(document, fromCol + width, fromRow + height, area.right, area.bottom);
    const Rect& text = document.view.textRect;
    area.left = std::max(area.left, text.left);
    area.top = std::max(area.top, text.top);
    area.right = std::min(area.right, text.right);
    area.bottom = std::min(area.bottom, text.bottom);
    if (area.Empty() || !document.view.window) return;
    document.view.window->Invalidate(area);
}

// Uses the floating page's present place and size, so call it before either changes or the page is
// discarded, as DocFrontPageDrop does.
void DocInvalFrontRect(Document& document) {
    const DocState& now = document.now;
    DocInvalArea(document, now.floatCol, now.floatRow, now.front.width, now.front.height);
}

void DocPageUpdate(Document& document) {
    if (document.view.window) document.view.window->UpdateNow();
}
