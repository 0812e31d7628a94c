/*
 * Encodes a computed test picture to PNG bytes in memory. The kind selects colour type, depth,
 * interlacing and extra chunks, which are all set on the info struct before it is written. The
 * image is then filled byte by byte from position and fixed-seed noise, and libpng hands its
 * output to Append, which grows the returned vector.
 */
#include "test_png.h"

#include <algorithm>
#include <png.h>

namespace {

// The io pointer is the vector given to png_set_write_fn, so that vector must outlive the writing.
// Calls arrive in stream order, and appending is enough.
void Append(png_structp writer, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(writer));
    out->insert(out->end(), data, data + length);
}

// Passed explicitly because libpng's default flush would treat the io pointer as a FILE.
void Flush(png_structp) {}

} // namespace

std::vector<uint8_t> TestPng(int width, int height, PngKind kind) {
    std::vector<uint8_t> bytes;
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(writer);
    png_set_write_fn(writer, &bytes, Append, Flush);
    const int type = kind == PngKind::rgba      ? PNG_COLOR_TYPE_RGBA
                     : kind == PngKind::gray    ? PNG_COLOR_TYPE_GRAY
                     : kind == PngKind::palette ? PNG_COLOR_TYPE_PALETTE
                                                : PNG_COLOR_TYPE_RGB;
    const int depth = kind == PngKind::rgb16 ? 16 : 8;
    png_set_IHDR(writer, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 depth, type,
                 kind == PngKind::interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (kind == PngKind::gamma) png_set_gAMA(writer, info, 1 / 2.2);
    if (kind == PngKind::linearGamma) png_set_gAMA(writer, info, 1.0);
    if (kind == PngKind::srgb) png_set_sRGB(writer, info, PNG_sRGB_INTENT_PERCEPTUAL);
    // Pixels of exactly (128, 128, 128) become transparent; the others stay opaque.
    if (kind == PngKind::transparentColour) {
        png_color_16 colour{};
        colour.red = colour.green = colour.blue = 128;
        png_set_tRNS(writer, info, nullptr, 0, &colour);
    }
    png_color palette[256];
    if (kind == PngKind::palette) {
        // All 256 entries are set, so any image byte is a valid index. Index 100 gives (100, 155,
        // 50).
        for (int i = 0; i < 256; ++i)
            palette[i] = {static_cast<png_byte>(i), static_cast<png_byte>(255 - i),
                          static_cast<png_byte>(i / 2)};
        png_set_PLTE(writer, info, palette, 256);
    }
    png_write_info(writer, info);
    const int channels = type == PNG_COLOR_TYPE_RGBA                                     ? 4
                         : type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_PALETTE ? 1
                                                                                         : 3;
    const size_t rowBytes = size_t(width) * channels * (depth / 8);
    std::vector<uint8_t> image(rowBytes * height);
    uint32_t noise = 777;
    for (int y = 0; y < height; ++y)
        for (size_t i = 0; i < rowBytes; ++i) {
            noise = noise * 1103515245u + 12345u;
            // Turns a byte offset back into a column: with rgb16 a pixel takes 6 bytes, so byte 13
            // belongs to column 2.
            const int x = static_cast<int>(i / (channels * (depth / 8)));
            int value = (x * 255 / std::max(width - 1, 1) + static_cast<int>(i % 3) * 70 +
                         y * 255 / std::max(height - 1, 1)) /
                        2;
            // Wraps instead of clamping, so bright areas jump to dark: a sum of 325 plus noise 8
            // gives 77.
            value = (value + static_cast<int>((noise >> 16) % 9)) % 256;
            image[size_t(y) * rowBytes + i] = static_cast<uint8_t>(value);
        }
    // png_write_image takes pointers to all rows at once because an interlaced image is written in
    // several passes over them.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) rows[size_t(y)] = image.data() + size_t(y) * rowBytes;
    png_write_image(writer, rows.data());
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return bytes;
}
