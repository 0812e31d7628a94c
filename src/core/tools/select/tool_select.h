#pragma once

// The Select tool: picks a rectangle out of the drawing as a floating page, which the user may
// then drag, copy, cut or transform before dropping it back. Pasted objects arrive through it
// as well (a copied page, a picture, or tab-separated text turned into a table). The Text and
// Big Text tools reuse its marquee (SelectTemp) and its idle procedure.
//
// now.format tells the selections apart: 0 is plain, the cells are simply kept; 2 is a table,
// redrawn from its table record; 3 (vector) and 4 (packed bitmap) are pictures, redrawn from
// the picture whenever the selection's size changes.

#include "base/error.h"
#include "base/geometry.h"
#include "tools/framework/drag.h"
#include "view/temp_show.h"

#include <cstdint>

struct ClipBoard;
struct Document;

// Tool table entries.
// The marquee, by showMode: show draws it, hide removes it, redraw is the painter's call for an
// area it repaints (while the marquee is visible the painter paints its frame itself). No effect
// when nothing floats.
void SelectTemp(Document& document, TempShow showMode, const Rect* drawRect);
void SelectIdle(Document& document);
void SelectKey(Document& document, int8_t keyChar);
DragPtr SelectMouse(Document& document, const DragSample& press);
void SelectActive(Document& document, bool activated);
void SelectButtons(Document& document, bool activated);
// Rebuilds a Picture or Table Selection from its source at width x height (a table ignores the
// size) and sets the transparency for the kind; a failed rebuild keeps the old page.
void SelectRecalc(Document& document, int16_t width, int16_t height);
uint32_t SelectPlacing(Document& document, Point localPoint);

// Makes the cells of `rect` (cells, right and bottom exclusive) the floating page and blanks
// them in the drawing. Takes no undo snapshot.
Error SelectLift(Document& document, const Rect& rect);
// Copy and Cut: puts the floating page on the clipboard twice, first in the mail text form and
// then in our private page format. Both are attempted; the second one's result is returned.
Error SelectCopy(Document& document, ClipBoard& clip);
// Paste of an object at the top-left visible cell: `format` is cfText (text with a tab: a
// table), cfDib (a packed bitmap), cfEnhMetaFile (a vector picture) or pageClipFormat. Takes
// the undo snapshot and puts down what floated first. The data is only read.
void SelectReceive(Document& document, const uint8_t* data, uint32_t dataSize, int format);
// Select All: puts down what floats and lifts the whole drawing.
void SelectSelAll(Document& document);

// What a point hits among the columns of a Table Selection: 1 the border cell of some column,
// 2 the middle half of a column (whose index goes to `column`), otherwise 0.
int16_t SelectArea(const Document& document, Point localPoint, int16_t& column);
// The drags that change a table column's width and its justification. Each takes the undo
// snapshot at the press and returns null when that fails.
DragPtr SelectDragWidth(Document& document, const DragSample& press, int16_t column);
DragPtr SelectChangeJustify(Document& document, const DragSample& press, int16_t column);
