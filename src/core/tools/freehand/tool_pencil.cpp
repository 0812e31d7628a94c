#include "tools/freehand/tool_pencil.h"

#include "document/document.h"
#include "page/plotting.h"
#include "ports/view.h"
#include "prefs/preferences.h"
#include "tools/framework/character_key.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "tools/freehand/freehand_stroke.h"
// The Pencil and the Rubber lend each other their strokes: Shift with one draws the other's.
#include "tools/freehand/tool_rubber.h"
#include "tools/freehand/tool_sample.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint32_t pencilTitle = 9;
constexpr uint32_t pencilDetail = 209;
// The Character button is the Pencil's first option button.
constexpr int characterButton = 0;
// Columns are held to the page; rows may run past the bottom, and the page grows.
constexpr int pencilPin = 1;
// A page has at most INT16_MAX rows. Below the last of them the stroke runs along it, as it
// runs along the first or last column beside the page.
constexpr int16_t lastPageRow = INT16_MAX - 1;

// One Pencil stroke, from the press to the release.
class PencilStroke final : public Drag {
public:
    explicit PencilStroke(uint8_t oldChar) : oldChar_(oldChar) {}

    void Step(Document& document, const DragSample& sample) override {
        int16_t col, row;
        StrokeCell(document, sample.point, sample.ticks, preferences.pencilParam, pencilPin, col,
                   row);
        row = std::min(row, lastPageRow);
        if (tracker_.count != 0 && col == oldCol_ && row == oldRow_) return;
        // Nothing stamped yet (or the first cells were skipped): the walk starts here.
        if (tracker_.count == 0) {
            oldCol_ = col;
            oldRow_ = row;
        }
        StrokeWalk(oldCol_, oldRow_, col, row, [&](int16_t atCol, int16_t atRow) {
            PencilPoint(document, atCol, atRow, oldChar_, tracker_);
        });
        DocPageUpdate(document);
    }

    void Finish(Document& document, const DragSample&) override { StrokeEnd(document); }

private:
    uint8_t oldChar_;
    Tracker tracker_;
    int16_t oldCol_ = 0;
    int16_t oldRow_ = 0;
};

} // namespace

void PencilKey(Document& document, int8_t keyChar) {
    CharacterKey(document, &preferences.pencilAuto, keyChar);
}

DragPtr PencilMouse(Document& document, const DragSample& press) {
    if (press.shift) return RubberSubMouse(document, press);
    return PencilSubMouse(document, press);
}

void PencilButtons(Document& document, bool activated) {
    if (!activated) {
        ToolButtonsKill(document);
        return;
    }
    if (ToolButtonInit(document, buttonCharacter, &preferences.pencilAuto)) return;
    ToolButtonInit(document, buttonShapeSize, &preferences.pencilParam);
}

uint32_t PencilPlacing(Document& document, Point localPoint) {
    if (document.view.window && document.view.window->ShiftDown())
        return RubberSubPlacing(document, localPoint);
    return PencilSubPlacing(document, localPoint);
}

DragPtr PencilSubMouse(Document& document, const DragSample& press) {
    if (press.control) {
        // The picked-up character is meant to be drawn with at once.
        preferences.pencilAuto = 0;
        SampleMouse(document, press.point);
        ToolButtonInval(document, characterButton);
        return nullptr;
    }
    // Taken now: the stroke keeps the character it started with.
    const uint8_t oldChar = preferences.toolCharacter;
    if (StrokeBegin(document)) return nullptr;
    return std::make_unique<PencilStroke>(oldChar);
}

uint32_t PencilSubPlacing(Document& document, Point localPoint) {
    if (document.view.window && document.view.window->ControlDown())
        return SamplePlacing(document, localPoint);
    return Placing(cursorPencil, pencilTitle, pencilDetail);
}

void PencilPoint(Document& document, int16_t col, int16_t row, uint8_t oldChar, Tracker& tracker) {
    const uint16_t pen = preferences.pencilParam;
    const int size = pen & penSizeMask;
    uint8_t character = oldChar;
    if (preferences.pencilAuto) {
        switch (tracker.count) {
        case 0:
            character = DirectionCharacter(0, 0);
            break;
        case 1:
            character = DirectionCharacter(col - tracker.prevCol, row - tracker.prevRow);
            break;
        default:
            // The cell two back now knows where the path went after it.
            StrokeStamp(document, tracker.prePrevCol, tracker.prePrevRow,
                        DirectionCharacter(col - tracker.prevCol, row - tracker.prevRow), pen);
            character = DirectionCharacter(col - tracker.prePrevCol, row - tracker.prePrevRow);
            break;
        }
    }
    // A pen reaching past the last row a page can have is cut there, as at the other edges.
    if (DocPageExtend(document, true, std::min(row + size / 2 + 1, lastPageRow + 1))) return;
    StrokeStamp(document, col, row, character, pen);
    if (tracker.count < 2) ++tracker.count;
    tracker.prePrevCol = tracker.prevCol;
    tracker.prePrevRow = tracker.prevRow;
    tracker.prevCol = col;
    tracker.prevRow = row;
}
