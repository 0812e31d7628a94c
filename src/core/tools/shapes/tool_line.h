#pragma once

// The Line tool: a straight line of characters from the pressed cell to the cell under the
// pointer, floating while the button is held and put into the drawing at the release. Shift
// snaps it to a row, a column or a 45-degree diagonal. The character is the draw
// character or one chosen from the slope, and where the line crosses line characters it can
// form compounds ("+", "X", "*").

#include "base/error.h"
#include "base/geometry.h"
#include "page/page.h"
#include "tools/framework/drag.h"

#include <cstdint>

struct Document;

// Tool table entries. Control at the press picks up the draw character instead.
void LineKey(Document& document, int8_t keyChar);
DragPtr LineMouse(Document& document, const DragSample& press);
void LineButtons(Document& document, bool activated);
uint32_t LinePlacing(Document& document, Point localPoint);

// The end cell (col, row) of a line from (oldCol, oldRow) moved onto the nearest horizontal,
// vertical or 45-degree diagonal of cells (in cells, not on screen). Not pinned again, so it may
// lie off the page. Nothing moves when col equals oldCol.
void LineConstrain(int oldCol, int oldRow, int& col, int& row);

// Builds the line page into the empty `page`: (width + size) x (height + vertSize) cells, where
// width and height are the differences of the end cells, holding a one-cell line from corner to
// corner of the line's bounding rectangle, each cell of it a block of size x vertSize cells
// hanging right and down. `otherDiag` is set for a line rising from left to right; `character`
// 0 picks "-", "|", "/" or a backslash from the extents. With compounds on, each written cell
// combines with the cell of `refPage` under it, the page lying at (atCol, atRow) on it. Rows
// that would lie below shapeLastRow there are left out. A failure (reported) leaves `page` empty.
Error LineMakePage(Page& page, const Page& refPage, int atCol, int atRow, int width, int height,
                   bool otherDiag, uint8_t character, int size);

// What a line drawing `lineChar` leaves over `under`: its compound when the pair has one ("-"
// with "|" makes "+", "/" with a backslash "X", and so on), else `lineChar`.
uint8_t LineCompound(uint8_t lineChar, uint8_t under);
