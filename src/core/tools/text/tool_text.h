#pragma once

// The Text tool: typed or pasted text kept as bytes in a buffer of the document's state and
// wrapped into a floating text rectangle after every change, so undo restores the text with its
// rectangle. Big Text reuses the rectangle and buffer, the mouse handling, activation, placing,
// copy and paste, and the keys typed while a rectangle is up; only the drawing of the text differs.

#include "base/error.h"
#include "base/geometry.h"
#include "tools/framework/drag.h"

#include <cstdint>

struct ClipBoard;
struct Document;

// The buffer grows in steps of this many bytes.
constexpr uint32_t textBufferStep = 256;

// Tool table entries.
// With a rectangle: arrows move it, Backspace removes the last byte (a CR LF pair at once),
// Escape and 0 discard it, Enter stores CR then LF (one undo step each), any other byte is
// appended. In the Text tool a byte outside 32 to 127 other than CR and LF is refused with a
// message unless non-ASCII characters are allowed. Without a rectangle the arrows scroll.
void TextKey(Document& document, int8_t keyChar);
// A press over the page: moves the rectangle, drags its left or right edge to re-wrap it, or
// puts it down and makes a new one by a click or a dragged baseline.
DragPtr TextMouse(Document& document, const DragSample& press);
// Activation starts at the top-left cell; deactivation puts a floating rectangle down.
void TextActive(Document& document, bool activated);
// Transparent and Justification.
void TextButtons(Document& document, bool activated);
// Wraps the buffer into the floating page at `width` columns, as many rows as lines (`height`
// is not used). A failure keeps the old page.
void TextRecalc(Document& document, int16_t width, int16_t height);
uint32_t TextPlacing(Document& document, Point localPoint);

// The Copy command's work for both text tools: the buffer's text as plain text, then the
// rendered page in the private format. The first error stops it and is returned.
Error TextCopy(Document& document, ClipBoard& clip);
// The Paste command's work for both text tools with text that holds no tab: appends it to the
// rectangle, or else starts a new rectangle spanning the page's width at the top-left visible cell.
// Unless non-ASCII characters are allowed the pasted bytes are folded to plain ASCII. A failure
// (reported) changes nothing.
void TextReceive(Document& document, const uint8_t* text, uint32_t textSize);

// The one-row rectangle a click at (col, row) makes: the blank run around the cell (the whole
// row on a drawn cell or below the page), trimmed by the Text tool's justification.
void TextMakeRect(Document& document, int16_t col, int16_t row, Rect& rect);

// The end of a press that asked for a new rectangle: `rect` is the dragged baseline's columns
// on one row; one column wide, it is a click and TextMakeRect decides. Makes the rectangle and
// renders the empty text.
void TextMakeNew(Document& document, Rect rect);
// Makes a new, empty text rectangle over `rect`'s columns on its top row with a buffer of
// `allocated` bytes and shows its frame; it is rendered by the caller. On failure (reported)
// nothing floats.
Error TextRectNew(Document& document, const Rect& rect, uint32_t allocated);
// Rebuilds the floating page through the current tool's recalcProc at `width` columns.
void TextRebuild(Document& document, int16_t width);
