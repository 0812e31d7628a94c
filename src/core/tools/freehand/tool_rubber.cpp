/*
 * Erases by drawing spaces on the floating stroke page. A press yields a RubberStroke, or a Pencil
 * stroke with Shift; each Step finds the pointer's cell, walks there from the last one and stamps
 * through RubberPoint, and Finish puts the page down.
 */
#include "tools/freehand/tool_rubber.h"

#include "document/document.h"
#include "ports/view.h"
#include "prefs/preferences.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "tools/freehand/freehand_stroke.h"
// The Rubber and the Pencil lend each other their strokes: Shift with one draws the other's.
#include "tools/freehand/tool_pencil.h"

namespace {

constexpr uint32_t rubberTitle = 11;
constexpr uint32_t rubberDetail = 210;
// The Rubber stays inside the page: erasing never grows it.
constexpr int rubberPin = 0;

// One Rubber stroke, from the press to the release.
class RubberStroke final : public Drag {
public:
    void Step(Document& document, const DragSample& sample) override {
        int16_t col, row;
        StrokeCell(document, sample.point, sample.ticks, preferences.rubberParam, rubberPin, col,
                   row);
        // Movement inside one cell stamps nothing. The first sample gets past this test and starts
        // the walk at its own cell, so a click without movement still erases.
        if (drawnOne_ && col == oldCol_ && row == oldRow_) return;
        if (!drawnOne_) {
            oldCol_ = col;
            oldRow_ = row;
            drawnOne_ = true;
        }
        // The walk moves oldCol_ and oldRow_ along by reference: from (2, 2) to (5, 3) it stamps
        // (3, 3), (4, 3) and (5, 3), and the next Step starts from there.
        StrokeWalk(oldCol_, oldRow_, col, row,
                   [&](int16_t atCol, int16_t atRow) { RubberPoint(document, atCol, atRow); });
        DocPageUpdate(document);
    }

    void Finish(Document& document, const DragSample&) override { StrokeEnd(document); }

private:
    bool drawnOne_ = false;
    int16_t oldCol_ = 0;
    int16_t oldRow_ = 0;
};

} // namespace

void RubberKey(Document& document, int8_t keyChar) {
    if (keyChar >= 28 && keyChar <= 31) {
        StandardKey(document, keyChar);
        return;
    }
    // Typing while erasing means drawing with what was typed.
    ToolSelect(document, toolPencil);
    // Comes after the switch, so the Pencil is already current when it handles the key.
    PencilKey(document, keyChar);
}

DragPtr RubberMouse(Document& document, const DragSample& press) {
    if (press.shift) return PencilSubMouse(document, press);
    return RubberSubMouse(document, press);
}

void RubberButtons(Document& document, bool activated) {
    if (!activated) {
        ToolButtonsKill(document);
        return;
    }
    ToolButtonInit(document, buttonShapeSize, &preferences.rubberParam);
}

uint32_t RubberPlacing(Document& document, Point localPoint) {
    // There is no press to carry modifiers here, so the window is asked for the key's present
    // state; without a window the Rubber's own placing is used.
    if (document.view.window && document.view.window->ShiftDown())
        return PencilSubPlacing(document, localPoint);
    return RubberSubPlacing(document, localPoint);
}

DragPtr RubberSubMouse(Document& document, const DragSample&) {
    // On failure no drag is returned, so neither Step nor Finish runs without a stroke page.
    if (StrokeBegin(document)) return nullptr;
    return std::make_unique<RubberStroke>();
}

uint32_t RubberSubPlacing(Document&, Point) {
    return Placing(cursorRubber, rubberTitle, rubberDetail);
}

void RubberPoint(Document& document, int16_t col, int16_t row) {
    // A space, unlike the empty cells the stroke page starts with, so rubbed cells differ from
    // untouched ones.
    StrokeStamp(document, col, row, ' ', preferences.rubberParam);
}
