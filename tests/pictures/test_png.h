#pragma once

#include <cstdint>
#include <vector>

// PNGs for the tests, written with libpng: the same kind of picture as TestJpeg's.
enum class PngKind {
    rgb,
    interlaced,
    gamma,       // gAMA of 1/2.2
    linearGamma, // gAMA of 1
    srgb,        // an sRGB chunk
    transparentColour,
    rgba,
    gray,
    palette,
    rgb16,
};

std::vector<uint8_t> TestPng(int width, int height, PngKind kind);
