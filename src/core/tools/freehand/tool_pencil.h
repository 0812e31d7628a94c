#pragma once

// The Pencil tool: as the pointer moves, a square or round pen leaves characters behind: the
// draw character, or in automatic mode line characters picked by the stroke's direction.

#include "base/geometry.h"
#include "tools/framework/drag.h"

#include <cstdint>

struct Document;

// The Pencil's memory of its stroke: the last two cells stamped, `count` of them valid (0 to 2).
struct Tracker {
    int16_t count = 0;
    int16_t prevCol = 0;
    int16_t prevRow = 0;
    int16_t prePrevCol = 0;
    int16_t prePrevRow = 0;
};

// Tool table entries. The press chooses by the modifiers it carries: Shift erases with the
// Rubber for this stroke, Control (without Shift) picks up the draw character.
void PencilKey(Document& document, int8_t keyChar);
DragPtr PencilMouse(Document& document, const DragSample& press);
void PencilButtons(Document& document, bool activated);
uint32_t PencilPlacing(Document& document, Point localPoint);

// With Control, the sample action (which also switches the Pencil to manual); otherwise the
// start of one Pencil stroke, returned as the drag that draws it. Null when there is no stroke.
DragPtr PencilSubMouse(Document& document, const DragSample& press);
// The pointer and help of what PencilSubMouse would do with Control as it is now.
uint32_t PencilSubPlacing(Document& document, Point localPoint);

// Stamps one cell of the stroke with the Pencil's pen: `oldChar` (the draw character at the
// click) in manual mode; in automatic mode the direction from the cells before, re-stamping the
// cell two back with the direction the path took beyond it. Grows the stroke page below its last
// row first; when that fails the cell is skipped.
void PencilPoint(Document& document, int16_t col, int16_t row, uint8_t oldChar, Tracker& tracker);
