// The launcher decodes colour JPEGs itself; what it makes must be byte for byte what the
// window program's Qt reader makes of the same file for the same cells.
#include "app/cli/quick_jpeg.h"
#include "app/ports/qt_pictures.h"
#include "test_jpeg.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    JpegKind kind;
    int columns, rows;
    bool quick = true; // false: left to Qt
};

TEST(QuickReadJpeg, MatchesTheQtReaderByteForByte) {
    const Case cases[] = {
        {2000, 1500, JpegKind::colour420, 74, 74}, // the photograph of the benchmark
        {2000, 1500, JpegKind::colour420, 300, 150},
        {2000, 1500, JpegKind::colour420, 500, 500}, // a quarter
        {2001, 1499, JpegKind::colour420, 74, 74},
        {641, 479, JpegKind::colour422, 74, 20},
        {640, 480, JpegKind::colour444, 80, 80}, // an exact eighth
        {333, 777, JpegKind::progressive, 74, 74},
        {1024, 17, JpegKind::colour420, 74, 74},
        {1200, 900, JpegKind::rotated, 74, 74},
        {75, 75, JpegKind::colour420, 74, 74}, // read whole
        {9, 13, JpegKind::colour444, 1, 1},
        {1, 1, JpegKind::colour420, 1, 1},
        // Reduced one way only, which the launcher leaves to Qt.
        {3000, 2, JpegKind::progressive, 500, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " into " +
                     std::to_string(c.columns) + " x " + std::to_string(c.rows));
        const std::vector<uint8_t> jpeg = TestJpeg(c.width, c.height, c.kind);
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
    const std::vector<uint8_t> gray = TestJpeg(200, 100, JpegKind::gray);
    EXPECT_FALSE(QuickReadJpeg(gray.data(), gray.size(), 74, 74, dib));
    const std::vector<uint8_t> cmyk = TestJpeg(200, 100, JpegKind::cmyk);
    EXPECT_FALSE(QuickReadJpeg(cmyk.data(), cmyk.size(), 74, 74, dib));
    std::vector<uint8_t> cut = TestJpeg(400, 300, JpegKind::colour420);
    cut.resize(cut.size() / 2); // decodes with a warning
    EXPECT_FALSE(QuickReadJpeg(cut.data(), cut.size(), 74, 74, dib));
    std::vector<uint8_t> damaged = TestJpeg(400, 300, JpegKind::progressive);
    for (size_t at = damaged.size() / 3; at < damaged.size() / 3 + 64; ++at) damaged[at] ^= 0x5A;
    EXPECT_FALSE(QuickReadJpeg(damaged.data(), damaged.size(), 74, 74, dib));
    const uint8_t header[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00};
    EXPECT_FALSE(QuickReadJpeg(header, sizeof header, 74, 74, dib));
    EXPECT_TRUE(dib.empty());
}

} // namespace
