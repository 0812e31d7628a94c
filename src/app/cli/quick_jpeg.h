#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A colour JPEG decoded without Qt into the packed bitmap the picture command converts, byte for
// byte what the window program's Qt reader gives for the same file and cells: the same reduced
// decode for `cellColumns` x `cellRows` cells, the same decoder settings, the same smoothing
// afterwards when the reduction is not exact.
//
// False, with nothing written anywhere, for whatever is not certain to come out the same:
// anything but a 3-component colour JPEG, any warning or error from the decoder (a damaged or
// truncated file), a picture past the size limits. The caller then hands the file to the
// window program.
bool QuickReadJpeg(const uint8_t* data, size_t size, int cellColumns, int cellRows,
                   std::vector<uint8_t>& dib);

// Whether the bytes start as a JPEG does.
bool LooksLikeJpeg(const uint8_t* data, size_t size);
