// Pointer shape and help text for a point of the canvas.
#include "window/doc_pointer.h"

#include "base/error.h"
#include "base/view.h"
#include "document/document.h"
#include "tools/tool.h"
#include "tools/tool_bar.h"
#include "window/doc_layout.h"

#include <cerrno>
#include <set>

uint32_t DocumentPlacing(Document& document, Point localPoint) {
    if (document.textRect.Contains(localPoint.x, localPoint.y)) {
        auto placing = CurrentTool(document).placingProc;
        return placing ? placing(document, localPoint) : 0;
    }
    if (document.rulerRectLeft.Contains(localPoint.x, localPoint.y))
        return Placing(cursorSizeNS, 303, 304);
    if (document.rulerRectTop.Contains(localPoint.x, localPoint.y))
        return Placing(cursorSizeWE, 301, 302);
    return 0;
}

void ShowPlacing(Document& document, uint32_t placing) {
    const uint32_t kind = PlacingCursor(placing);
    if (document.window && !document.window->SetPointer(kind)) {
        // Once per shape: the pointer is refreshed on every movement.
        static std::set<uint32_t> reported;
        if (reported.insert(kind).second) ReportError(ENOENT);
        return;
    }
    ToolShowPlacing(document, static_cast<int>(PlacingTitle(placing)),
                    static_cast<int>(PlacingDetail(placing)));
}

bool DocumentRefreshPointer(Document& document, Point localPoint) {
    Rect client{0, 0, DocClientWidth(document), DocClientHeight(document)};
    if (!client.Contains(localPoint.x, localPoint.y)) return false;
    if (localPoint.y < barHeight)
        ToolBarSetCursor(document, localPoint);
    else
        ShowPlacing(document, DocumentPlacing(document, localPoint));
    return true;
}
