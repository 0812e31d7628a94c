#include "document/document.h"
#include "edit/edit_commands.h"
#include "ports/view.h"
#include "tools/tool.h"
#include "view/doc_layout.h"

#include <utility>

namespace {
void InvalidateState(Document& document) {
    const DocState& state = document.now;
    DocInvalArea(document, 0, 0, state.back.width, state.back.height);
    if (state.floating) DocInvalFrontRect(document);
}
} // namespace

void DocumentUndo(Document& document) {
    ToolTemp(document, 1, nullptr);
    ToolButtons(document, false);
    InvalidateState(document);

    const int16_t widthBefore = document.now.back.width;
    const int16_t toolBefore = document.now.tool;
    std::swap(document.now, document.last);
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

    ToolTemp(document, 0, nullptr);
    ToolButtons(document, true);
}
