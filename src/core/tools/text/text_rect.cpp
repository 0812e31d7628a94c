// Where a text rectangle goes: the rectangle a click makes.
#include "convert/text.h"
#include "document/document.h"
#include "prefs/preferences.h"
#include "tools/select/selection.h"
#include "tools/text/tool_text.h"

namespace {
bool Blank(const Page& page, int col, int row) {
    const uint8_t cell = page.At(col, row);
    return cell == 0 || cell == ' ';
}
} // namespace

void TextMakeRect(Document& document, int16_t col, int16_t row, Rect& rect) {
    const Page& back = document.now.back;
    int leftCol = 0;
    int rightCol = back.width - 1;
    const bool onPage = row >= 0 && row < back.height && col >= 0 && col < back.width;
    if (onPage && Blank(back, col, row)) {
        leftCol = rightCol = col;
        while (leftCol > 0 && Blank(back, leftCol - 1, row)) --leftCol;
        while (rightCol < back.width - 1 && Blank(back, rightCol + 1, row)) ++rightCol;
    }
    switch (preferences.textJustification) {
    case justLeft:
        leftCol = col;
        break;
    case justCentre:
    case justJustify:
        // Symmetric about the click, on the nearer side.
        if (rightCol - col > col - leftCol)
            rightCol = 2 * col - leftCol;
        else
            leftCol = 2 * col - rightCol;
        break;
    case justRight:
        rightCol = col;
        break;
    default:
        break;
    }
    MakeRectangle(rect, leftCol, row, rightCol, row, wholeCol);
}

void TextMakeNew(Document& document, Rect rect) {
    // A click rather than a drag: the rectangle comes from the blank space around the cell.
    if (rect.right - rect.left <= 1)
        TextMakeRect(document, static_cast<int16_t>(rect.left), static_cast<int16_t>(rect.top),
                     rect);
    if (TextRectNew(document, rect, textBufferStep)) return;
    TextRebuild(document, document.now.front.width);
}

DragPtr TextMouse(Document& document, const DragSample& press) {
    constexpr int16_t possibilities = selectUndoOutside | selectBelowPage | selectHoriEdges;
    return SelectionMouse(
        document, press, possibilities, [press](Document& doc, int16_t result) -> DragPtr {
            if (result != selectionMakeNew) return nullptr;
            return SelectionMakeNew(doc, press, selectBaseline | selectBelowPage, TextMakeNew);
        });
}
