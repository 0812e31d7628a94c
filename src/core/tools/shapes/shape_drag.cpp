/*
 * Runs the press, drag and release of a shape that floats over the drawing until it is put down.
 * ShapeBegin must succeed first: it takes the undo snapshot and floats an empty page, after which
 * each Step replaces that page through the subclass's Build, and Finish drops the last one. Pen
 * size and character come from the shared preferences at each build, not from the press.
 */
#include "tools/shapes/shape_drag.h"

#include "document/document.h"
#include "page/cell_size.h"
#include "ports/view.h"
#include "prefs/preferences.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "tools/freehand/tool_sample.h"
#include "view/doc_scroll.h"

#include <algorithm>
#include <cerrno>
#include <climits>

namespace {

// Columns are held to the page; rows may pass its bottom, and the page grows.
constexpr int shapePin = 1;
// The Character button is the first option button of every shape tool.
constexpr int characterButton = 0;

// A shape spanning the two end cells, both included.
class BoxShapeDrag final : public ShapeDrag {
public:
    BoxShapeDrag(int16_t oldCol, int16_t oldRow, const uint8_t& autoFlag, BoxPageBuilder build)
        : ShapeDrag(oldCol, oldRow), autoFlag_(autoFlag), build_(build) {}

private:
    // The rectangle's origin becomes the float position, so dragging up or left of the start cell
    // moves the page rather than giving a negative size.
    Error Build(Document&, Page& page, int col, int row, int& atCol, int& atRow) override {
        Rect rect;
        MakeRectangle(rect, oldCol_, oldRow_, col, row, wholeBoth);
        atCol = rect.left;
        atRow = rect.top;
        return build_(page, rect.right - rect.left, rect.bottom - rect.top,
                      ShapeCharacter(autoFlag_), ShapePenSize());
    }

    // Held by reference, so each build reads the tool's current flag; the flag must outlive the
    // drag.
    const uint8_t& autoFlag_;
    BoxPageBuilder build_;
};

} // namespace

int ShapePenSize() {
    return preferences.drawParam & penSizeMask;
}

int ShapeVertSize(int size) {
    // Guards a font that measured no height; never a real cell.
    const int cellHeight = std::max<int>(fontHeight, 1);
    // Adding cellHeight - 1 rounds the division up: size 3 with cells 8 wide and 16 high gives (24
    // + 15) / 16 = 2 rows.
    return (size * fontWidth + cellHeight - 1) / cellHeight;
}

uint8_t ShapeCharacter(uint8_t autoFlag) {
    return autoFlag ? 0 : preferences.toolCharacter;
}

Error ShapePageNew(Page& page, int width, int height) {
    // Checked before the casts below, which would otherwise cut a large size down to a wrong one.
    if (width > INT16_MAX || height > INT16_MAX) {
        page = Page{};
        return ReportError(EOVERFLOW);
    }
    return PageNew(page, static_cast<int16_t>(width), static_cast<int16_t>(height));
}

bool ShapeBegin(Document& document, const DragSample& press, uint8_t& autoFlag, int16_t& oldCol,
                int16_t& oldRow) {
    if (press.control) {
        autoFlag = 0;
        SampleMouse(document, press.point);
        ToolButtonInval(document, characterButton);
        return false;
    }
    if (!DocPosToCell(document, press.point.x, press.point.y, oldCol, oldRow, shapePin))
        return false;
    oldRow = std::min(oldRow, shapeLastRow);
    // The snapshot has to come before the front page and floating state are replaced; a nonzero
    // result ends the press with both unchanged.
    if (DocBeginAction(document)) return false;
    DocState& now = document.now;
    // Nothing is drawn until the first step; the empty page keeps the floating state whole.
    if (PageNew(now.front, 0, 0)) return false;
    now.floating = 1;
    now.floatCol = 0;
    now.floatRow = 0;
    now.transparency = nullTransparent;
    return true;
}

void ShapeDrag::Step(Document& document, const DragSample& sample) {
    // After a failed build the remaining steps do nothing, not even scroll.
    if (failed_) return;
    DocAutoScroll(document, sample.point, false, sample.ticks);
    int16_t pinnedCol, pinnedRow;
    DocPosToCell(document, sample.point.x, sample.point.y, pinnedCol, pinnedRow, shapePin);
    // Shift's constraint never takes the row further down than this.
    int col = pinnedCol, row = std::min(pinnedRow, shapeLastRow);
    Constrain(sample, col, row);
    // Compared after clamping and Constrain, so pointer moves that end on the same cell cost no
    // rebuild. The first step always builds, since endCol_ and endRow_ mean nothing until drawn_
    // is set.
    if (drawn_ && col == endCol_ && row == endRow_) return;
    // Must run while the old page and its position are still in place, or the area a shrinking
    // shape leaves would not be repainted.
    if (drawn_) DocInvalFrontRect(document);
    endCol_ = col;
    endRow_ = row;
    drawn_ = true;

    DocState& now = document.now;
    PageKill(now.front);
    // Stays clear until Build succeeds, so a failure leaves nothing floating.
    now.floating = 0;
    int atCol = 0, atRow = 0;
    if (Build(document, now.front, col, row, atCol, atRow)) {
        now.front = Page{};
        failed_ = true;
        return;
    }
    now.floating = 1;
    now.floatCol = static_cast<int16_t>(atCol);
    now.floatRow = static_cast<int16_t>(atRow);
    DocInvalFrontRect(document);
    DocPageUpdate(document);
}

void ShapeDrag::Finish(Document& document, const DragSample&) {
    // The drop happens once per gesture, and is skipped after a failure because no page floats
    // then.
    if (!failed_) DocFrontPageDrop(document, true, true);
}

DragPtr BoxShapeMouse(Document& document, const DragSample& press, uint8_t& autoFlag,
                      BoxPageBuilder build) {
    int16_t oldCol, oldRow;
    if (!ShapeBegin(document, press, autoFlag, oldCol, oldRow)) return nullptr;
    return std::make_unique<BoxShapeDrag>(oldCol, oldRow, autoFlag, build);
}

uint32_t ShapePlacing(Document& document, Point localPoint, uint32_t title, uint32_t detail) {
    if (document.view.window && document.view.window->ControlDown())
        return SamplePlacing(document, localPoint);
    return Placing(cursorCross, title, detail);
}

void ShapeButtons(Document& document, bool activated, uint8_t* autoFlag, bool compounds) {
    if (!activated) {
        ToolButtonsKill(document);
        return;
    }
    // Character has to be added first, because ShapeBegin addresses it as button 0. A nonzero
    // result stops the buttons after it.
    if (ToolButtonInit(document, buttonCharacter, autoFlag)) return;
    if (ToolButtonInit(document, buttonShapeSize, &preferences.drawParam)) return;
    // The Compounds button toggles preferences.compounds whatever it is given.
    if (compounds) ToolButtonInit(document, buttonCompounds, &preferences.drawParam);
}
