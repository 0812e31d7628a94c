#pragma once

#include <cstdint>
#include <vector>

// JPEGs for the tests, written with libjpeg: gradients both ways, a sharp edge and noise, so
// every rounding of a decoder or a reduction shows.
enum class JpegKind { colour420, colour422, colour444, progressive, gray, cmyk };

std::vector<uint8_t> TestJpeg(int width, int height, JpegKind kind, int quality = 85);
