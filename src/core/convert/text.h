#pragma once

#include "base/error.h"
#include "page/page.h"

#include <cstdint>
#include <string_view>
#include <vector>

// How wrapped text sits in its rows. Only the low byte of a passed value counts; anything but
// these four is left-aligned.
enum Justification : uint8_t {
    justLeft = 0,
    justCentre = 1,
    justRight = 2,
    justJustify = 3,
};

// The most rows a wrapped text can fill: row counts are signed 16-bit.
constexpr int16_t maxTextLines = INT16_MAX;

// Folds every byte in place to one that survives plain-text mail (accented letters to their base
// letter, typographic quotes to ASCII, control codes to spaces). Tab, line feed and carriage
// return are kept, and 3 becomes a carriage return.
void TextTranslate(uint8_t* textPtr, uint32_t textSize);

// Wraps the text into a new `page` of `width` columns with one row per line, breaking before
// the word that would pass the width and at every carriage return (with an optional line feed).
// At most `height` rows; with `height` 0 (or below) at most one row per byte, and never more
// than maxTextLines: the rest of the text is dropped. Cells without text hold 0.
// On error `page` holds no data.
Error TextToPage(Page& page, int16_t width, int16_t height, int justify, const uint8_t* textPtr,
                 uint32_t textSize);

// The page as lines of text, each its width plus CR LF, empty cells as spaces. With `filing`
// the whole page (the document file form); otherwise the mail form: without the empty rows below
// and the empty columns right of the drawing, headed by the message prefix centred over that width
// and one line of spaces. `text` gets `dataSize` bytes and a terminating 0 after them.
Error PageToText(std::vector<uint8_t>& text, uint32_t& dataSize, const Page& page, bool filing,
                 std::string_view messagePrefix = {});

// The private clipboard record: width and height (signed 16-bit, little-endian), then the cells
// row after row. `record` gets exactly `dataSize` bytes.
Error PageToClip(std::vector<uint8_t>& record, uint32_t& dataSize, const Page& page);
