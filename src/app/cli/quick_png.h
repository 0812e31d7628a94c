#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An 8-bit RGB PNG without transparency decoded without Qt into the packed bitmap the picture
// command converts: the window program's Qt reader takes such a picture as it stands, pixel for
// pixel, so any exact decoder gives the same bytes. False, with nothing written, for every
// other PNG (palette, gray, 16 bits, alpha or a transparent colour), for any warning or error of
// the decoder, and past the size limits; the window program reads those.
bool QuickReadPng(const uint8_t* data, size_t size, std::vector<uint8_t>& dib);

// Whether the bytes start with the PNG signature.
bool LooksLikePng(const uint8_t* data, size_t size);
