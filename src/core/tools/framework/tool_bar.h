#pragma once

#include "base/error.h"
#include "base/geometry.h"
#include "ports/icon_id.h"
#include "tools/framework/drag.h"
#include "view/doc_layout.h"

#include <cstdint>
#include <functional>

class DrawContext;
struct Document;
struct ToolButton;

// Paints the whole strip when drawRect.top < 57: tool buttons (the current one pressed), the
// option buttons through their classes, Send Email, a button a press is following
// (document.bar.tracedButton), the help area and the two separator lines.
void ToolBarDraw(Document& document, DrawContext& context, const Rect& drawRect);
// Draws one button face spanning left..right and 3..35 down, showing icon `iconID` (an IconId;
// none for iconNone), framed in black one pixel outside. A missing icon is reported once and no
// frame is drawn.
void ToolDrawButton(DrawContext& context, int iconID, int left, int right, bool pressed);
// The help area with the document's title and detail (used by ToolBarDraw; ToolShowPlacing
// asks for an immediate repaint of this area instead of drawing).
void ToolDrawPlacing(Document& document, DrawContext& context);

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
// A bar button that stands for a command (Send Email), traced the same way: released over
// it, the drag names `command` as its ChosenCommand, for the press routing to run.
DragPtr ToolTraceCommandButton(int iconID, int left, int right, uint16_t command);

// The option button whose x span holds `x`, or null.
ToolButton* OptionButtonAt(Document& document, int x);
// Sets the cursor shape and the help text for `localPoint` in the bar.
void ToolBarSetCursor(Document& document, Point localPoint);
// The placing value ToolBarSetCursor applies.
uint32_t ToolBarPlacing(Document& document, Point localPoint);

// Appends an option button of class `buttonClass` at buttonEnd; called by buttonsProc.
Error ToolButtonInit(Document& document, int16_t buttonClass, void* pointer);
// Removes every option button and moves buttonEnd back to where they began.
void ToolButtonsKill(Document& document);
// Queues a repaint of the option button at `index` (0 is the first); no-op if it is missing.
void ToolButtonInval(Document& document, int index);
