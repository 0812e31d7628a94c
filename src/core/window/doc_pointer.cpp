// Pointer shape and help text for a point of the canvas.
#include "window/doc_pointer.h"

#include "document/document.h"
#include "ports/view.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "view/doc_layout.h"

// A tool without a placingProc gives 0 inside textRect, the same value as the corner square. The
// left ruler shows the north-south shape because its drag follows y, the top ruler the west-east
// shape because its drag follows x.
uint32_t DocumentPlacing(Document& document, Point localPoint) {
    if (document.view.textRect.Contains(localPoint.x, localPoint.y)) {
        auto placing = CurrentTool(document).placingProc;
        return placing ? placing(document, localPoint) : 0;
    }
    if (document.view.rulerRectLeft.Contains(localPoint.x, localPoint.y))
        return Placing(cursorSizeNS, 303, 304);
    if (document.view.rulerRectTop.Contains(localPoint.x, localPoint.y))
        return Placing(cursorSizeWE, 301, 302);
    return 0;
}

bool DocumentRefreshPointer(Document& document, Point localPoint) {
    Rect client{0, 0, DocClientWidth(document), DocClientHeight(document)};
    if (!client.Contains(localPoint.x, localPoint.y)) return false;
    // This is the same split at barHeight that DocumentPress uses, so the pointer shown and the
    // routing of a press agree.
    if (localPoint.y < barHeight)
        ToolBarSetCursor(document, localPoint);
    else
        ShowPlacing(document, DocumentPlacing(document, localPoint));
    return true;
}
