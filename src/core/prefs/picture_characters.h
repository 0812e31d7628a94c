#pragma once

// The picture characters as Dither and Shapes draw with them: the darkness of each character of
// the picture set, as grayChars was matched on, and its drawn shape, part by part.

#include "convert/picture_detail.h"
#include "page/offscreen.h"

#include <array>
#include <cstdint>

// For each code, the black pixels of each part of its display cell (convert/picture_detail.h
// divides the cell). Measured with charPixels, from the same drawing of every code.
extern std::array<std::array<int16_t, shapeParts>, 256> charShapes;

// Counts charShapes from a 1-bit raster holding code i in cell (i % columns, i / columns) of
// cellWidth x cellHeight pixels.
void MeasureCharShapes(const Offscreen& grid, int32_t cellWidth, int32_t cellHeight,
                       int32_t columns);

// The picture set of the preferences with the darkness and shapes measured last, and grayChars.
// The caller makes sure the darkness is measured (EnsureFontGrays).
PictureCharacters MakePictureCharacters();
