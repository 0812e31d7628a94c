/*
 * Creates small rasters at depths 1 and 8 and checks their memory layout, error reports, pixel
 * access and rectangle fills. The layout tests read the bytes directly. The fill tests turn
 * strings into rasters and back, with '.' for white and '#' for black, so an expected result is a
 * picture. A raster must be created before it is drawn on, and drawing on a disposed or smaller
 * one has to be ignored rather than write outside its bytes.
 */
#include "page/offscreen.h"
#include "raster_text.h"
#include "recording_messages.h"

#include <cerrno>
#include <climits>
#include <gtest/gtest.h>

using Rows = std::vector<std::string>;

TEST(MyCreateOffscreen, RowsArePaddedToFourBytes) {
    struct Case {
        int width, depth, widthBytes;
    };
    // At depth 1, 33 pixels need 5 bytes, which round up to 8, while 32 pixels fill 4 bytes
    // exactly. At depth 8, 5 pixels round up to 8 bytes. A width of 0 still succeeds and gives
    // rows of 0 bytes.
    const Case cases[] = {{10, 1, 4}, {33, 1, 8}, {10, 8, 12}, {32, 1, 4},
                          {1, 1, 4},  {4, 8, 4},  {5, 8, 8},   {0, 1, 0}};
    for (const Case& c : cases) {
        Offscreen raster;
        ASSERT_EQ(MyCreateOffscreen(raster, c.width, 3, c.depth), 0u);
        EXPECT_EQ(raster.widthBytes, c.widthBytes) << c.width << " at depth " << c.depth;
        EXPECT_EQ(raster.bits.size(), static_cast<size_t>(c.widthBytes) * 3);
        EXPECT_EQ(raster.depth, c.depth);
    }
}

TEST(MyCreateOffscreen, RowsAreStoredBottomUpLeftmostPixelHighest) {
    const int height = 5;
    Offscreen raster;
    ASSERT_EQ(MyCreateOffscreen(raster, 10, height, 1), 0u);
    // White first, so that the byte comparisons below see just the bits set here.
    OffscreenFillRect(raster, {0, 0, 10, height}, offWhite);
    OffscreenSetPixel(raster, 0, 0, offBlack);
    // Image row 0 starts at byte (5 - 1) * 4 = 16, and its leftmost pixel is the top bit of that
    // byte.
    EXPECT_EQ(raster.bits[(height - 1) * raster.widthBytes], 0x80);
    OffscreenSetPixel(raster, 9, 4, offBlack); // bottom row, second byte, second bit
    // Row 4 starts at byte 0. Pixel 9 is in byte 9 / 8 = 1 at bit 9 % 8 = 1 from the top, so the
    // mask is 0x80 >> 1 = 0x40.
    EXPECT_EQ(raster.bits[1], 0x40);
    EXPECT_EQ(OffscreenRow(raster, 4), raster.bits.data());
    EXPECT_TRUE(OffscreenRowBit(OffscreenRow(raster, 0), 0));
    EXPECT_FALSE(OffscreenRowBit(OffscreenRow(raster, 0), 1));

    Offscreen gray;
    ASSERT_EQ(MyCreateOffscreen(gray, 3, 2, 8), 0u);
    OffscreenSetPixel(gray, 2, 0, 77);
    EXPECT_EQ(gray.bits[gray.widthBytes + 2], 77); // image row 0 is the last in memory
    EXPECT_EQ(OffscreenGetPixel(gray, 2, 0), 77);
}

TEST(MyCreateOffscreen, BadRequestsAreReportedOnce) {
    struct Case {
        int width, height, depth;
        Error error;
    };
    // INT32_MAX bytes pad to 2^31 a row, and two such rows make 2^32, which is 0 in 32 bits. The
    // size has to be worked out wider than that for ENOMEM to come back.
    const Case cases[] = {
        {10, 10, 0, EINVAL},       {10, 10, 2, EINVAL}, {10, 10, 24, EINVAL},
        {-1, 10, 1, EINVAL},       {10, -1, 8, EINVAL}, {INT32_MAX, INT32_MAX, 8, ENOMEM},
        {INT32_MAX, 2, 8, ENOMEM},
    };
    for (const Case& c : cases) {
        RecordingMessages messages;
        Offscreen raster;
        // Starts from a valid raster, so the checks below prove that a refused request empties it
        // instead of leaving the old 4 x 4 cells.
        ASSERT_EQ(MyCreateOffscreen(raster, 4, 4, 1), 0u);
        EXPECT_EQ(MyCreateOffscreen(raster, c.width, c.height, c.depth), c.error)
            << c.width << " x " << c.height << " x " << c.depth;
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(raster.width, 0);
        EXPECT_TRUE(raster.bits.empty());
    }
}

