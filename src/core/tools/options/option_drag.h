#pragma once

#include "document/document.h"
#include "ports/view.h"
#include "tools/framework/drag.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_button.h"
#include "tools/options/option_buttons.h"

// What the drag classes share: the pressed face while the press lasts, the pointer's travel from
// the press, and the repaint after a change.
class OptionDrag : public Drag {
public:
    OptionDrag(Document& document, const ToolButton& button, const DragSample& press)
        : button_(button), press_(press) {
        SetOptionButtonPressed(&button_);
        Repaint(document);
    }
    // A drag dropped without its release must not leave the face pressed.
    ~OptionDrag() override {
        if (OptionButtonPressed(button_)) SetOptionButtonPressed(nullptr);
    }

protected:
    int DeltaX(const DragSample& sample) const { return sample.point.x - press_.point.x; }
    int DeltaY(const DragSample& sample) const { return sample.point.y - press_.point.y; }

    void Repaint(Document& document) const {
        ToolInvalRect(document, button_.left, button_.right);
        if (document.view.window) document.view.window->UpdateNow();
    }
    // The release: the face is drawn raised by the next paint.
    void Release(Document& document) const {
        SetOptionButtonPressed(nullptr);
        ToolInvalRect(document, button_.left, button_.right);
    }

    const ToolButton button_;
    const DragSample press_;
};
