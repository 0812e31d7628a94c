#pragma once

// The floating-page handling common to every tool that has one: hit testing, moving with the
// arrow keys or by dragging (with Control a copy stays behind), resizing from edges and corners,
// and the rubber band that marks out a new rectangle. Redrawing goes through the current tool's
// tempProc and recalcProc, which is what lets Select, Text and Big Text all share this code.

#include "base/geometry.h"
#include "tools/framework/drag.h"

#include <cstdint>
#include <functional>

struct Document;

// Bits of `possibilities`, chosen by the calling tool.
enum SelectionPossibility : int16_t {
    selectHoriEdges = 1,   // the left and right edges can be dragged
    selectVertEdges = 2,   // the top and bottom edges can be dragged
    selectBelowPage = 4,   // presses below the last row start rectangles, the band may pass it
    selectBaseline = 8,    // the band is one row high, on the pointer's row
    selectShrink = 16,     // Control shrinks the band to the drawing's non-blank cells
    selectUndoOutside = 32 // pressing outside snapshots for undo, then drops the page
};

// Area codes of SelectionArea: 0 inside, 1 left, 2 right, 4 top, 8 bottom (corners combine
// them), and the three below.
enum SelectionAreaCode : int16_t {
    areaInside = 0,
    areaLeft = 1,
    areaRight = 2,
    areaTop = 4,
    areaBottom = 8,
    areaOutside = 16,   // nothing floats, or the cell is on the page but off the floating one
    areaBelowPage = 17, // below the page's last row, within its columns
    areaOffPage = 18,   // left or right of the page, or higher than row 0
};

// Results of SelectionMouse.
enum SelectionResult : int16_t {
    selectionNothing = 0, // nothing done (or the undo snapshot failed)
    selectionMakeNew = 1, // a new rectangle is to be drawn
    selectionDropped = 2, // the press was outside, the page was put down, nothing more wanted
    selectionMoved = 3,
    selectionResized = 4,
};

// Which part of the floating page the window point is over.
int16_t SelectionArea(const Document& document, Point localPoint, int16_t possibilities);

// Told the result of a press once it is known, which may be during the drag (a release or a
// movement after the page was put down); for 3 and 4 at the release. What it returns follows
// as the next phase of the same drag (null: nothing follows). Given a moving drag's sample, the
// returned drag's first Step is run with that sample.
using SelectionThen = std::function<DragPtr(Document& document, int16_t result)>;
// A primary-button press: decides from the area under it and starts the move, the resize, or
// puts the floating page down and waits to learn whether a rectangle is wanted. Returns the
// drag that follows (its first Step is the caller's, with the press), or null.
DragPtr SelectionMouse(Document& document, const DragSample& press, int16_t possibilities,
                       SelectionThen then);

// Arrow codes 28 to 31 move the floating page one cell (one undo step each) and return true;
// any other code returns false. Called only while something floats.
bool SelectionMoveKey(Document& document, int8_t keyChar);

// The drag that moves the floating page with the pointer; with Control held at the press a
// copy is first stamped into the drawing where the page lies. The undo snapshot is the caller's.
DragPtr SelectionMoveDrag(Document& document, const DragSample& press);
// The drag of an edge or a corner (`edge` an area code 1 to 10). The undo snapshot is the
// caller's.
DragPtr SelectionResize(Document& document, const DragSample& press, int16_t edge);

// Told the rectangle the rubber band chose (cells, right and bottom exclusive) at the release.
using SelectionMade = std::function<void(Document& document, const Rect& rect)>;
// The rubber band from the press; nothing floats before or after it.
DragPtr SelectionMakeNew(Document& document, const DragSample& press, int16_t possibilities,
                         SelectionMade made);
