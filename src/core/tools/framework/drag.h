#pragma once

#include "base/geometry.h"

#include <cstdint>
#include <memory>

struct Document;

// One pointer sample, plain data: the pointer in canvas pixels, the primary button, the
// modifier keys and the millisecond clock.
struct DragSample {
    Point point;
    bool buttonDown = true;
    bool shift = false;
    bool control = false;
    uint32_t ticks = 0;
};

// A press that follows the pointer until the button is released. The drag session
// (window/drag_session.h) feeds it a sample on every move, every change of Shift or Control,
// and every 10 ms while the button is held; the release (or losing the mouse or focus)
// finishes it. Exactly one of Finish and Cancel ends it.
class Drag {
public:
    virtual ~Drag() = default;
    // The body of the tool's loop: one pass with the pointer where the sample says.
    virtual void Step(Document& document, const DragSample& sample) = 0;
    // What follows the loop, at the release.
    virtual void Finish(Document& document, const DragSample& sample) = 0;
    // Instead of Finish when the document went away under the drag: nothing of it may be
    // touched any more.
    virtual void Cancel() {}
    // After Finish: the command the release chose (a bar button that stands for one, such as
    // Send Email), which whoever runs the drag carries out; 0 for none.
    virtual uint16_t ChosenCommand() const { return 0; }
};

using DragPtr = std::unique_ptr<Drag>;
