#pragma once

// The Rectangle tool: a hollow rectangle filling the cells between the pressed cell and the cell
// under the pointer, both included, floating while the button is held and put into the drawing
// at the release. A thick pen makes nested frames.

#include "base/error.h"
#include "base/geometry.h"
#include "page/page.h"
#include "tools/framework/drag.h"

#include <cstdint>

struct Document;

// Tool table entries. Control at the press picks up the draw character instead.
void RectangleKey(Document& document, int8_t keyChar);
DragPtr RectangleMouse(Document& document, const DragSample& press);
void RectangleButtons(Document& document, bool activated);
uint32_t RectanglePlacing(Document& document, Point localPoint);

// Makes `page` width x height cells holding a frame `size` cells thick on every side (rows as
// well as columns), the inside left 0. `character` 0 draws "|" sides and "-" tops and bottoms
// with "+" at both ends of every row of the top and bottom, so a thick frame is a set of nested
// frames. A failure (reported) leaves `page` empty.
Error RectangleMakePage(Page& page, int width, int height, uint8_t character, int size);
