// Layout of the canvas after a resize, and the window size that fits the page.
#include "view/doc_layout.h"

#include "document/document.h"
#include "page/cell_size.h"
#include "ports/view.h"
#include "view/doc_scroll.h"

#include <algorithm>

// Derives the canvas geometry from the client area and fits the scroll state to it. DocumentSized
// stores the page and ruler rectangles and the visible cell counts; DocumentSetMaxs takes its
// scroll limits from those counts, so it has to run after they are set. Without a window the
// client size counts as 0 x 0 and the layout is still computed.
int DocClientWidth(const Document& document) {
    return document.view.window ? document.view.window->ClientWidth() : 0;
}

int DocClientHeight(const Document& document) {
    return document.view.window ? document.view.window->ClientHeight() : 0;
}

void DocumentSized(Document& document) {
    const int width = DocClientWidth(document);
    const int height = DocClientHeight(document);
    document.view.textRect = Rect{rulerWidth, textTop, width, height};
    document.view.rulerRectLeft = Rect{0, textTop, rulerWidth, height};
    document.view.rulerRectTop = Rect{rulerWidth, rulerTop, width, textTop};
    // A canvas smaller than the rulers shows no whole cell, not a negative number of them.
    int columns = std::max(0, (width - rulerWidth) / fontWidth);
    // Capped at the page width, so that the horizontal scroll limit, back.width less textColumns,
    // does not go negative.
    document.view.textColumns =
        static_cast<int16_t>(std::min<int>(columns, document.now.back.width));
    document.view.textRows = static_cast<int16_t>(std::max(0, (height - textTop) / fontHeight));
    // The old place is queued before buttonStart changes, or the button's former image could stay
    // on screen; the second call queues the new place.
    ToolInvalRect(document, document.bar.buttonStart, document.bar.buttonStart + 32);
    document.bar.buttonStart = static_cast<int16_t>(width - sendEmailFromRight);
    ToolInvalRect(document, document.bar.buttonStart, document.bar.buttonStart + 32);
    DocumentSetMaxs(document);
    if (document.view.window) document.view.window->LaidOut();
}

void DocumentSetMaxs(Document& document) {
    const int maximum = std::max(0, document.now.back.width - document.view.textColumns);
    if (document.view.window) document.view.window->SetScrollRange(ScrollBar::horizontal, maximum);
    // With 80 page columns and 50 visible the maximum is 30, so a scrollCol of 40 is scrolled by
    // -10.
    if (document.view.scrollCol > maximum)
        DocScroll(document, maximum - document.view.scrollCol, 0, true);
    if (document.view.window)
        document.view.window->SetScrollRange(ScrollBar::vertical, vertScrollRange);
    const int maxRow = DocMaxScrollRow(document);
    if (document.view.scrollRow > maxRow)
        DocScroll(document, 0, maxRow - document.view.scrollRow, true);
}

Rect DocStandardWindowRect(const Document& document, const WindowMetrics& metrics) {
    const Rect& area = metrics.workArea;
    Rect rect;
    rect.left = area.left;
    rect.right = area.left + document.now.back.width * fontWidth + rulerWidth +
                 2 * metrics.frameWidth + metrics.scrollBarWidth;
    if (rect.right < rect.left + minWindowWidth) rect.right = rect.left + minWindowWidth;
    // Applied last, so the work area wins over the minimum: one 500 pixels wide gives a 500 pixel
    // window, not 608.
    if (rect.right > area.right) rect.right = area.right;
    rect.top = area.top;
    rect.bottom = area.bottom;
    return rect;
}

void ToolInvalRect(Document& document, int left, int right) {
    // The extra pixel takes in the frame drawn just outside a button's face.
    if (document.view.window) document.view.window->Invalidate(Rect{left - 1, 2, right + 1, 36});
}

Rect ToolPlacingRect(const Document& document) {
    return Rect{0, barHelpTop, DocClientWidth(document), barHelpBottom};
}
