#pragma once

#include <cstdint>

struct Document;

// The keys the window handles as keys rather than characters. The canvas maps its key events:
// these eight (and Delete and F1 for the accelerators) as keys, everything that produces text
// as that text's byte (Windows-1252), Enter as 13, Backspace 8, Escape 27, Tab 9, Ctrl+letter
// as its control character.
enum class DocKey { pageUp, pageDown, home, end, left, right, up, down, del, f1, other };

// A character for the current tool's keyProc, if it has one.
void DocumentChar(Document& document, uint8_t keyChar);
// A key: Page Up/Down scroll by textRows, Home to row 0, End to the first row below the page;
// the arrows go to the tool's keyProc as codes 28 to 31, or scroll one cell (StandardKey) when
// the tool has none. Anything else does nothing.
void DocumentKeyDown(Document& document, DocKey key);
