#pragma once

// The Circle tool: the outline of the ellipse inscribed in the cells between the pressed cell and
// the cell under the pointer, both included, floating while the button is held and put into the
// drawing at the release.

#include "base/error.h"
#include "base/geometry.h"
#include "page/page.h"
#include "tools/framework/drag.h"

#include <cstdint>

struct Document;

// Tool table entries. Control at the press picks up the draw character instead.
void CircleKey(Document& document, int8_t keyChar);
DragPtr CircleMouse(Document& document, const DragSample& press);
void CircleButtons(Document& document, bool activated);
uint32_t CirclePlacing(Document& document, Point localPoint);

// Makes `page` width x height cells holding the outline of the inscribed ellipse, one cell per
// pixel of a raster of the same size, `size` cells thick at the left and right ends and as many
// rows as look as long on screen at the top and bottom. The inside is left 0. `character` 0
// chooses by the cell's place around the centre: "|" toward the left and right ends, "-" toward
// the top and bottom, "/" and a backslash on the slanted arcs between. A failure (reported)
// leaves `page` empty.
Error CircleMakePage(Page& page, int width, int height, uint8_t character, int size);

// The automatic character of cell (col, row) of a width x height ellipse, from the cell's
// top-left corner's place around the centre (not from the outline's slope there).
uint8_t CircleCharacter(int col, int row, int width, int height);
