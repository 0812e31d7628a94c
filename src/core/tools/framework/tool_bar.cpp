// Presses, pointer and help in the button bar, and the document's option-button list.
#include "tools/framework/tool_bar.h"

#include "document/document.h"
#include "ports/view.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_button.h"

#include <algorithm>
#include <cerrno>
#include <new>

namespace {
// Follows a press on one bar button; the painter shows the face through tracedButton.
class TraceDrag final : public Drag {
public:
    TraceDrag(int iconID, int otherIcon, int left, int right, TraceReleased released,
              uint16_t command = 0)
        : iconID_(iconID), otherIcon_(otherIcon), left_(left), right_(right),
          released_(std::move(released)), command_(command) {}

    void Step(Document& document, const DragSample& sample) override {
        const Point p = sample.point;
        // The right and bottom edges are outside: with left 10 and right 30, x from 10 to 29
        // counts.
        bool inside = p.x >= left_ && p.x < right_ && p.y >= barButtonTop && p.y < barButtonBottom;
        // Repaints only when the pointer crosses the edge. As `pressed_` starts false, a first
        // sample inside the button draws the pressed face.
        if (inside == pressed_) return;
        pressed_ = inside;
        document.bar.tracedButton =
            TracedButton{true, inside, static_cast<int16_t>(inside ? otherIcon_ : iconID_),
                         static_cast<int16_t>(left_), static_cast<int16_t>(right_)};
        Repaint(document);
    }

    void Finish(Document& document, const DragSample& sample) override {
        // Takes in the release position first, so where the button was let go decides the outcome,
        // not the last move.
        Step(document, sample);
        // The traced face is cleared and repainted before the callback, which therefore runs with
        // the bar back to normal. `chosen_` is set only here, so ChosenCommand gives 0 until the
        // drag has finished.
        document.bar.tracedButton = TracedButton{};
        Repaint(document);
        chosen_ = pressed_;
        // Runs for a release outside the button too, with false; command buttons have no callback.
        if (released_) released_(document, pressed_);
    }

    uint16_t ChosenCommand() const override { return chosen_ ? command_ : 0; }

private:
    void Repaint(Document& document) const {
        ToolInvalRect(document, left_, right_);
        if (document.view.window) document.view.window->UpdateNow();
    }

    int iconID_;
    int otherIcon_;
    int left_;
    int right_;
    TraceReleased released_;
    uint16_t command_;
    bool pressed_ = false;
    bool chosen_ = false;
};

} // namespace

ToolButton* OptionButtonAt(Document& document, int x) {
    // Only x is compared, so the caller must have settled the height already. The pixel between
    // two neighbours belongs to neither.
    for (const auto& button : document.bar.optionButtons) {
        if (button->left <= x && x < button->right) return button.get();
    }
    return nullptr;
}

DragPtr ToolTraceButton(Document& document, int iconID, int otherIcon, int left, int right,
                        TraceReleased released) {
    (void)document;
    return std::make_unique<TraceDrag>(iconID, otherIcon, left, right, std::move(released));
}

DragPtr ToolTraceCommandButton(int iconID, int left, int right, uint16_t command) {
    // Both faces use the same icon, so only the flag in `tracedButton` tells them apart. The
    // result travels through ChosenCommand instead of a callback.
    return std::make_unique<TraceDrag>(iconID, iconID, left, right, nullptr, command);
}

uint32_t ToolBarPlacing(Document& document, Point localPoint) {
    int16_t tool = 0;
    if (ToolPlace(localPoint, tool)) {
        const Tool& entry = ToolEntry(tool);
        return Placing(cursorHand, entry.titleIndex, entry.detailIndex);
    }
    if (localPoint.y > barButtonBottom) return Placing(cursorArrow, 24, 25);
    // Tested before the option buttons, so those are looked up only at or left of `buttonStart`.
    if (localPoint.x > document.bar.buttonStart) return Placing(cursorHand, 22, 23);
    if (ToolButton* button = OptionButtonAt(document, localPoint.x)) {
        if (auto placing = buttons[button->buttonClass].placingProc)
            return placing(document, *button, localPoint);
    }
    return 0;
}

void ToolBarSetCursor(Document& document, Point localPoint) {
    ShowPlacing(document, ToolBarPlacing(document, localPoint));
}

Error ToolButtonInit(Document& document, int16_t buttonClass, void* pointer) {
    // Must come before `buttonClass` is used as an index into `buttons`.
    if (buttonClass < 0 || buttonClass >= numButtonClasses) return ReportError(EINVAL);
    try {
        auto button = std::make_unique<ToolButton>();
        button->buttonClass = buttonClass;
        button->pointer = pointer;
        button->left = document.bar.buttonEnd;
        button->right = static_cast<int16_t>(document.bar.buttonEnd + buttons[buttonClass].width);
        // If this throws, the list and `buttonEnd` are still unchanged and the new button is
        // freed.
        document.bar.optionButtons.push_back(std::move(button));
    } catch (const std::bad_alloc&) {
        return ReportError(ENOMEM);
    }
    const ToolButton& added = *document.bar.optionButtons.back();
    // Leaves a one-pixel gap: from an end of 100, a button 20 wide spans 100 to 119, has right
    // 120, and the next starts at 121.
    document.bar.buttonEnd = static_cast<int16_t>(added.right + 1);
    ToolInvalRect(document, added.left, added.right);
    return 0;
}

void ToolButtonsKill(Document& document) {
    int16_t oldEnd = document.bar.buttonEnd;
    // Starting from the old end makes an empty list leave `buttonEnd` where it was. With buttons
    // at 100 and 121, the end goes back to 100, ready for the next tool's buttons.
    int16_t leftEdge = oldEnd;
    for (const auto& button : document.bar.optionButtons)
        leftEdge = std::min(leftEdge, button->left);
    document.bar.optionButtons.clear();
    ToolInvalRect(document, leftEdge, oldEnd);
    document.bar.buttonEnd = leftEdge;
}

void ToolButtonInval(Document& document, int index) {
    // An index without a button is ignored, so CharacterKey can ask for slot 0 even when the list
    // is empty.
    if (index < 0 || static_cast<size_t>(index) >= document.bar.optionButtons.size()) return;
    const ToolButton& button = *document.bar.optionButtons[index];
    ToolInvalRect(document, button.left, button.right);
}
