#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

// Packed device-independent bitmaps, the bitmap form the core reads: a 40-byte header, the
// colour table, then the pixel rows bottom-up, each padded to 4 bytes.

// Indexed images keep their colours as an 8-bit table; every other image becomes 24-bit.
// Transparency is laid over white, the colour of the paper the picture is converted on.
std::vector<uint8_t> ImageToPackedDib(const QImage& image);

// The picture of a packed bitmap, read by Qt's BMP reader; a null image if it cannot be read.
QImage PackedDibToImage(const std::vector<uint8_t>& dib);
