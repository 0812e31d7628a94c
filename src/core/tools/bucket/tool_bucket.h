#pragma once

// The Bucket tool: fills the area around the clicked cell with the draw character, straight into
// the drawing. A blank cell's area is the connected blank cells (empty or space) up to any other
// character; any other cell's area is the connected run of that very character.

#include "base/error.h"
#include "base/geometry.h"
#include "page/page.h"
#include "tools/framework/drag.h"

#include <cstdint>

struct Document;

// Tool table entries. Control at the click picks up the draw character instead.
void BucketKey(Document& document, int8_t keyChar);
DragPtr BucketMouse(Document& document, const DragSample& press);
void BucketButtons(Document& document, bool activated);
uint32_t BucketPlacing(Document& document, Point localPoint);

// Fills the area of `page` holding cell (theCol, theRow) with `character`. Cells connect only
// left, right, up and down: blank cells meeting at a corner stay apart. A failure to make the
// rasters has been reported and leaves the page as it was; a seed off the page fills nothing.
Error FillOnPage(Page& page, int16_t theCol, int16_t theRow, uint8_t character);
