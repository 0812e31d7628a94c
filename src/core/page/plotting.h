#pragma once

#include "page/page.h"

#include <cstdint>

// Cell-level drawing shared by the tools. A pen is `size` columns wide and as many rows high as
// look as long on screen (cells are taller than wide), rounded up: its `vertSize`.

// Writes a space into every cell of [fromCol, toCol) x [fromRow, toRow); cells off the page are
// left alone.
void BlankRectPage(Page& page, int16_t fromCol, int16_t fromRow, int16_t toCol, int16_t toRow);

// The pen rectangle for a pen `size` columns wide around (atCol, atRow), cut to the page's
// bounds. The `to` ends are exclusive, and a pen off the page gives an empty rectangle. With an
// even extent the spare column goes right and the spare row down. vertSize gets the pen's
// height in rows.
void GetSizedRect(const Page& page, int16_t atCol, int16_t atRow, int16_t size, int16_t& vertSize,
                  int16_t& fromCol, int16_t& fromRow, int16_t& toCol, int16_t& toRow);

// Stamps `character` with the pen: the whole pen rectangle, or with `round` (sizes 3 and up
// only) the cells whose centres lie inside the ellipse inscribed in it. Never writes off the
// page.
void SetCharsPage(Page& page, int16_t atCol, int16_t atRow, uint8_t character, int16_t size,
                  bool round);

// The cell's byte; the caller passes a cell on the page.
inline uint8_t GetCharPage(const Page& page, int16_t col, int16_t row) {
    return page.At(col, row);
}

// Rules row `position` with "-" across the page, growing the page down to it first. A failure
// to grow has been reported and nothing is drawn.
Error HorizontalLine(Page& page, int16_t position);

// Rules column `position` over the whole height: "-" becomes "+", anything else "|". Drawn after
// the horizontal rules, this makes the crossings. A column off the page draws nothing.
void VerticalLine(Page& page, int16_t position);

// The line character for a step whose signs are (x, y), y growing downward.
uint8_t DirectionCharacter(int x, int y);

// Fits width x height into the box passed in drawWidth x drawHeight, keeping its proportions;
// something that already fits keeps its size. The results are rounded to the nearest integer,
// so a very thin object can get 0 in its short side.
void ScaleSize(int16_t& drawWidth, int16_t& drawHeight, int16_t width, int16_t height);
// ScaleSize for extents that may pass 16 bits: the same ratios and the same rounding. An
// extent that large never fits, so it is always reduced.
void ScaleSizeWide(int16_t& drawWidth, int16_t& drawHeight, int64_t width, int64_t height);
