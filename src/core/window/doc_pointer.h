#pragma once

#include "base/geometry.h"

#include <cstdint>

struct Document;

// The placing value (tools/framework/tool.h) for a point below the button bar: the current tool's
// placingProc inside textRect, the ruler helps over the rulers, 0 in the corner square.
uint32_t DocumentPlacing(Document& document, Point localPoint);

// The pointer refresh that follows every key, command, press and pointer movement: returns
// false when `localPoint` (the pointer now, in canvas pixels) is outside the client area, where
// the platform's own pointers apply; otherwise sets pointer and help for it and returns true.
bool DocumentRefreshPointer(Document& document, Point localPoint);
