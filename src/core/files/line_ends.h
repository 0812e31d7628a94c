#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Files from Unix end their lines with a lone line feed; the document form ends them with a
// carriage return and a line feed, and a carriage return is what breaks a line on reading.

// True when the text holds a line feed and no carriage return at all. A text that holds both
// keeps its lone line feeds as characters.
bool UsesLineFeedEnds(const std::vector<uint8_t>& text);
// Turns every line feed into a carriage return, in place, so each one breaks a line.
void LineFeedsToBreaks(std::vector<uint8_t>& text);
// The length of the text without one line break at its very end (CR LF or a lone CR): that
// break ends the last line and begins none, so a saved page reads back with as many rows.
size_t LengthWithoutFinalBreak(const std::vector<uint8_t>& text);
// Rewrites the filed page text (`rows` rows of `width` bytes, each followed by CR LF) with a
// lone line feed after each row, in place; `size` becomes the shorter length. Cells may hold
// any byte, so the row ends are found by position, not by value.
void RowEndsToLineFeeds(std::vector<uint8_t>& text, uint32_t& size, int width, int rows);
