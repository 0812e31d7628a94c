// Layout of the canvas after a resize, and the window size that fits the page.
#include "window/doc_layout.h"

#include "base/view.h"
#include "document/document.h"
#include "page/cell_size.h"
#include "tools/tool.h"
#include "tools/tool_bar.h"
#include "window/doc_scroll.h"

#include <algorithm>

// Gives 0 without a window; DocumentSized then gets no columns or rows, and DocumentRefreshPointer
// an empty client area.
int DocClientWidth(const Document& document) {
    return document.window ? document.window->ClientWidth() : 0;
}

int DocClientHeight(const Document& document) {
    return document.window ? document.window->ClientHeight() : 0;
}

void DocumentSized(Document& document) {
    const int width = DocClientWidth(document);
    const int height = DocClientHeight(document);
    document.textRect = Rect{rulerWidth, textTop, width, height};
    document.rulerRectLeft = Rect{0, textTop, rulerWidth, height};
    document.rulerRectTop = Rect{rulerWidth, rulerTop, width, textTop};
    // A canvas smaller than the rulers shows no whole cell, not a negative number of them.
    int columns = std::max(0, (width - rulerWidth) / fontWidth);
    // Columns stop at the page's width, but rows do not stop at its height: with room for 100 by
    // 50 cells, a page of 80 by 25 gives textColumns 80 and textRows 50.
    document.textColumns = static_cast<int16_t>(std::min<int>(columns, document.now.back.width));
    document.textRows = static_cast<int16_t>(std::max(0, (height - textTop) / fontHeight));
    // The button's 32-pixel span is passed once at its old place and once at its new one, so the
    // first call must come before buttonStart changes.
    ToolInvalRect(document, document.buttonStart, document.buttonStart + 32);
    document.buttonStart = static_cast<int16_t>(width - sendEmailFromRight);
    ToolInvalRect(document, document.buttonStart, document.buttonStart + 32);
    DocumentSetMaxs(document);
}

// Needs textColumns up to date. Widening the view from 60 to 70 columns on an 80-column page
// lowers the maximum from 20 to 10, so a scrollCol of 18 is pulled back by 8.
void DocumentSetMaxs(Document& document) {
    const int maximum = std::max(0, document.now.back.width - document.textColumns);
    if (document.window) document.window->SetScrollRange(ScrollBar::horizontal, maximum);
    if (document.scrollCol > maximum) DocScroll(document, maximum - document.scrollCol, 0, true);
    if (document.window) document.window->SetScrollRange(ScrollBar::vertical, vertScrollRange);
}

Rect DocStandardWindowRect(const Document& document, const WindowMetrics& metrics) {
    const Rect& area = metrics.workArea;
    Rect rect;
    rect.left = area.left;
    rect.right = area.left + document.now.back.width * fontWidth + rulerWidth +
                 2 * metrics.frameWidth + metrics.scrollBarWidth;
    // The minimum width is applied before the cut at area.right, so on a narrow work area the work
    // area wins.
    if (rect.right < rect.left + minWindowWidth) rect.right = rect.left + minWindowWidth;
    if (rect.right > area.right) rect.right = area.right;
    rect.top = area.top;
    rect.bottom = area.bottom;
    return rect;
}
