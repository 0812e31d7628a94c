#pragma once

// The Select tool: lifts a rectangle of the drawing into a floating page that can be moved,
// copied, cut, transformed and put down again, and receives what is pasted as an object (a
// copied page, a picture, text with tabs as a table). Its marquee (SelectTemp) and idle
// procedure serve the Text and Big Text tools too.
//
// Three kinds of selection, by now.format: plain (0: its cells are its own), Table Selection
// (2: rebuilt from the table record) and Picture Selection (3 a vector picture, 4 a packed
// bitmap: rebuilt from the picture at the selection's size).

#include "base/error.h"
#include "base/geometry.h"
#include "tools/drag.h"

#include <cstdint>

struct ClipBoard;
struct Document;

// Tool table entries.
// The marquee: showMode 0 shows it, 1 hides it, 2 is the painter's redraw of an area (the
// painter draws the frame itself while it is shown). Does nothing while nothing floats.
void SelectTemp(Document& document, int16_t showMode, const Rect* drawRect);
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
// Copy and Cut: the floating page as mail text, then as the private page record; both are
// tried and the result is the second's.
Error SelectCopy(Document& document, ClipBoard& clip);
// Paste of an object at the top-left visible cell: `format` is cfText (text with a tab: a
// table), cfDib (a packed bitmap), cfEnhMetaFile (a vector picture) or pageClipFormat. Takes
// the undo snapshot and puts down what floated first. The data is only read.
void SelectReceive(Document& document, const uint8_t* data, uint32_t dataSize, int format);
// Select All: puts down what floats and lifts the whole drawing.
void SelectSelAll(Document& document);

// Hit test of a Table Selection's columns: 1 on a column's border cell, 2 in the middle half of
// a column (the column's index in `column`), 0 otherwise.
int16_t SelectArea(const Document& document, Point localPoint, int16_t& column);
// The drags that change a table column's width and its justification. Each takes the undo
// snapshot at the press and returns null when that fails.
DragPtr SelectDragWidth(Document& document, const DragSample& press, int16_t column);
DragPtr SelectChangeJustify(Document& document, const DragSample& press, int16_t column);
