#pragma once

#include "tools/framework/drag.h"

struct Document;

// What the drag session (window/drag_session.h) runs for the mouse, one drag at a time:
//
//   press:    drag = DocumentPress(document, sample);   // null: the press is done
//   moves, Shift/Control changes, every 10 ms held:  drag->Step(document, sample);
//   release (or lost mouse/focus):  DocumentDragFinish(document, drag, sample);
//
// DocumentPress shows the pointer and help for the pressed point, routes the press (button bar
// above y 57, else a ruler, else the current tool's mouseProc, the corner square included) and
// runs the returned drag's first Step with the press sample. When nothing follows it refreshes
// the pointer itself.
DragPtr DocumentPress(Document& document, const DragSample& press);
// Finishes `drag` with the release sample, resets it and refreshes the pointer at the release
// point. Returns the command the drag chose (the Send Email button released over it), which
// the caller runs, or 0; does nothing and returns 0 when `drag` is null.
uint16_t DocumentDragFinish(Document& document, DragPtr& drag, const DragSample& release);

// A primary-button press in the strip (y < 57): a tool button, Send Email or an option button.
// Returns the drag that follows (the caller runs its first Step with the press), or null. The
// Send Email button does not send: its drag names the command, which the finish hands back.
DragPtr ToolBarMouse(Document& document, const DragSample& press);
// A press on a ruler: true and the scaling drag in `drag` when the point is on the column or
// the row ruler; false otherwise (the press then belongs to the tool).
bool DocumentMouse(Document& document, const DragSample& press, DragPtr& drag);
