#pragma once

#include <cstdint>

// A colour as stored: bytes red, green, blue, 0.
struct Colour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t unused = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};
