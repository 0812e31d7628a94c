#pragma once

#include "base/error.h"
#include "page/offscreen.h"

#include <cstdint>

// The pictures port: what picture conversion needs from the platform's graphics, which is
// drawing a vector picture (SVG bytes) into the core's gray raster. Bitmaps are read by the
// core itself. Failures are returned, not shown: the conversion reports them.
class PicturesPort {
public:
    virtual ~PicturesPort() = default;

    // The picture's natural size in pixels (each at least 1). Fails when the bytes are not a
    // picture the platform can draw.
    virtual Error VectorSize(const uint8_t* data, uint32_t size, int32_t& width,
                             int32_t& height) = 0;

    // Draws the picture stretched over the whole 8-bit raster, which is white on entry: each
    // pixel drawn becomes the darkness of the gray nearest to its colour (NearestGrayDarkness).
    virtual Error DrawVector(Offscreen& raster, const uint8_t* data, uint32_t size) = 0;
};

// The port in use; the application installs its Qt implementation, tests a double. Null until
// installed: vector pictures then cannot be converted.
PicturesPort* Pictures();
void SetPicturesPort(PicturesPort* port);

// The darkness (0 white, 255 black) of the gray of the 256-level ramp nearest to a colour:
// the gray closest in red, green and blue is their mean, rounded.
inline uint8_t NearestGrayDarkness(uint32_t red, uint32_t green, uint32_t blue) {
    return static_cast<uint8_t>(255 - ((red + green + blue) * 2 + 3) / 6);
}
