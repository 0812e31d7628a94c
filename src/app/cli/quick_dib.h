#pragma once

#include <cstdint>
#include <vector>

// The packed bitmap the window program makes of an opaque RGB32 image (convert/dib.h reads it):
// a 40-byte header, rows bottom-up, each pixel blue, green, red and 0xff. `pixels` are
// 0xffRRGGBB, top row first.
std::vector<uint8_t> QuickDib32(const std::vector<uint32_t>& pixels, int width, int height);
