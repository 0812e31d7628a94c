#pragma once

#include <cstdint>
#include <vector>

// Reduces a picture of opaque 32-bit pixels (0xffRRGGBB) by area averaging, pixel for pixel as
// Qt's smooth scaling of an RGB32 image does, so a picture read here matches one read through
// Qt. Only a reduction in both directions is taken; false for anything else, or when the
// averaging would reach past the source's edge (the result could then not be relied on).
bool SmoothScaleDown(const std::vector<uint32_t>& source, int sourceWidth, int sourceHeight,
                     int width, int height, std::vector<uint32_t>& scaled);
