#pragma once

#include "base/geometry.h"
#include "ports/view.h"
#include "view/temp_show.h"

#include <cstdint>

struct Document;

// The view may always start this far down, below the end of any shorter page.
constexpr int maxScrollRow = 16000;
constexpr int vertScrollRange = 16000;

// The last row the view may start at: 16000, or the page's extent (back page, or a floating
// page reaching lower) when that is greater.
int DocMaxScrollRow(const Document& document);

// The current tool's temporary feedback, hidden (TempShow::hide) before a scroll and shown
// (TempShow::show) after it. The tools sit above the view, so they register this; until they do,
// a scroll has no feedback to hide.
using ScrollTempHook = void (*)(Document& document, TempShow showMode, const Rect* drawRect);
void SetScrollTempHook(ScrollTempHook hook);

// Moves the view `cols` columns across and `rows` rows down, keeping scrollCol within 0 ..
// back.width - textColumns and scrollRow within 0 .. DocMaxScrollRow. The page and ruler pixels
// are shifted, the scroll bars updated and the newly exposed strips repainted at once. With
// `doTemp` the tool's temporary marks come off before the move and are drawn again after it. If
// clamping leaves nothing to scroll, nothing happens.
void DocScroll(Document& document, int cols, int rows, bool doTemp);
// The same to an absolute top-left cell.
void DocScrollTo(Document& document, int col, int row, bool doTemp);

// One step of automatic scrolling for a drag with the pointer at `localPoint`: within one cell
// of a page-area edge, or beyond it, the view moves one cell towards that side, at most every
// 250 - 10 * d ms while the depth d is below 25 pixels and at every call from 25 on.
// `now` is the sample's millisecond clock (DragSample::ticks).
void DocAutoScroll(Document& document, Point localPoint, bool doTemp, uint32_t now);

// The vertical scroll bar's position (0 .. 16000) for the current scrollRow: proportional to
// the page's extent (back page, or a floating page reaching lower) less the visible rows.
int DocVertScrollPosition(const Document& document);

// What the user did with a scroll bar.
enum class ScrollAction {
    lineUp,   // or left
    lineDown, // or right
    pageUp,   // or left
    pageDown, // or right
    thumbTrack,
    other, // thumb released, end of scrolling: nothing
};
// Turns a scroll-bar action into DocScroll. `thumbPosition` is the bar's value while the thumb
// is dragged (0 .. 16000 vertically, the first visible column horizontally).
void DocScrollBarAction(Document& document, ScrollBar bar, ScrollAction action, int thumbPosition);
