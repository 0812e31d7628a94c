/*
 * Encodes a computed test picture to JPEG bytes in memory. The libjpeg calls follow a required
 * order: error handler, destination, input description, defaults, then the overrides of quality,
 * sampling and progression, all before compression starts. Each row is computed from position and
 * a fixed-seed generator, so equal arguments feed the encoder equal samples.
 */
#include "test_jpeg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

std::vector<uint8_t> TestJpeg(int width, int height, JpegKind kind, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    const int components = kind == JpegKind::gray ? 1 : kind == JpegKind::cmyk ? 4 : 3;
    info.input_components = components;
    info.in_color_space = kind == JpegKind::gray   ? JCS_GRAYSCALE
                          : kind == JpegKind::cmyk ? JCS_CMYK
                                                   : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // The defaults give luma 2x2 and chroma 1x1, which is 4:2:0. Luma at 2x1 makes 4:2:2, and at
    // 1x1 makes 4:4:4.
    if (kind == JpegKind::colour422 || kind == JpegKind::colour444) {
        info.comp_info[0].h_samp_factor = kind == JpegKind::colour422 ? 2 : 1;
        info.comp_info[0].v_samp_factor = 1;
    }
    if (kind == JpegKind::progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // libjpeg accepts extra markers only after compression starts and before the first scanline.
    if (kind == JpegKind::rotated) {
        // "Exif", then a little-endian TIFF header with one entry: orientation (0x0112) = 6.
        const uint8_t exif[] = {'E',  'x',  'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,
                                0x12, 0x01, 3,   0,   1, 0, 0,   0,   6,  0, 0, 0, 0, 0, 0, 0};
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif, sizeof exif);
    }
    std::vector<uint8_t> row(size_t(width) * components);
    uint32_t noise = 12345;
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c) {
                noise = noise * 1103515245u + 12345u;
                // Channels are offset by 60 and wrap: the last column's third channel is (255 +
                // 120) % 256 = 119. The max keeps a one-pixel side from dividing by zero.
                int value = (x * 255 / std::max(width - 1, 1) + c * 60) % 256;
                value = (value + y * 255 / std::max(height - 1, 1)) / 2;
                if (x > width / 3 && y > height / 2) value = 255 - value;
                // Noise spans -8 to 8, so the clamp below is needed at both ends.
                value += static_cast<int>((noise >> 16) % 17) - 8;
                row[size_t(x) * components + c] = static_cast<uint8_t>(std::clamp(value, 0, 255));
            }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer and size are final only after jpeg_finish_compress; libjpeg leaves freeing the
    // buffer to the caller.
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}
