#pragma once

#include "base/error.h"
#include "page/page.h"

#include <cstdint>
#include <string>
#include <vector>

// The largest and smallest character height Big Text is drawn at, in pixels; the option's
// range. A stored size outside it is drawn at the nearer end.
constexpr int32_t bigTextMinSize = 4;
constexpr int32_t bigTextMaxSize = 127;

// Draws `textSize` bytes at `textPtr` enlarged into a new `page` `width` columns wide: the text
// in the font `face` at `size` pixels (bold, italic) goes through the fonts port one line at a
// time into a 1-bit raster one pixel per cell, lines broken by the glyphs' advance widths (a
// carriage return, with an optional line feed, always breaks) and indented by `justify`
// (justLeft, justCentre or justRight; anything else is left). Every black pixel inside a
// letter's advance becomes a cell holding `character`, or the letter itself when `character`
// is 0; unless non-ASCII characters are allowed the cell's byte is folded to plain ASCII.
// The page is the font's line height times the number of lines high, other cells 0; lines that
// would pass the largest row count are dropped. On failure (reported) `page` holds no data.
Error BigTextToPage(Page& page, int16_t width, int justify, const std::string& face, int32_t size,
                    bool bold, bool italic, const uint8_t* textPtr, uint32_t textSize,
                    uint8_t character);

// Where BigTextToPage breaks the text: `lineEnds` gets, for each line, the position just past
// it (the last is `textSize`), and `lineHeight` the font's line height. Rendering the text from
// any of these positions on breaks the rest the same way, so a text too long for one page can
// be drawn in pieces. On failure (reported) `lineEnds` is empty.
Error BigTextLineEnds(std::vector<uint32_t>& lineEnds, int32_t& lineHeight, int16_t width,
                      const std::string& face, int32_t size, bool bold, bool italic,
                      const uint8_t* textPtr, uint32_t textSize);
