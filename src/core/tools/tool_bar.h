#pragma once

#include "base/error.h"
#include "base/geometry.h"
#include "tools/drag.h"

#include <cstdint>
#include <functional>

class DrawContext;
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
constexpr int sendEmailIcon = 192;
// Send Email sits this far left of the client area's right edge.
constexpr int sendEmailFromRight = 36;

// Paints the whole strip when drawRect.top < 57: tool buttons (the current one pressed), the
// option buttons through their classes, Send Email, a button a press is following
// (document.tracedButton), the help area and the two separator lines.
void ToolBarDraw(Document& document, DrawContext& context, const Rect& drawRect);
// One button face x left to right, y 3 to 35, with icon `iconID` (0 for none) and a black
// frame 1 pixel outside it. A missing icon is reported once and leaves the frame off.
void ToolDrawButton(DrawContext& context, int iconID, int left, int right, bool pressed);
// The help area with the document's title and detail (used by ToolBarDraw; ToolShowPlacing
// asks for an immediate repaint of this area instead of drawing).
void ToolDrawPlacing(Document& document, DrawContext& context);
// The help area's rectangle for the current client width.
Rect ToolPlacingRect(const Document& document);

// Called at the release of a traced button with whether it was released over the button.
using TraceReleased = std::function<void(Document& document, bool releasedOver)>;

// Follows a press on a bar button x left to right, y 3 to 35: while the pointer is over it
// the button shows pressed with `otherIcon`, elsewhere raised with `iconID`; at the release
// the face returns to normal and `released` runs. The press itself is the first Step (the
// caller runs it). Option buttons of the toggle classes use it from their mouseProc:
//
//   return ToolTraceButton(document, iconNow, iconNext, button.left, button.right,
//                          [](Document& d, bool over) { if (over) { /* advance */ } });
//
// Capture the button's left and right by value rather than the ToolButton itself.
DragPtr ToolTraceButton(Document& document, int iconID, int otherIcon, int left, int right,
                        TraceReleased released);

// A primary-button press in the strip (y < 57): a tool button, Send Email or an option button.
// Returns the drag that follows (the caller runs its first Step with the press), or null.
DragPtr ToolBarMouse(Document& document, const DragSample& press);
// Pointer and help for a point in the strip.
void ToolBarSetCursor(Document& document, Point localPoint);
// The placing value ToolBarSetCursor applies.
uint32_t ToolBarPlacing(Document& document, Point localPoint);

// Appends an option button of class `buttonClass` at buttonEnd; called by buttonsProc.
Error ToolButtonInit(Document& document, int16_t buttonClass, void* pointer);
// Removes every option button and moves buttonEnd back to where they began.
void ToolButtonsKill(Document& document);
// Marks option button number `index` (0 = first) for repainting; nothing if there is none.
void ToolButtonInval(Document& document, int index);
