#include "document/doc_history.h"
#include "document/document.h"
#include "edit/edit_commands.h"
#include "ports/view.h"
#include "tools/framework/tool.h"
#include "view/doc_layout.h"
#include "view/doc_scroll.h"

#include <utility>

namespace {
void InvalidateState(Document& document) {
    const DocState& state = document.now;
    DocInvalArea(document, 0, 0, state.back.width, state.back.height);
    if (state.floating) DocInvalFrontRect(document);
}

// Puts another state in place of the current one, through `exchange`, with the tools told and
// the window repainted as Undo does it. `exchange` returns whether it changed the state.
template <typename Exchange> bool ShowExchanged(Document& document, Exchange exchange) {
    ToolTemp(document, TempShow::hide, nullptr);
    ToolButtons(document, false);
    InvalidateState(document);

    const int16_t widthBefore = document.now.back.width;
    const int16_t toolBefore = document.now.tool;
    const bool exchanged = exchange();
    if (document.now.tool != toolBefore) {
        // The bar shows the restored tool pressed and the one it replaced raised.
        const int oldLeft = ToolEntry(toolBefore).left, newLeft = CurrentTool(document).left;
        ToolInvalRect(document, oldLeft, oldLeft + 32);
        ToolInvalRect(document, newLeft, newLeft + 32);
    }

    // The tool's buttons and feedback belong to the restored state's tool from here on.
    if (document.now.back.width != widthBefore) {
        // The rulers, the grey area and the scroll ranges follow the width.
        DocumentSized(document);
        if (document.view.window)
            document.view.window->Invalidate(
                {0, 0, document.view.window->ClientWidth(), document.view.window->ClientHeight()});
    } else {
        InvalidateState(document);
    }
    return exchanged;
}

void ShowTools(Document& document) {
    ToolTemp(document, TempShow::show, nullptr);
    ToolButtons(document, true);
}

// After a step: when nothing the step changed can be seen, the view goes back to where it
// stood when that state was left, which shows it.
void ShowStep(Document& document, const StepShown& shown) {
    if (!shown.cellsChanged) return;
    const DocView& view = document.view;
    const Rect visible{view.scrollCol, view.scrollRow, view.scrollCol + view.textColumns,
                       view.scrollRow + view.textRows};
    const Rect& cells = shown.cells;
    const bool seen = cells.left < visible.right && visible.left < cells.right &&
                      cells.top < visible.bottom && visible.top < cells.bottom;
    if (!seen) DocScrollTo(document, shown.scrollCol, shown.scrollRow, false);
}

void DocumentStep(Document& document, int direction) {
    if (direction < 0 ? !DocumentCanStepBack(document) : !DocumentCanStepForward(document)) return;
    StepShown shown;
    const bool stepped =
        ShowExchanged(document, [&] { return document.history->Step(document, direction, shown); });
    if (stepped) ShowStep(document, shown);
    ShowTools(document);
}
} // namespace

void DocumentUndo(Document& document) {
    ShowExchanged(document, [&] {
        DocHistory& history = *document.history;
        history.BeforeUndo(document);
        std::swap(document.now, document.last);
        history.AfterUndo(document);
        return true;
    });
    ShowTools(document);
}

bool DocumentCanStepBack(const Document& document) {
    return document.history && document.history->CanStepBack();
}

bool DocumentCanStepForward(const Document& document) {
    return document.history && document.history->CanStepForward();
}

void DocumentStepBack(Document& document) {
    DocumentStep(document, -1);
}

void DocumentStepForward(Document& document) {
    DocumentStep(document, 1);
}
