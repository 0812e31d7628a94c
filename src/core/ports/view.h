#pragma once

#include "base/geometry.h"

#include <cstdint>

enum class ScrollBar { horizontal, vertical };

// The screen/view port: what the core asks of the window that shows a document. All
// coordinates are canvas (client-area) pixels. The application implements it on its canvas
// widget; tests use a recording double.
//
// Only the first four are required. The others have do-nothing defaults so that a double that
// does not care about them stays small; the application overrides every one.
class ViewPort {
public:
    virtual ~ViewPort() = default;
    // Marks an area for repainting (without erasing).
    virtual void Invalidate(const Rect& area) = 0;
    // Repaints the invalid areas now, before returning. Never called while painting.
    virtual void UpdateNow() = 0;
    // Size of the client area in pixels.
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;

    // Moves the pixels inside `area` by (dx, dy), clipped to `area`, and marks the strip left
    // uncovered for repainting. Marking the whole of `area` instead is equally correct (the
    // painter redraws from the document), only slower.
    virtual void ScrollPixels(const Rect& area, int dx, int dy) {
        (void)dx;
        (void)dy;
        Invalidate(area);
    }
    // The scroll bar's range is 0 to `maximum`; with 0 the horizontal bar may hide itself.
    // The bars never move the view on their own: the application turns their actions into
    // DocScrollBarAction, which sets the position back through SetScrollPosition.
    virtual void SetScrollRange(ScrollBar bar, int maximum) {
        (void)bar;
        (void)maximum;
    }
    virtual void SetScrollPosition(ScrollBar bar, int position) {
        (void)bar;
        (void)position;
    }
    // Sets the pointer shape over the canvas to a cursor kind (CursorKind, tools/framework/tool.h);
    // false when that shape cannot be had (the pointer then stays as it was).
    virtual bool SetPointer(uint32_t cursorKind) {
        (void)cursorKind;
        return true;
    }
    // The monotonic millisecond clock that also stamps the drag samples.
    virtual uint32_t Ticks() const { return 0; }
    // The modifier keys now (for placing procedures, which get no sample).
    virtual bool ShiftDown() const { return false; }
    virtual bool ControlDown() const { return false; }
    // Called once the canvas has a new layout (new client size, page width or cell size), so a
    // window that sizes itself to the page can measure again.
    virtual void LaidOut() {}
};
