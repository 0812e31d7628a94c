// The launcher decodes colour JPEGs itself; what it makes must be byte for byte what the
// window program's Qt reader makes of the same file for the same cells.
#include "cli/quick_jpeg.h"
#include "ports/qt_pictures.h"

#include <QByteArray>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {

enum class Kind { colour420, colour422, colour444, progressive, gray, cmyk };

// A picture with gradients both ways, a sharp edge and noise, so every rounding shows.
std::vector<uint8_t> Jpeg(int width, int height, Kind kind, int quality = 85) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    const int components = kind == Kind::gray ? 1 : kind == Kind::cmyk ? 4 : 3;
    info.input_components = components;
    info.in_color_space = kind == Kind::gray ? JCS_GRAYSCALE : kind == Kind::cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (kind == Kind::colour422 || kind == Kind::colour444) {
        info.comp_info[0].h_samp_factor = kind == Kind::colour422 ? 2 : 1;
        info.comp_info[0].v_samp_factor = 1;
    }
    if (kind == Kind::progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(width) * components);
    uint32_t noise = 12345;
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c) {
                noise = noise * 1103515245u + 12345u;
                int value = (x * 255 / std::max(width - 1, 1) + c * 60) % 256;
                value = (value + y * 255 / std::max(height - 1, 1)) / 2;
                if (x > width / 3 && y > height / 2) value = 255 - value;
                value += static_cast<int>((noise >> 16) % 17) - 8;
                row[size_t(x) * components + c] = static_cast<uint8_t>(std::clamp(value, 0, 255));
            }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

std::vector<uint8_t> ReadByQt(const std::vector<uint8_t>& jpeg, int columns, int rows) {
    std::vector<uint8_t> picture;
    bool vector = false;
    const QByteArray bytes(reinterpret_cast<const char*>(jpeg.data()),
                           static_cast<qsizetype>(jpeg.size()));
    EXPECT_EQ(ReadPicture(bytes, picture, vector, QSize(columns, rows)), 0);
    return picture;
}

struct Case {
    int width, height;
    Kind kind;
    int columns, rows;
    bool quick = true; // false: left to Qt
};

TEST(QuickReadJpeg, MatchesTheQtReaderByteForByte) {
    const Case cases[] = {
        {2000, 1500, Kind::colour420, 74, 74},  // the photograph of the benchmark
        {2000, 1500, Kind::colour420, 300, 150},
        {2000, 1500, Kind::colour420, 500, 500}, // a quarter
        {2001, 1499, Kind::colour420, 74, 74},
        {641, 479, Kind::colour422, 74, 20},
        {640, 480, Kind::colour444, 80, 80},    // an exact eighth
        {333, 777, Kind::progressive, 74, 74},
        {1024, 17, Kind::colour420, 74, 74},
        {75, 75, Kind::colour420, 74, 74},      // read whole
        {9, 13, Kind::colour444, 1, 1},
        {1, 1, Kind::colour420, 1, 1},
        // Reduced one way only, which the launcher leaves to Qt.
        {3000, 2, Kind::progressive, 500, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " into " +
                     std::to_string(c.columns) + " x " + std::to_string(c.rows));
        const std::vector<uint8_t> jpeg = Jpeg(c.width, c.height, c.kind);
        std::vector<uint8_t> quick;
        const bool decoded = QuickReadJpeg(jpeg.data(), jpeg.size(), c.columns, c.rows, quick);
        EXPECT_EQ(decoded, c.quick);
        if (decoded) {
            EXPECT_TRUE(quick == ReadByQt(jpeg, c.columns, c.rows));
        }
    }
}

TEST(QuickReadJpeg, LeavesToQtWhatItCannotBeSureOf) {
    std::vector<uint8_t> dib;
    const std::vector<uint8_t> gray = Jpeg(200, 100, Kind::gray);
    EXPECT_FALSE(QuickReadJpeg(gray.data(), gray.size(), 74, 74, dib));
    const std::vector<uint8_t> cmyk = Jpeg(200, 100, Kind::cmyk);
    EXPECT_FALSE(QuickReadJpeg(cmyk.data(), cmyk.size(), 74, 74, dib));
    std::vector<uint8_t> cut = Jpeg(400, 300, Kind::colour420);
    cut.resize(cut.size() / 2); // decodes with a warning
    EXPECT_FALSE(QuickReadJpeg(cut.data(), cut.size(), 74, 74, dib));
    std::vector<uint8_t> damaged = Jpeg(400, 300, Kind::progressive);
    for (size_t at = damaged.size() / 3; at < damaged.size() / 3 + 64; ++at) damaged[at] ^= 0x5A;
    EXPECT_FALSE(QuickReadJpeg(damaged.data(), damaged.size(), 74, 74, dib));
    const uint8_t header[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00};
    EXPECT_FALSE(QuickReadJpeg(header, sizeof header, 74, 74, dib));
    EXPECT_TRUE(dib.empty());
}

} // namespace
