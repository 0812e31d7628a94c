// Hit testing of the floating page, the press that decides what a drag does, and key moves.
#include "tools/select/selection.h"

#include "document/document.h"
#include "page/cell_size.h"
#include "tools/framework/tool.h"

#include <algorithm>
#include <utility>

namespace {

// Runs what follows `result` once the button is already up: its one pass, then its end.
void FinishWith(Document& document, const DragSample& sample, const SelectionThen& then,
                int16_t result) {
    // The new phase has not seen a sample yet, so it gets a Step with the release sample before
    // its Finish.
    DragPtr after = then ? then(document, result) : nullptr;
    if (!after) return;
    after->Step(document, sample);
    after->Finish(document, sample);
}

// Waits, after the floating page was put down, for the pointer to leave the press point: a
// movement asks for a new rectangle (result 1), a release without one is result 2. The phase
// that the answer starts takes over the rest of the drag.
class MouseMovedDrag final : public Drag {
public:
    MouseMovedDrag(Point press, SelectionThen then) : press_(press), then_(std::move(then)) {}

    void Step(Document& document, const DragSample& sample) override {
        // Once a next phase exists, each sample goes straight to it and this object decides
        // nothing more.
        if (next_) {
            next_->Step(document, sample);
            return;
        }
        // decided_ is kept apart from next_ because the callback may return null; without it,
        // every later movement would ask again.
        if (decided_ || sample.point == press_) return;
        decided_ = true;
        if (then_) next_ = then_(document, selectionMakeNew);
        if (next_) next_->Step(document, sample);
    }

    void Finish(Document& document, const DragSample& sample) override {
        if (next_) {
            next_->Finish(document, sample);
            return;
        }
        // A movement that was answered with no next phase has already had its result, so the
        // release must not report a second one.
        if (decided_) return;
        decided_ = true;
        FinishWith(document, sample, then_, selectionDropped);
    }

private:
    Point press_;
    SelectionThen then_;
    DragPtr next_;
    bool decided_ = false;
};

// A move or resize, whose result the caller learns at the release.
class ThenAtFinish final : public Drag {
public:
    ThenAtFinish(DragPtr drag, int16_t result, SelectionThen then)
        : drag_(std::move(drag)), result_(result), then_(std::move(then)) {}

    void Step(Document& document, const DragSample& sample) override {
        drag_->Step(document, sample);
    }
    void Finish(Document& document, const DragSample& sample) override {
        // The wrapped drag ends first, so the callback finds the floating page at its final place
        // and size.
        drag_->Finish(document, sample);
        FinishWith(document, sample, then_, result_);
    }

private:
    DragPtr drag_;
    int16_t result_;
    SelectionThen then_;
};

// For results known at the press itself: the callback is told at once, and the phase it returns
// becomes the whole drag. An empty callback gives null.
DragPtr Decided(Document& document, int16_t result, const SelectionThen& then) {
    return then ? then(document, result) : nullptr;
}

} // namespace

// Works in window pixels, testing in order: off the page, over the floating page, then the rest of
// the drawing. The edge bits are added to the code only for the directions that `possibilities`
// allows.
int16_t SelectionArea(const Document& document, Point localPoint, int16_t possibilities) {
    int16_t col, row;
    if (!DocPosToCell(document, localPoint.x, localPoint.y, col, row, 1)) return areaOffPage;
    const DocState& now = document.now;
    int32_t left, top, right, bottom;
    DocCellToPos(document, now.floatCol, now.floatRow, left, top);
    DocCellToPos(document, now.floatCol + now.front.width, now.floatRow + now.front.height, right,
                 bottom);
    // Widening by half a cell centres the grab zone on the edge. With fontWidth 8 and edges at 80
    // and 160, the limits become 76 and 164: x from 76 to 84 is the left edge, and 156 to 163 the
    // right.
    if (possibilities & selectHoriEdges) {
        left -= fontWidth / 2;
        right += fontWidth / 2;
    }
    if (possibilities & selectVertEdges) {
        top -= fontHeight / 2;
        bottom += fontHeight / 2;
    }
    const int32_t x = localPoint.x, y = localPoint.y;
    if (now.floating && left <= x && x < right && top <= y && y < bottom) {
        int16_t code = areaInside;
        if (possibilities & selectHoriEdges) {
            // Left is tested before right, and top before bottom, so on a page one cell wide,
            // where the zones meet, a shared pixel goes to the left edge.
            if (x - left >= 0 && x - left <= fontWidth)
                code += areaLeft;
            else if (x - right >= -fontWidth && x - right <= 0)
                code += areaRight;
        }
        if (possibilities & selectVertEdges) {
            if (y - top >= 0 && y - top <= fontHeight)
                code += areaTop;
            else if (y - bottom >= -fontHeight && y - bottom <= 0)
                code += areaBottom;
        }
        return code;
    }
    // Mode 0 refuses a point below the last row that mode 1 let through at the top of the
    // function; that difference tells areaBelowPage from areaOutside.
    return DocPosToCell(document, x, y, col, row, 0) ? areaOutside : areaBelowPage;
}

