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
    std::swap(document.now, document.last);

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
