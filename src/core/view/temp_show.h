#pragma once

#include <cstdint>

// What a tool's temporary feedback (the floating page's marquee) is asked to do. Whoever
// changes the page under it hides it first and shows it again after; the painter asks for it
// again inside each area it repaints.
enum class TempShow : int16_t {
    show = 0,   // draw it
    hide = 1,   // take it off
    redraw = 2, // the painter's call, clipped to the area it repaints
};
