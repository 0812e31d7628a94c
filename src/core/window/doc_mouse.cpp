// Routing of primary-button presses, and the ruler-scaling drags.
#include "window/doc_mouse.h"

#include "base/command_numbers.h"
#include "document/document.h"
#include "page/cell_size.h"
#include "ports/view.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "view/doc_layout.h"
#include "window/doc_pointer.h"

namespace {
// Dragging along a ruler changes its numbering interval by one per cell moved.
class RulerDrag final : public Drag {
public:
    // `old` is the interval at the press. Step works from it and the press point, not from the
    // step before, so rounding does not add up over a long drag.
    RulerDrag(bool columns, Point press, int16_t old)
        : columns_(columns), press_(press), old_(old) {}

    void Step(Document& document, const DragSample& sample) override {
        const int moved = columns_ ? sample.point.x - press_.x : sample.point.y - press_.y;
        // The division drops the fraction towards zero, so a move of less than one cell in either
        // direction changes nothing. With old_ 10 and a cell 8 pixels wide, 17 pixels to the right
        // give 12, and 7 to the left still give 10.
        int units = moved / (columns_ ? fontWidth : fontHeight) + old_;
        if (units < 2) units = 2;
        const int limit = columns_ ? document.now.back.width : maxScrollRow;
        if (units > limit) units = limit;
        int16_t& current = columns_ ? document.view.colUnits : document.view.rowUnits;
        // Samples keep coming while the button is held still; leaving here saves a repaint when
        // the interval has not changed.
        if (units == current) return;
        current = static_cast<int16_t>(units);
        if (document.view.window) {
            document.view.window->Invalidate(columns_ ? document.view.rulerRectTop
                                                      : document.view.rulerRectLeft);
            document.view.window->UpdateNow();
        }
    }

    // The release counts as one more step, so movement since the last sample is not lost.
    void Finish(Document& document, const DragSample& sample) override { Step(document, sample); }

private:
    bool columns_;
    Point press_;
    int16_t old_;
};
} // namespace

// The order of the tests matters: the Send Email test looks at x alone, so an option button can
// get a press only at or left of buttonStart.
DragPtr ToolBarMouse(Document& document, const DragSample& press) {
    const Point p = press.point;
    int16_t tool = 0;
    if (ToolPlace(p, tool)) {
        const Tool& entry = ToolEntry(tool);
        // The callback holds `tool` by value because the drag that carries it outlives this call.
        // A release off the button (`over` false) leaves the current tool as it is.
        return ToolTraceButton(document, entry.iconID, entry.iconID, entry.left, entry.left + 32,
                               [tool](Document& doc, bool over) {
                                   if (over) ToolSelect(doc, tool);
                               });
    }
    if (p.x > document.bar.buttonStart) {
        return ToolTraceCommandButton(iconSendEmail, document.bar.buttonStart,
                                      document.bar.buttonStart + 32, commandSendEmail);
    }
    if (p.y < barButtonBottom) {
        if (ToolButton* button = OptionButtonAt(document, p.x)) {
            if (auto mouse = buttons[button->buttonClass].mouseProc)
                return mouse(document, *button, press);
        }
    }
    return nullptr;
}

// When the point is on neither ruler, `drag` is left untouched, so DocumentPress can go on to fill
// it from the tool's mouseProc.
bool DocumentMouse(Document& document, const DragSample& press, DragPtr& drag) {
    const Point p = press.point;
    if (document.view.rulerRectTop.Contains(p.x, p.y)) {
        drag = std::make_unique<RulerDrag>(true, p, document.view.colUnits);
        return true;
    }
    if (document.view.rulerRectLeft.Contains(p.x, p.y)) {
        drag = std::make_unique<RulerDrag>(false, p, document.view.rowUnits);
        return true;
    }
    return false;
}

DragPtr DocumentPress(Document& document, const DragSample& press) {
    const Point p = press.point;
    DragPtr drag;
    if (p.y < barHeight) {
        ToolBarSetCursor(document, p);
        drag = ToolBarMouse(document, press);
    } else {
        ShowPlacing(document, DocumentPlacing(document, p));
        if (!DocumentMouse(document, press, drag)) {
            if (auto mouse = CurrentTool(document).mouseProc) drag = mouse(document, press);
        }
    }
    // The first Step gets the press sample itself, so a drag acts on the press even if the pointer
    // never moves.
    if (drag)
        drag->Step(document, press);
    else
        DocumentRefreshPointer(document, p);
    return drag;
}

uint16_t DocumentDragFinish(Document& document, DragPtr& drag, const DragSample& release) {
    if (!drag) return 0;
    // Moving the drag out first leaves the caller's `drag` null while Finish runs. The local
    // pointer keeps the object alive until ChosenCommand has been read, which must come after
    // Finish.
    DragPtr finishing = std::move(drag);
    finishing->Finish(document, release);
    DocumentRefreshPointer(document, release.point);
    return finishing->ChosenCommand();
}
