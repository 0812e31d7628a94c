#include "page/offscreen.h"
#include "raster_text.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <utility>

using Rows = std::vector<std::string>;
using Pixels = std::set<std::pair<int, int>>;

namespace {

Offscreen White(int width, int height) {
    Offscreen raster;
    MyCreateOffscreen(raster, width, height, 1);
    return raster;
}

Pixels Black(const Offscreen& raster) {
    Pixels black;
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x)
            if (OffscreenGetPixel(raster, x, y)) black.insert({x, y});
    return black;
}

Pixels LinePixels(int x1, int y1, int x2, int y2, int size = 31) {
    Offscreen raster = White(size, size);
    OffscreenLine(raster, x1, y1, x2, y2, offBlack);
    return Black(raster);
}

} // namespace

// Every direction from the centre of a raster: all eight octants, the axes and the diagonals.
TEST(OffscreenLine, EveryOctantLeavesOutTheEndPoint) {
    const int cx = 15, cy = 15;
    for (int dy = -9; dy <= 9; ++dy)
        for (int dx = -9; dx <= 9; ++dx) {
            if (dx == 0 && dy == 0) continue;
            const Pixels pixels = LinePixels(cx, cy, cx + dx, cy + dy);
            const int steps = std::max(std::abs(dx), std::abs(dy));
            SCOPED_TRACE(testing::Message() << "dx " << dx << " dy " << dy);
            EXPECT_EQ(static_cast<int>(pixels.size()), steps);
            EXPECT_TRUE(pixels.count({cx, cy}));
            EXPECT_FALSE(pixels.count({cx + dx, cy + dy}));
            // One pixel per step of the longer axis, each the nearest to the exact line.
            const bool xMajor = std::abs(dx) >= std::abs(dy);
            std::set<int> majors;
            for (auto [x, y] : pixels) {
                majors.insert(xMajor ? x : y);
                const double t = xMajor ? double(x - cx) / dx : double(y - cy) / dy;
                const double exact = xMajor ? cy + t * dy : cx + t * dx;
                EXPECT_LE(std::fabs((xMajor ? y : x) - exact), 0.5) << x << "," << y;
            }
            EXPECT_EQ(static_cast<int>(majors.size()), steps);
        }
}

TEST(OffscreenLine, AndItsReverseCoverTheSamePixels) {
    for (int dy = -9; dy <= 9; ++dy)
        for (int dx = -9; dx <= 9; ++dx) {
            const int x1 = 15, y1 = 15, x2 = 15 + dx, y2 = 15 + dy;
            Pixels forward = LinePixels(x1, y1, x2, y2), backward = LinePixels(x2, y2, x1, y1);
            if (dx != 0 || dy != 0) {
                forward.insert({x2, y2});
                backward.insert({x1, y1});
            }
            EXPECT_EQ(forward, backward) << "dx " << dx << " dy " << dy;
        }
}

TEST(OffscreenLine, TiesGoToTheSmallerCoordinate) {
    // The exact line passes through (2, 0.5) and (0.5, 2).
    Offscreen shallow = White(5, 2);
    OffscreenLine(shallow, 0, 0, 4, 1, offBlack);
    EXPECT_EQ(RasterRows(shallow), (Rows{"###..", "...#."}));
    Offscreen steep = White(2, 5);
    OffscreenLine(steep, 1, 4, 0, 0, offBlack);
    EXPECT_EQ(RasterRows(steep), (Rows{"..", "#.", "#.", ".#", ".#"}));
}

// Aimed at twice the distance, the line also draws the far corner, as the Line tool needs.
TEST(OffscreenLine, DoubledAimDrawsBothCorners) {
    for (int height = 0; height <= 7; ++height)
        for (int width = 0; width <= 7; ++width) {
            if (width == 0 && height == 0) continue;
            Offscreen down = White(width + 1, height + 1), up = White(width + 1, height + 1);
            OffscreenLine(down, 0, 0, 2 * width, 2 * height, offBlack);
            OffscreenLine(up, width, 0, -width, 2 * height, offBlack);
            SCOPED_TRACE(testing::Message() << width << " x " << height << "\n"
                                            << RasterPicture(RasterRows(down)));
            EXPECT_EQ(OffscreenGetPixel(down, 0, 0), offBlack);
            EXPECT_EQ(OffscreenGetPixel(down, width, height), offBlack);
            EXPECT_EQ(OffscreenGetPixel(up, width, 0), offBlack);
            EXPECT_EQ(OffscreenGetPixel(up, 0, height), offBlack);
            EXPECT_EQ(Black(down).size(), static_cast<size_t>(std::max(width, height) + 1));
            // A wide rising line is the falling one mirrored left to right (a tall one can
            // differ where a tie goes to the smaller column).
            if (height > width) continue;
            Pixels mirrored;
            for (auto [x, y] : Black(down)) mirrored.insert({width - x, y});
            EXPECT_EQ(Black(up), mirrored);
        }
}

TEST(OffscreenLine, ClippingKeepsThePixelsOnTheRaster) {
    // The same line on a large raster and on a small window of it, both ends far outside.
    const int x1 = -40, y1 = -17, x2 = 90, y2 = 61, offset = 50;
    Offscreen big = White(200, 200), small = White(25, 15);
    OffscreenLine(big, x1 + offset, y1 + offset, x2 + offset, y2 + offset, offBlack);
    OffscreenLine(small, x1, y1, x2, y2, offBlack);
    Pixels expected;
    for (auto [x, y] : Black(big))
        if (x - offset >= 0 && x - offset < 25 && y - offset >= 0 && y - offset < 15)
            expected.insert({x - offset, y - offset});
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Black(small), expected);
}

TEST(OffscreenLine, DegenerateAndHugeLinesAreSafe) {
    Offscreen raster = White(8, 8);
    OffscreenLine(raster, 3, 3, 3, 3, offBlack); // no length: nothing, its end is left out
    OffscreenLine(raster, INT32_MIN, 0, INT32_MAX, 7, offBlack);
    OffscreenLine(raster, -100000, 4, 100000, 4, offBlack);
    EXPECT_EQ(RasterRows(raster), (Rows{"........", "........", "........", "........", "########",
                                        "........", "........", "........"}));
}

TEST(OffscreenLine, DrawsGrayAtDepthEight) {
    Offscreen raster;
    ASSERT_EQ(MyCreateOffscreen(raster, 4, 1, 8), 0u);
    OffscreenLine(raster, 0, 0, 3, 0, 90);
    const uint8_t* row = OffscreenRow(raster, 0);
    EXPECT_EQ((std::vector<uint8_t>(row, row + 4)), (std::vector<uint8_t>{90, 90, 90, 0}));
}