TEST(MyDisposeOffscreen, LeavesAnEmptyRaster) {
    Offscreen raster;
    ASSERT_EQ(MyCreateOffscreen(raster, 40, 40, 8), 0u);
    MyDisposeOffscreen(raster);
    EXPECT_EQ(raster.width, 0);
    EXPECT_EQ(raster.height, 0);
    // A capacity of 0 shows that the memory was given back; clearing the vector alone would keep
    // it.
    EXPECT_EQ(raster.bits.capacity(), 0u);
    OffscreenSetPixel(raster, 0, 0, offBlack); // harmless on an empty raster
}

TEST(OffscreenPixels, OffTheRasterIsIgnored) {
    Offscreen raster = RasterFromRows({"...", "..."});
    // On a 3 x 2 raster, x = 3 and y = 2 are the first positions outside. The INT32 extremes catch
    // an offset computed before the range check.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT32_MIN, INT32_MAX}}) {
        OffscreenSetPixel(raster, x, y, offBlack);
        EXPECT_EQ(OffscreenGetPixel(raster, x, y), offWhite);
    }
    EXPECT_EQ(RasterRows(raster), (Rows{"...", "..."}));
    // A 1-bit raster stores black from a darkness of 128.
    OffscreenSetPixel(raster, 0, 0, 127);
    OffscreenSetPixel(raster, 1, 0, 128);
    EXPECT_EQ(RasterRows(raster), (Rows{".#.", "..."}));
}

TEST(OffscreenFillRect, RightAndBottomAreExclusive) {
    struct Case {
        Rect rect;
        Rows expected;
    };
    const Case cases[] = {
        {{1, 1, 4, 3}, {"......", ".###..", ".###..", "......"}},
        {{0, 0, 6, 4}, {"######", "######", "######", "######"}},
        {{-5, -5, 2, 1}, {"##....", "......", "......", "......"}},
        {{4, 2, 100, 100}, {"......", "......", "....##", "....##"}},
        {{3, 1, 3, 4}, {"......", "......", "......", "......"}}, // empty
        {{4, 3, 2, 1}, {"......", "......", "......", "......"}}, // inside out
    };
    for (const Case& c : cases)
        for (int depth : {1, 8}) {
            Offscreen raster = RasterFromRows({"......", "......", "......", "......"}, depth);
            OffscreenFillRect(raster, c.rect, offBlack);
            EXPECT_EQ(RasterRows(raster), c.expected) << "depth " << depth;
        }
}

// With left 3 and right 17, the fill must clear the last five bits of byte 0, all of byte 1 and
// the first bit of byte 2. Equal left and right must change nothing.
TEST(OffscreenFillRect, SpansAcrossBytesKeepTheirNeighbours) {
    // Runs ending inside, on and across byte boundaries of a 1-bit row.
    for (int left = 0; left < 20; ++left)
        for (int right = left; right <= 41; ++right) {
            Offscreen raster;
            ASSERT_EQ(MyCreateOffscreen(raster, 41, 3, 1), 0u);
            OffscreenFillRect(raster, {0, 0, 41, 3}, offBlack);
            OffscreenFillRect(raster, {left, 1, right, 2}, offWhite);
            for (int x = 0; x < 41; ++x) {
                // Rows are stored bottom-up, so row 0 follows row 1 in memory and a fill that ran
                // past the end of its row would show up here.
                ASSERT_EQ(OffscreenGetPixel(raster, x, 0), offBlack);
                ASSERT_EQ(OffscreenGetPixel(raster, x, 1),
                          x >= left && x < right ? offWhite : offBlack)
                    << left << ".." << right << " at " << x;
            }
        }
}

TEST(OffscreenFillRect, GrayLevelsAtDepthEight) {
    Offscreen raster;
    ASSERT_EQ(MyCreateOffscreen(raster, 5, 2, 8), 0u);
    OffscreenFillRect(raster, {0, 0, 5, 2}, offWhite);
    OffscreenFillRect(raster, {1, 0, 3, 1}, 100);
    const uint8_t* top = OffscreenRow(raster, 0);
    // Five pixels occupy 8 bytes, so the comparison stops before the padding. Columns 1 and 2 take
    // the gray value; column 3 is the exclusive right edge.
    EXPECT_EQ((std::vector<uint8_t>(top, top + 5)), (std::vector<uint8_t>{0, 100, 100, 0, 0}));
    const uint8_t* bottom = OffscreenRow(raster, 1);
    EXPECT_EQ((std::vector<uint8_t>(bottom, bottom + 5)), (std::vector<uint8_t>(5, 0)));
}
