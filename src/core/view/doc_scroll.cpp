// Scrolling the view: by cells, by the scroll bars and automatically during drags.
#include "view/doc_scroll.h"

#include "document/document.h"
#include "page/cell_size.h"

#include <algorithm>

namespace {
// Moves the visible part of the page and keeps pixels, scroll position and scroll bars in step.
// Absolute moves, automatic scrolling and scroll-bar actions are each turned into a relative
// number of cells and handed to DocScroll, which does the clamping, so callers may ask for too
// much. The hook held here lets DocScroll take the tool's marks off the screen around a move; it
// is one pointer shared by all documents.
ScrollTempHook scrollTemp = nullptr;

void ScrollTemp(Document& document, TempShow showMode) {
    if (scrollTemp) scrollTemp(document, showMode, nullptr);
}
} // namespace

void SetScrollTempHook(ScrollTempHook hook) {
    scrollTemp = hook;
}

namespace {
// The lowest row the page or a floating page reaches.
int PageExtent(const Document& document) {
    const DocState& now = document.now;
    int extent = now.back.height;
    // A floating page may hang below the back page, and its last rows must stay reachable by
    // scrolling.
    if (now.floating && now.floatRow + now.front.height > extent)
        extent = now.floatRow + now.front.height;
    return extent;
}
} // namespace

int DocMaxScrollRow(const Document& document) {
    // A page taller than 16000 rows (opened from a long file) must still be reachable to its end.
    return std::max(maxScrollRow, PageExtent(document));
}

void DocScroll(Document& document, int cols, int rows, bool doTemp) {
    const int maxCol = document.now.back.width - document.view.textColumns;
    const int maxRow = DocMaxScrollRow(document);
    if (cols != 0) {
        // The step is cut to what is left, not refused: from column 3 a request for -5 becomes -3.
        if (document.view.scrollCol + cols < 0) cols = -document.view.scrollCol;
        if (document.view.scrollCol + cols > maxCol) cols = maxCol - document.view.scrollCol;
    }
    if (rows != 0) {
        if (document.view.scrollRow + rows < 0) rows = -document.view.scrollRow;
        if (document.view.scrollRow + rows > maxRow) rows = maxRow - document.view.scrollRow;
    }
    // Leaving before the hide keeps the marks from flickering when the view is already at its
    // limit.
    if (cols == 0 && rows == 0) return;
    // The marks have to be off before the pixels shift, or their image would be carried along with
    // the page.
    if (doTemp) ScrollTemp(document, TempShow::hide);
    ViewPort* view = document.view.window;
    // The content moves against the view: going down by 2 rows shifts the pixels up by 2 *
    // fontHeight, hence the minus signs.
    if (view) view->ScrollPixels(document.view.textRect, -cols * fontWidth, -rows * fontHeight);
    if (cols != 0) {
        document.view.scrollCol = static_cast<int16_t>(document.view.scrollCol + cols);
        if (view) {
            view->SetScrollPosition(ScrollBar::horizontal, document.view.scrollCol);
            view->ScrollPixels(document.view.rulerRectTop, -cols * fontWidth, 0);
        }
    }
    if (rows != 0) {
        document.view.scrollRow = static_cast<int16_t>(document.view.scrollRow + rows);
        if (view) {
            view->SetScrollPosition(ScrollBar::vertical, DocVertScrollPosition(document));
            view->ScrollPixels(document.view.rulerRectLeft, 0, -rows * fontHeight);
        }
    }
    // The exposed strips are painted only now, when scrollCol and scrollRow hold their new values,
    // and before the marks return on top.
    if (view) view->UpdateNow();
    if (doTemp) ScrollTemp(document, TempShow::show);
}

void DocScrollTo(Document& document, int col, int row, bool doTemp) {
    DocScroll(document, col - document.view.scrollCol, row - document.view.scrollRow, doTemp);
}

int DocVertScrollPosition(const Document& document) {
    const int scrollable = PageExtent(document) - document.view.textRows;
    // Everything fits, so there is no proportion to compute and no division by zero; a view
    // scrolled below the top shows the thumb at the end.
    if (scrollable <= 0) return document.view.scrollRow != 0 ? vertScrollRange : 0;
    if (document.view.scrollRow > scrollable) return vertScrollRange;
    // With an extent of 200 rows and 40 visible, 160 can be scrolled; scrollRow 80 gives 80 *
    // 16000 / 160 = 8000.
    return document.view.scrollRow * vertScrollRange / scrollable;
}

namespace {
// -1, 0 or +1 for one axis: towards the low or high edge when the pointer is within one cell
// of it or beyond, unless the last step on this axis was too recent for the depth.
int AutoDirection(int position, int lowEdge, int highEdge, int cell, uint32_t& stamp,
                  uint32_t now) {
    int direction = 0;
    // Depth counts pixels past the inner border of the edge cell: with lowEdge 26 and cell 8,
    // position 30 gives 4, and position 34 gives 0, which does not scroll.
    int depth = lowEdge + cell - position;
    if (depth > 0) {
        direction = -1;
    } else {
        depth = position - highEdge + cell;
        if (depth > 0) direction = 1;
    }
    if (direction == 0) return 0;
    // A depth of 4 waits 210 ms and one of 24 waits 10 ms. Testing depth < 25 first keeps the wait
    // from turning negative and becoming huge as unsigned. The unsigned difference stays right
    // when the millisecond clock wraps.
    if (depth < 25 && now - stamp < static_cast<uint32_t>(250 - 10 * depth)) return 0;
    // Stamped only when a step is granted; stamping refused calls too would keep pushing the next
    // step away.
    stamp = now;
    return direction;
}
} // namespace

void DocAutoScroll(Document& document, Point localPoint, bool doTemp, uint32_t now) {
    const Rect& area = document.view.textRect;
    int cols = AutoDirection(localPoint.x, area.left, area.right, fontWidth,
                             document.view.scrollColTicks, now);
    int rows = AutoDirection(localPoint.y, area.top, area.bottom, fontHeight,
                             document.view.scrollRowTicks, now);
    DocScroll(document, cols, rows, doTemp);
}

void DocScrollBarAction(Document& document, ScrollBar bar, ScrollAction action, int thumbPosition) {
    const bool vertical = bar == ScrollBar::vertical;
    const int page = vertical ? document.view.textRows : document.view.textColumns;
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
    // The thumb gives an absolute place, so the current scroll position is subtracted. For 200
    // rows with 40 visible, position 8000 means row 80; from scrollRow 50 the amount is 30.
    case ScrollAction::thumbTrack: {
        const int position = static_cast<int16_t>(thumbPosition);
        if (vertical)
            amount =
                position * (document.now.back.height - document.view.textRows) / vertScrollRange -
                document.view.scrollRow;
        else
            amount = position - document.view.scrollCol;
        break;
    }
    // The amount stays 0, and DocScroll returns without touching the screen.
    case ScrollAction::other:
        break;
    }
    if (vertical)
        DocScroll(document, 0, amount, true);
    else
        DocScroll(document, amount, 0, true);
}
