// Scrolling the view: by cells, by the scroll bars and automatically during drags.
#include "window/doc_scroll.h"

#include "document/document.h"
#include "page/cell_size.h"
#include "tools/tool.h"
#include "window/doc_layout.h"

// Moves by a difference in cells, cut to what is left before the limits. With 80 columns, 60 of
// them visible and scrollCol 15, a request for 10 becomes 5. Rows are limited by maxScrollRow
// rather than the page height, so the view can go past the page's end.
void DocScroll(Document& document, int cols, int rows, bool doTemp) {
    const int maxCol = document.now.back.width - document.textColumns;
    if (cols != 0) {
        if (document.scrollCol + cols < 0) cols = -document.scrollCol;
        if (document.scrollCol + cols > maxCol) cols = maxCol - document.scrollCol;
    }
    if (rows != 0) {
        if (document.scrollRow + rows < 0) rows = -document.scrollRow;
        if (document.scrollRow + rows > maxScrollRow) rows = maxScrollRow - document.scrollRow;
    }
    // Leaving here, before the first ToolTemp call, keeps the calls with 1 and 0 paired.
    if (cols == 0 && rows == 0) return;
    if (doTemp) ToolTemp(document, 1, nullptr);
    ViewPort* view = document.window;
    // The signs are reversed because moving the view right or down shifts the picture left or up.
    if (view) view->ScrollPixels(document.textRect, -cols * fontWidth, -rows * fontHeight);
    if (cols != 0) {
        document.scrollCol = static_cast<int16_t>(document.scrollCol + cols);
        if (view) {
            view->SetScrollPosition(ScrollBar::horizontal, document.scrollCol);
            view->ScrollPixels(document.rulerRectTop, -cols * fontWidth, 0);
        }
    }
    if (rows != 0) {
        document.scrollRow = static_cast<int16_t>(document.scrollRow + rows);
        if (view) {
            // The position is computed from scrollRow, so this must follow its update above.
            view->SetScrollPosition(ScrollBar::vertical, DocVertScrollPosition(document));
            view->ScrollPixels(document.rulerRectLeft, 0, -rows * fontHeight);
        }
    }
    // The window is brought up to date before the closing ToolTemp call, so that call comes after
    // the scrolled picture is drawn.
    if (view) view->UpdateNow();
    if (doTemp) ToolTemp(document, 0, nullptr);
}

void DocScrollTo(Document& document, int col, int row, bool doTemp) {
    DocScroll(document, col - document.scrollCol, row - document.scrollRow, doTemp);
}

// Maps scrollRow onto 0 to vertScrollRange. With 100 rows, 20 visible and scrollRow 40, the result
// is half the range. A floating part that hangs below the page lengthens the extent.
int DocVertScrollPosition(const Document& document) {
    const DocState& now = document.now;
    int extent = now.back.height;
    if (now.floating && now.floatRow + now.front.height > extent)
        extent = now.floatRow + now.front.height;
    const int scrollable = extent - document.textRows;
    // When everything fits there is nothing to divide by; any row but 0 then counts as the far
    // end.
    if (scrollable <= 0) return document.scrollRow != 0 ? vertScrollRange : 0;
    if (document.scrollRow > scrollable) return vertScrollRange;
    return document.scrollRow * vertScrollRange / scrollable;
}

namespace {
// -1, 0 or +1 for one axis: towards the low or high edge when the pointer is within one cell
// of it or beyond, unless the last step on this axis was too recent for the depth.
int AutoDirection(int position, int lowEdge, int highEdge, int cell, uint32_t& stamp,
                  uint32_t now) {
    int direction = 0;
    // Depth counts pixels into the edge zone. With a low edge of 40 and a cell of 8, position 45
    // gives 3 and position 30 gives 18.
    int depth = lowEdge + cell - position;
    if (depth > 0) {
        direction = -1;
    } else {
        depth = position - highEdge + cell;
        if (depth > 0) direction = 1;
    }
    if (direction == 0) return 0;
    // The wait shrinks with depth: 220 ms at depth 3, 10 ms at 24, none from 25 on, which also
    // keeps the cast value positive. The unsigned difference stays right when the clock wraps.
    if (depth < 25 && now - stamp < static_cast<uint32_t>(250 - 10 * depth)) return 0;
    stamp = now;
    return direction;
}
} // namespace

// Each axis has its own time stamp, so a slow step on one does not hold up the other.
void DocAutoScroll(Document& document, Point localPoint, bool doTemp, uint32_t now) {
    const Rect& area = document.textRect;
    int cols =
        AutoDirection(localPoint.x, area.left, area.right, fontWidth, document.scrollColTicks, now);
    int rows = AutoDirection(localPoint.y, area.top, area.bottom, fontHeight,
                             document.scrollRowTicks, now);
    DocScroll(document, cols, rows, doTemp);
}

void DocScrollBarAction(Document& document, ScrollBar bar, ScrollAction action, int thumbPosition) {
    const bool vertical = bar == ScrollBar::vertical;
    const int page = vertical ? document.textRows : document.textColumns;
    int amount = 0;
    switch (action) {
    case ScrollAction::lineUp:
        amount = -1;
        break;
    case ScrollAction::lineDown:
        amount = 1;
        break;
    case ScrollAction::pageUp:
        amount = -page;
        break;
    case ScrollAction::pageDown:
        amount = page;
        break;
    case ScrollAction::thumbTrack: {
        const int position = static_cast<int16_t>(thumbPosition);
        // The reverse of DocVertScrollPosition: halfway along the range, with 100 rows and 20
        // visible, the target is row 40. Multiplying first keeps the precision. Horizontal
        // positions are already columns, as DocumentSetMaxs sets that range in columns.
        if (vertical)
            amount = position * (document.now.back.height - document.textRows) / vertScrollRange -
                     document.scrollRow;
        else
            amount = position - document.scrollCol;
        break;
    }
    case ScrollAction::other:
        break;
    }
    if (vertical)
        DocScroll(document, 0, amount, true);
    else
        DocScroll(document, amount, 0, true);
}
