// The drags of the floating page: moving it, resizing it, and the rubber band of a new one.
#include "document/document.h"
#include "page/cell_size.h"
#include "tools/framework/tool.h"
#include "tools/select/selection.h"
#include "view/doc_scroll.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Moves the floating page to (col, row), redrawn through the current tool's feedback.
void MoveFront(Document& document, int16_t col, int16_t row) {
    DocState& now = document.now;
    ToolTemp(document, TempShow::hide, nullptr);
    // This has to come before the position changes, since the rectangle is taken from it; the
    // second call covers the new place.
    DocInvalFrontRect(document);
    now.floatCol = col;
    now.floatRow = row;
    DocInvalFrontRect(document);
    ToolTemp(document, TempShow::show, nullptr);
    DocPageUpdate(document);
}

// Drags by a fixed offset, so the page keeps its place under the pointer instead of jumping its
// corner there.
class MoveDrag final : public Drag {
public:
    explicit MoveDrag(Point grab) : grab_(grab) {}

    void Step(Document& document, const DragSample& sample) override {
        // The view scrolls first, so the cell below is worked out against the view as it now
        // stands. Holding the pointer still while the view scrolls therefore still moves the page.
        DocAutoScroll(document, sample.point, true, sample.ticks);
        int16_t col, row;
        DocPosToCell(document, sample.point.x + grab_.x, sample.point.y + grab_.y, col, row, 3);
        const DocState& now = document.now;
        // Movement within one cell changes nothing, and skipping it saves hiding and redrawing the
        // page on every pass.
        if (col != now.floatCol || row != now.floatRow) MoveFront(document, col, row);
    }

    void Finish(Document& document, const DragSample& sample) override {
        // The release point counts as the last pass's pointer.
        Step(document, sample);
    }

private:
    // Pixels from the pointer to the page's top left corner. With the corner at x = 100 and the
    // press at 130 it is -30, so a pointer at 170 puts the corner at 140 before it is turned into
    // a cell.
    Point grab_;
};

// Sizes are cell counts of a page: at least 1, at most what 16 bits hold.
int ClampSize(int size) {
    return std::clamp(size, 1, int{INT16_MAX});
}

// Each direction has a sign: -1 when the left or top edge is dragged, 1 for the right or bottom, 0
// when that direction is not dragged. The sign makes movement away from the page enlarge it on
// either side.
class ResizeDrag final : public Drag {
public:
    // The scroll position at the press is taken out of the base sizes, so adding the current one
    // later counts only what was scrolled since. For width 20 at scrollCol 5, the right edge has
    // base 15 and the left edge 25; at scrollCol 8 they give 23 and 17.
    ResizeDrag(const Document& document, Point press, int16_t edge)
        : press_(press), hori_(edge & areaLeft ? -1 : (edge & areaRight ? 1 : 0)),
          vert_(edge & areaTop ? -1 : (edge & areaBottom ? 1 : 0)),
          baseWidth_(document.now.front.width - document.view.scrollCol * hori_),
          baseHeight_(document.now.front.height - document.view.scrollRow * vert_) {}

    void Step(Document& document, const DragSample& sample) override {
        // The scroll position before this pass's automatic scroll.
        int width = baseWidth_ + document.view.scrollCol * hori_;
        int height = baseHeight_ + document.view.scrollRow * vert_;
        DocAutoScroll(document, sample.point, true, sample.ticks);
        // Whole cells only, truncated toward zero. With fontWidth 8, pulling the left edge 24
        // pixels to the left gives -3 * -1, which is 3 columns more.
        width += ((sample.point.x - press_.x) / fontWidth) * hori_;
        height += ((sample.point.y - press_.y) / fontHeight) * vert_;
        width = ClampSize(width);
        height = ClampSize(height);
        DocState& now = document.now;
        // Only a dragged direction can start a rebuild, and only when its size in cells differs
        // from the page's present one.
        if (!((hori_ != 0 && width != now.front.width) ||
              (vert_ != 0 && height != now.front.height)))
            return;
        auto recalc = CurrentTool(document).recalcProc;
        ToolTemp(document, TempShow::hide, nullptr);
        DocInvalFrontRect(document);
        const int oldWidth = now.front.width, oldHeight = now.front.height;
        // The tool itself rebuilds the page and may end up with another size than asked, so the
        // code below reads now.front again. A tool without recalcProc leaves the size alone, and
        // both shifts are then 0.
        if (recalc) recalc(document, static_cast<int16_t>(width), static_cast<int16_t>(height));
        // The opposite edge stays where it is, by the size the page really got: a rebuild that
        // failed leaves both the size and the position as they were.
        if (hori_ < 0) Shift(now.floatCol, oldWidth - now.front.width);
        if (vert_ < 0) Shift(now.floatRow, oldHeight - now.front.height);
        DocInvalFrontRect(document);
        ToolTemp(document, TempShow::show, nullptr);
        DocPageUpdate(document);
    }

