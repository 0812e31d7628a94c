// The tool switch and the calls every tool shares.
#include "base/error.h"
#include "base/shown_once.h"
#include "document/doc_history.h"
#include "document/document.h"
#include "ports/view.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "view/doc_scroll.h"

#include <cerrno>

namespace {
// Lookups go through this pointer by way of ToolEntry, so a table set by SetToolTable takes effect
// at the next call.
const Tool* toolTable = tools;

// Scrolling lives below the tools, yet must hide and show their feedback around every scroll.
[[maybe_unused]] const bool scrollHooked = (SetScrollTempHook(&ToolTemp), true);
} // namespace

// The index is not checked here; callers keep it within 0 to numTools - 1, as ToolSelect does
// before it stores a tool.
const Tool& ToolEntry(int index) {
    return toolTable[index];
}

const Tool& CurrentTool(const Document& document) {
    return ToolEntry(document.now.tool);
}

// Only the pointer is kept: the table must hold numTools entries and outlive its use. Null goes
// back to `tools`.
void SetToolTable(const Tool* table) {
    toolTable = table ? table : tools;
}

// A null procedure in the table means the tool has nothing to do at this point; ToolIdle,
// ToolButtons and ToolActive follow the same rule.
void ToolTemp(Document& document, TempShow showMode, const Rect* drawRect) {
    if (auto proc = CurrentTool(document).tempProc) proc(document, showMode, drawRect);
}

void ToolIdle(Document& document) {
    if (auto proc = CurrentTool(document).idleProc) proc(document);
}

void ToolButtons(Document& document, bool activated) {
    if (auto proc = CurrentTool(document).buttonsProc) proc(document, activated);
}

void ToolActive(Document& document, bool activated) {
    if (auto proc = CurrentTool(document).activeProc) proc(document, activated);
}

// Takes the old tool down and sets the new one up. The calls find their procedures through
// document.now.tool, so the first three must run before it changes and the last three after. An
// index out of range changes nothing; choosing the current tool again runs the full cycle.
void ToolSelect(Document& document, int16_t newTool) {
    if (newTool < 0 || newTool >= numTools) return;
    int oldLeft = CurrentTool(document).left;
    ToolTemp(document, TempShow::hide, nullptr);
    ToolActive(document, false);
    ToolButtons(document, false);
    // Both tool buttons need repainting, since ToolBarDraw presses the one that matches now.tool.
    // The old position was read before the switch.
    ToolInvalRect(document, oldLeft, oldLeft + 32);
    document.now.tool = newTool;
    ToolActive(document, true);
    ToolTemp(document, TempShow::show, nullptr);
    ToolButtons(document, true);
    int newLeft = CurrentTool(document).left;
    ToolInvalRect(document, newLeft, newLeft + 32);
}

void ToolRecalculate() {
    Document* document = theDocument.get();
    if (!document) return;
    auto proc = CurrentTool(*document).recalcProc;
    if (!proc) return;
    // An option rebuilds the floating page without an undo snapshot: the history keeps what it
    // was.
    if (document->now.floating) DocHistoryBeforeFloatingChange(*document);
    // Runs whether or not a page is floating; the test above guards only the history call.
    proc(*document, document->now.front.width, document->now.front.height);
}

// Codes 28 and 29 scroll by -1 and 1 in the first direction, 30 and 31 in the second. RubberKey
// relies on exactly this range; other codes are ignored.
void StandardKey(Document& document, int8_t keyChar) {
    switch (keyChar) {
    case 28:
        DocScroll(document, -1, 0, true);
        break;
    case 29:
        DocScroll(document, 1, 0, true);
        break;
    case 30:
        DocScroll(document, 0, -1, true);
        break;
    case 31:
        DocScroll(document, 0, 1, true);
        break;
    default:
        break;
    }
}

// Spans are half open: with `left` at 40, x from 40 to 71 hits and 72 does not. `tool` is written
// only when the result is true.
bool ToolPlace(Point localPoint, int16_t& tool) {
    if (localPoint.y < barButtonTop || localPoint.y >= barButtonBottom) return false;
    for (int16_t i = 0; i < numTools; ++i) {
        int left = ToolEntry(i).left;
        if (localPoint.x >= left && localPoint.x < left + 32) {
            tool = i;
            return true;
        }
    }
    return false;
}

void ToolShowPlacing(Document& document, int theTitleIndex, int theDetailIndex) {
    // The same pair of texts returns at once, which spares an immediate repaint on every pointer
    // movement.
    if (theTitleIndex == document.bar.titleIndex && theDetailIndex == document.bar.detailIndex)
        return;
    document.bar.titleIndex = static_cast<int16_t>(theTitleIndex);
    document.bar.detailIndex = static_cast<int16_t>(theDetailIndex);
    document.bar.placingShown = true;
    // The indexes are stored even without a window, so a later ToolDrawPlacing shows them.
    if (document.view.window) {
        document.view.window->Invalidate(ToolPlacingRect(document));
        document.view.window->UpdateNow();
    }
}

// Splits `placing` into pointer shape, title and detail. If the shape cannot be set, the help text
// stays as it was; without a window only the text is recorded.
void ShowPlacing(Document& document, uint32_t placing) {
    const uint32_t kind = PlacingCursor(placing);
    if (document.view.window && !document.view.window->SetPointer(kind)) {
        // Once per shape: the pointer is refreshed on every movement.
        static ShownOnce reported;
        if (reported.First(kind)) ReportError(ENOENT);
        return;
    }
    ToolShowPlacing(document, static_cast<int>(PlacingTitle(placing)),
                    static_cast<int>(PlacingDetail(placing)));
}
