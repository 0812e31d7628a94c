#pragma once

#include "base/geometry.h"
#include "ports/icon_id.h" // iconSendEmail
#include "view/doc_scroll.h"

#include <cstdint>

struct Document;

// Geometry of the strip at the top of the canvas (client pixels, bottom exclusive).
constexpr int barButtonTop = 3; // buttons cover y 3 to 35
constexpr int barButtonBottom = 35;
constexpr int barHelpTop = 37; // help area y 37 to 55
constexpr int barHelpBottom = 55;
constexpr int barHeight = 57; // the strip is y 0 to 57; the page side starts below
constexpr int barHelpTextX = 4;
constexpr int barHelpTextY = 40;
constexpr int16_t firstOptionLeft = 315; // Rectangle button's left + 39
// Send Email sits this far left of the client area's right edge.
constexpr int sendEmailFromRight = 36;

// Queues a repaint of the bar strip between left and right, one pixel wider on each side,
// over y 2..36.
void ToolInvalRect(Document& document, int left, int right);
// The help area's rectangle for the current client width.
Rect ToolPlacingRect(const Document& document);

// The canvas from the top: button bar and help area (y 0 to 57), the column ruler (y 57 to
// 81) right of the corner square, then the row ruler (x 0 to 26) beside the page area.
constexpr int rulerWidth = 26; // row ruler, x 0 to 26
constexpr int rulerTop = 57;   // column ruler, y 57 to 81
constexpr int textTop = 81;    // page area starts here
// The window is never made narrower than this.
constexpr int minWindowWidth = 608;

// The corner square between the two rulers.
constexpr Rect cornerRect{0, rulerTop, rulerWidth, textTop};

// The client area's size from the document's window (0 x 0 without one).
int DocClientWidth(const Document& document);
int DocClientHeight(const Document& document);

// Recomputes the canvas geometry whenever the client area, the page width or the cell size
// changed: textRect, the rulers, textColumns/textRows, where the Send Email button sits (36
// pixels in from the client's right edge) and, through DocumentSetMaxs, the scroll bars.
// Finishes by telling the view about the new layout.
void DocumentSized(Document& document);
// Gives the scroll bars their ranges and clamps the scroll position into them.
void DocumentSetMaxs(Document& document);

// The platform numbers DocStandardWindowRect needs: the desktop work area, the width of one
// sizing frame and of the vertical scroll bar.
struct WindowMetrics {
    Rect workArea;
    int frameWidth = 0;
    int scrollBarWidth = 0;
};
// Where the maximized window goes: as tall as the work area, and wide enough for the page, the
// row ruler, two sizing frames and the vertical scroll bar, yet never narrower than 608 pixels
// nor wider than the work area.
Rect DocStandardWindowRect(const Document& document, const WindowMetrics& metrics);
