#pragma once

#include "base/geometry.h"

#include <cstdint>

// The screen/view port: what the core asks of the window that shows a document. All
// coordinates are canvas (client-area) pixels. The application implements it on its canvas
// widget; tests use a recording double.
class ViewPort {
public:
    virtual ~ViewPort() = default;
    // Marks an area for repainting (without erasing).
    virtual void Invalidate(const Rect& area) = 0;
    // Repaints the invalid areas now, before returning.
    virtual void UpdateNow() = 0;
    // Size of the client area in pixels.
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
};
