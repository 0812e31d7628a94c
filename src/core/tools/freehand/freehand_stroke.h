#pragma once

// What the Pencil and Rubber strokes share: the stroke page they draw on, the cell the pointer
// is at, the walk that leaves no gaps between two samples, and the stamp of one pen.

#include "base/error.h"
#include "base/geometry.h"

#include <cstdint>

struct Document;

// Takes the undo snapshot and floats a page of empty cells the size of the drawing over it
// (nullTransparent at 0, 0). Nonzero when the stroke cannot start (already reported).
Error StrokeBegin(Document& document);
// Puts the stroke page down onto the drawing, growing it downward as the page grew.
void StrokeEnd(Document& document);

// The stroke's cell for the pointer at `point` (canvas pixels) with pen setting `penParam`:
// scrolls the view one step first when the pointer is near an edge of the page area, and for an
// even pen takes the point half a cell up and left, so the pen centres on the nearest grid
// corner. `pinMode` as DocPinCell's.
void StrokeCell(Document& document, Point point, uint32_t ticks, uint16_t penParam, int pinMode,
                int16_t& col, int16_t& row);

// Moves (col, row) toward (toCol, toRow) one step at a time, both coordinates together while
// both differ (diagonal first, then straight), and stamps every cell reached. When the two are
// already equal it stamps that cell once.
template <class StampCell>
void StrokeWalk(int16_t& col, int16_t& row, int16_t toCol, int16_t toRow, StampCell&& stamp) {
    do {
        if (col != toCol) col = static_cast<int16_t>(col < toCol ? col + 1 : col - 1);
        if (row != toRow) row = static_cast<int16_t>(row < toRow ? row + 1 : row - 1);
        stamp(col, row);
    } while (col != toCol || row != toRow);
}

// Stamps `character` with the pen of `penParam` at (col, row) of the stroke page and marks the
// pen's cells for repainting.
void StrokeStamp(Document& document, int16_t col, int16_t row, uint8_t character,
                 uint16_t penParam);
