#pragma once

// The Rubber tool: erases to blanks under the pointer as it moves, with its own pen size, within
// the page.

#include "base/geometry.h"
#include "tools/framework/drag.h"

#include <cstdint>

struct Document;

// Tool table entries. The press chooses by the modifiers it carries: Shift draws with the Pencil
// for this stroke, Shift and Control together pick up the draw character.
void RubberKey(Document& document, int8_t keyChar);
DragPtr RubberMouse(Document& document, const DragSample& press);
void RubberButtons(Document& document, bool activated);
uint32_t RubberPlacing(Document& document, Point localPoint);

// The start of one Rubber stroke, returned as the drag that erases it; null when it cannot start.
DragPtr RubberSubMouse(Document& document, const DragSample& press);
uint32_t RubberSubPlacing(Document& document, Point localPoint);

// Stamps blanks with the Rubber's pen at (col, row) of the stroke page.
void RubberPoint(Document& document, int16_t col, int16_t row);
