#pragma once

#include <cstdint>
#include <vector>

// JPEGs for the tests, written with libjpeg: gradients both ways, a sharp edge and noise, so
// every rounding of a decoder or a reduction shows.
// `rotated`: colour 4:2:0 with an Exif orientation of 90 degrees, which the readers ignore.
enum class JpegKind { colour420, colour422, colour444, progressive, rotated, gray, cmyk };

std::vector<uint8_t> TestJpeg(int width, int height, JpegKind kind, int quality = 85);
