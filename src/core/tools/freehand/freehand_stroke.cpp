/*
 * Carries a stroke on a floating front page while the back page stays untouched until the end.
 * StrokeBegin must succeed first; then StrokeCell turns each pointer sample into a cell,
 * StrokeStamp draws there, and StrokeEnd puts the page down.
 */
#include "tools/freehand/freehand_stroke.h"

#include "document/document.h"
#include "page/cell_size.h"
#include "page/plotting.h"
#include "prefs/preferences.h"
#include "view/doc_scroll.h"

Error StrokeBegin(Document& document) {
    // The snapshot precedes any change to the front page, and `floating` is set only once that
    // page exists.
    if (Error error = DocBeginAction(document)) return error;
    DocState& now = document.now;
    if (Error error = PageNew(now.front, now.back.width, now.back.height)) return error;
    now.floating = 1;
    now.floatCol = 0;
    now.floatRow = 0;
    now.transparency = nullTransparent;
    return 0;
}

void StrokeEnd(Document& document) {
    DocFrontPageDrop(document, true, true);
}

void StrokeCell(Document& document, Point point, uint32_t ticks, uint16_t penParam, int pinMode,
                int16_t& col, int16_t& row) {
    DocAutoScroll(document, point, false, ticks);
    if ((penParam & penSizeMask) % 2 == 0) {
        point.x -= fontWidth / 2;
        point.y -= fontHeight / 2;
    }
    DocPosToCell(document, point.x, point.y, col, row, pinMode);
}

void StrokeStamp(Document& document, int16_t col, int16_t row, uint8_t character,
                 uint16_t penParam) {
    Page& page = document.now.front;
    const int16_t size = static_cast<int16_t>(penParam & penSizeMask);
    SetCharsPage(page, col, row, character, size, (penParam & penRound) != 0);
    int16_t vertSize, fromCol, fromRow, toCol, toRow;
    // The repaint covers all the cells a pen of this size reaches, not just (col, row).
    GetSizedRect(page, col, row, size, vertSize, fromCol, fromRow, toCol, toRow);
    DocInvalArea(document, fromCol, fromRow, toCol - fromCol, toRow - fromRow);
}
