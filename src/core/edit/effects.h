#pragma once

#include "base/error.h"
#include "page/page.h"

#include <array>
#include <cstdint>

struct Document;

// The codes of the Effects menu, as DocumentTransform receives them. 0 asks whether an effect
// can be applied now.
enum EffectCode : int16_t {
    effectQuery = 0,
    effectFlipHorizontal = 1,
    effectFlipVertical = 2,
    effectRotateRight = 3,
    effectRotateLeft = 4,
    effectRotate180 = 5,
    effectExplode = 8,
    effectImplode = 9,
    effectInvert = 10,
};

// Makes `result` the page that effect `transformation` turns `source` into: a flip, rotation,
// explode or implode (not invert, which works in place). Characters are moved, never
// replaced: a slash stays a slash. A `result` other than `source` that already holds as many
// cells as the output is written over in its own block. On failure (reported) `result` is
// left as it was.
Error PageTransform(const Page& source, int16_t transformation, Page& result);

// Swaps light for dark in every cell, blank ones too: each becomes grayChars[255 -
// charGrays[cell]], the character closest to its inverted darkness.
void PageInvert(Page& page, const std::array<uint8_t, 256>& charGrays,
                const std::array<uint8_t, 256>& grayChars);

// Applies an effect to the floating page as one undo step; its top-left corner stays put.
// Only for the Select tool with something floating (DocumentTransform checks).
void SelectionTransform(Document& document, int16_t transformation);

// With code 0: 1 when the Select tool is current and a page floats (what enables the Effects
// menu), else 0. With an effect code: applies it and returns 0.
int DocumentTransform(Document& document, int16_t transformation);