// Turns the area under the press into a drag. A move or resize reports when it finishes, while a
// press outside drops the page and reports either at once or through MouseMovedDrag. Whenever
// DocBeginAction fails, the floating page is left alone and the result is selectionNothing.
DragPtr SelectionMouse(Document& document, const DragSample& press, int16_t possibilities,
                       SelectionThen then) {
    const int16_t area = SelectionArea(document, press.point, possibilities);
    switch (area) {
    case areaInside:
        if (DocBeginAction(document)) return Decided(document, selectionNothing, then);
        return std::make_unique<ThenAtFinish>(SelectionMoveDrag(document, press), selectionMoved,
                                              std::move(then));
    case areaLeft:
    case areaRight:
    case areaTop:
    case areaBottom:
    case areaLeft + areaTop:
    case areaRight + areaTop:
    case areaLeft + areaBottom:
    case areaRight + areaBottom:
        if (DocBeginAction(document)) return Decided(document, selectionNothing, then);
        return std::make_unique<ThenAtFinish>(SelectionResize(document, press, area),
                                              selectionResized, std::move(then));
    case areaOutside:
    case areaBelowPage:
        // The snapshot is taken only if the tool asked for it, and before the drop, so that undo
        // brings back the floating page.
        if ((possibilities & selectUndoOutside) && DocBeginAction(document))
            return Decided(document, selectionNothing, then);
        ToolTemp(document, TempShow::hide, nullptr);
        if (document.now.floating) DocFrontPageDrop(document, true, true);
        if (area == areaOutside || (possibilities & selectBelowPage)) {
            // If nothing floated in document.last, the rectangle starts with the press itself;
            // otherwise the press may only have meant to put the page down, so a movement has to
            // confirm it.
            if (!document.last.floating) return Decided(document, selectionMakeNew, then);
            return std::make_unique<MouseMovedDrag>(press.point, std::move(then));
        }
        // Reached for a press below the last row by a tool that does not start rectangles there.
        return Decided(document, selectionDropped, then);
    default:
        return Decided(document, selectionNothing, then);
    }
}

bool SelectionMoveKey(Document& document, int8_t keyChar) {
    int cols = 0, rows = 0;
    switch (keyChar) {
    case 28:
        cols = -1;
        break;
    case 29:
        cols = 1;
        break;
    case 30:
        rows = -1;
        break;
    case 31:
        rows = 1;
        break;
    default:
        return false;
    }
    // The key still counts as used when the snapshot fails, so the caller does not treat it as
    // some other input; the page stays where it is.
    if (DocBeginAction(document)) return true;
    DocState& now = document.now;
    ToolTemp(document, TempShow::hide, nullptr);
    // The rectangle is invalidated here at the old position and again after the move at the new
    // one.
    DocInvalFrontRect(document);
    // The position stays within what a cell coordinate can hold.
    now.floatCol = static_cast<int16_t>(std::clamp(now.floatCol + cols, -INT16_MAX, INT16_MAX));
    // The sum is an int, so a step beyond 32767 is clamped there instead of wrapping to a negative
    // row.
    now.floatRow = static_cast<int16_t>(std::clamp(now.floatRow + rows, -INT16_MAX, INT16_MAX));
    DocInvalFrontRect(document);
    ToolTemp(document, TempShow::show, nullptr);
    return true;
}