    void Finish(Document& document, const DragSample& sample) override { Step(document, sample); }

private:
    static void Shift(int16_t& position, int by) {
        position = static_cast<int16_t>(std::clamp(position + by, -INT16_MAX, INT16_MAX));
    }

    Point press_;
    int hori_;
    int vert_;
    int baseWidth_;
    int baseHeight_;
};

// The band is the floating page itself for as long as the drag lasts: the constructor puts it up,
// Step reshapes it and Finish takes it away. Since the document changes as soon as the object is
// made, the drag has to reach Finish for `floating` to be cleared again.
class MakeNewDrag final : public Drag {
public:
    MakeNewDrag(Document& document, Point press, int16_t possibilities, SelectionMade made)
        : possibilities_(possibilities), pinMode_(possibilities & selectBelowPage ? 1 : 0),
          made_(std::move(made)) {
        // With selectBelowPage the pin mode is 1, which lets the anchor and the pointer lie below
        // the last row.
        DocPosToCell(document, press.x, press.y, anchorCol_, anchorRow_, pinMode_);
        prevCol_ = anchorCol_;
        prevRow_ = anchorRow_;
        MakeRectangle(rect_, anchorCol_, anchorRow_, anchorCol_, anchorRow_, wholeBoth);
        // The band floats as a page without cells, neither drawn nor merged.
        DocState& now = document.now;
        now.front = Page{};
        now.transparency = ignoreFront;
        document.view.penStyle = penStyleNull;
        now.floating = 1;
        Place(document);
        ToolTemp(document, TempShow::show, nullptr);
    }

    void Step(Document& document, const DragSample& sample) override {
        DocAutoScroll(document, sample.point, true, sample.ticks);
        int16_t col, row;
        DocPosToCell(document, sample.point.x, sample.point.y, col, row, pinMode_);
        const bool shrink = (possibilities_ & selectShrink) && sample.control;
        // The shrink state is compared too, so pressing or releasing Control with the pointer
        // still reshapes the band. A pass without any change only gives the tool its idle time.
        if (col == prevCol_ && row == prevRow_ && shrink == prevShrink_) {
            ToolIdle(document);
            return;
        }
        prevCol_ = col;
        prevRow_ = row;
        prevShrink_ = shrink;
        ToolTemp(document, TempShow::hide, nullptr);
        // A baseline band takes both its rows from the pointer, so it follows the pointer up and
        // down and stays one row high.
        const int fromRow = possibilities_ & selectBaseline ? row : anchorRow_;
        // Built from the anchor again on each pass, so a band that was shrunk returns to its full
        // size when Control is released.
        MakeRectangle(rect_, anchorCol_, fromRow, col, row, wholeBoth);
        if (shrink) PageAutoReduce(document.now.back, rect_, true);
        Place(document);
        ToolTemp(document, TempShow::show, nullptr);
    }

    void Finish(Document& document, const DragSample& sample) override {
        Step(document, sample);
        ToolTemp(document, TempShow::hide, nullptr);
        DocState& now = document.now;
        // The floating state is cleared before the callback runs, so the callback may float a page
        // of its own without having it wiped here.
        now.floating = 0;
        now.front = Page{};
        now.transparency = opaque;
        if (made_) made_(document, rect_);
    }

private:
    // Gives the empty page the band's position and size. Right and bottom are exclusive, so left 4
    // and right 9 make a width of 5.
    void Place(Document& document) const {
        DocState& now = document.now;
        now.floatCol = static_cast<int16_t>(rect_.left);
        now.floatRow = static_cast<int16_t>(rect_.top);
        now.front.width = static_cast<int16_t>(rect_.right - rect_.left);
        now.front.height = static_cast<int16_t>(rect_.bottom - rect_.top);
    }

    int16_t possibilities_;
    int pinMode_;
    SelectionMade made_;
    int16_t anchorCol_ = 0;
    int16_t anchorRow_ = 0;
    int16_t prevCol_ = 0;
    int16_t prevRow_ = 0;
    bool prevShrink_ = false;
    Rect rect_;
};

} // namespace

DragPtr SelectionMoveDrag(Document& document, const DragSample& press) {
    const DocState& now = document.now;
    int32_t x, y;
    // Measured from the corner of the floating page, which may lie off the window; the difference
    // from the press becomes the grab offset.
    DocCellToPos(document, now.floatCol, now.floatRow, x, y);
    // A copy stays behind, and the floating page goes on as the duplicate.
    if (press.control) DocFrontPageDrop(document, false, true);
    return std::make_unique<MoveDrag>(Point{x - press.point.x, y - press.point.y});
}

DragPtr SelectionResize(Document& document, const DragSample& press, int16_t edge) {
    return std::make_unique<ResizeDrag>(document, press.point, edge);
}

// The rectangle is reported through `made` only at the release; even a press without movement
// reports the one built at the anchor.
DragPtr SelectionMakeNew(Document& document, const DragSample& press, int16_t possibilities,
                         SelectionMade made) {
    return std::make_unique<MakeNewDrag>(document, press.point, possibilities, std::move(made));
}
