#pragma once

// The Big Text tool: the Text tool's rectangle and buffer (tools/text/tool_text.h) drawn enlarged
// in an installed font, each black pixel of a letter a cell of that letter or of the draw
// character.

#include <cstdint>

struct Document;

// Tool table entries; the mouse, activation and placing are the Text tool's.
// With a rectangle every byte is text (no ASCII test); without one the key chooses the draw
// character (Backspace goes back to automatic).
void BigTextKey(Document& document, int8_t keyChar);
// Character, Transparent, Justification (left, centre, right) and Big Text Font.
void BigTextButtons(Document& document, bool activated);
// Renders the buffer at `width` columns with the Big Text settings (`height` is not used).
// A failure keeps the old page.
void BigTextRecalc(Document& document, int16_t width, int16_t height);
