/*
 * Draws ellipse outlines on 1-bit rasters and checks them as pictures of '#' and '.'. Small shapes
 * are compared with fixed pictures, while sweeps over many sizes and pens check properties:
 * symmetry, pen thickness, clipping and an outline that a flood fill cannot cross. Most tests get
 * their picture from Ellipse, where the box is exactly the raster. Those that need a margin,
 * clipping or a fill work on a raster of their own.
 */
#include "page/offscreen.h"
#include "raster_text.h"

#include <gtest/gtest.h>

using Rows = std::vector<std::string>;

namespace {

// Nothing is painted before the ellipse, so the '.' cells in the expected pictures also rely on a
// new raster being white.
Rows Ellipse(int width, int height, int penWidth, int penHeight) {
    Offscreen raster;
    MyCreateOffscreen(raster, width, height, 1);
    OffscreenEllipse(raster, {0, 0, width, height}, penWidth, penHeight, offBlack);
    return RasterRows(raster);
}

// Counts the '#' characters before the first gap, which is the pen thickness when the line crosses
// an outline from outside. An empty line, or one that starts blank, gives 0.
int RunFromStart(const std::string& line) {
    int run = 0;
    while (run < static_cast<int>(line.size()) && line[run] == '#') ++run;
    return run;
}

} // namespace

TEST(OffscreenEllipse, SmallRasters) {
    struct Case {
        int width, height, penWidth, penHeight;
        Rows expected;
    };
    // The middle row of the 5 x 3 box shows the pen width: 1 gives "#...#", 2 gives "##.##", and
    // at 3 the two sides overlap because 3 + 3 is more than 5.
    const Case cases[] = {
        {1, 1, 1, 1, {"#"}},
        {2, 1, 1, 1, {"##"}},
        {2, 2, 1, 1, {"##", "##"}},
        {1, 4, 1, 1, {"#", "#", "#", "#"}},
        {3, 3, 1, 1, {"###", "#.#", "###"}},
        {4, 4, 1, 1, {".##.", "#..#", "#..#", ".##."}},
        {5, 3, 1, 1, {".###.", "#...#", ".###."}},
        {5, 3, 2, 1, {".###.", "##.##", ".###."}},
        {5, 3, 3, 1, {".###.", "#####", ".###."}}, // the pen meets itself: filled
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ellipse(c.width, c.height, c.penWidth, c.penHeight), c.expected)
            << c.width << " x " << c.height << " pen " << c.penWidth << " x " << c.penHeight << "\n"
            << RasterPicture(Ellipse(c.width, c.height, c.penWidth, c.penHeight));
}

TEST(OffscreenEllipse, TwentyByTen) {
    const Rows expected{
        "......########......", //
        "...###........###...", //
        ".##..............##.", //
        "##................##", //
        "#..................#", //
        "#..................#", //
        "##................##", //
        ".##..............##.", //
        "...###........###...", //
        "......########......", //
    };
    EXPECT_EQ(Ellipse(20, 10, 1, 1), expected) << RasterPicture(Ellipse(20, 10, 1, 1));
}

TEST(OffscreenEllipse, SymmetricBothWays) {
    // The sweep includes boxes smaller than the pen, such as 1 x 1 with a 4 x 4 pen, which must
    // stay symmetric as well.
    for (int height = 1; height <= 24; ++height)
        for (int width = 1; width <= 24; ++width)
            for (auto [pw, ph] : {std::pair{1, 1}, {2, 1}, {3, 2}, {4, 4}}) {
                const Rows rows = Ellipse(width, height, pw, ph);
                for (int y = 0; y < height; ++y) {
                    ASSERT_EQ(rows[y], rows[height - 1 - y]) << width << " x " << height;
                    // Reading the row backwards mirrors it left to right; the line above mirrors
                    // the picture top to bottom.
                    ASSERT_EQ(rows[y], std::string(rows[y].rbegin(), rows[y].rend()))
                        << width << " x " << height;
                }
            }
}

TEST(OffscreenEllipse, PenThicknessAcrossTheEnds) {
    // Odd extents put a row and a column of pixel centres on the axes.
    for (int height = 9; height <= 31; height += 2)
        for (int width = 9; width <= 41; width += 4)
            for (auto [pw, ph] : {std::pair{1, 1}, {2, 1}, {3, 2}, {4, 2}, {1, 3}}) {
                const Rows rows = Ellipse(width, height, pw, ph);
                std::string column;
                // Collects the centre column from top to bottom, so the same run counter can
                // measure the vertical thickness. For a width of 9 that is column 4, with four
                // columns on either side.
                for (const auto& row : rows) column += row[width / 2];
                SCOPED_TRACE(testing::Message()
                             << width << " x " << height << " pen " << pw << " x " << ph << "\n"
                             << RasterPicture(rows));
                EXPECT_EQ(RunFromStart(rows[height / 2]), pw);
                EXPECT_EQ(RunFromStart(column), ph);
            }
}

TEST(OffscreenEllipse, StaysInsideItsBoundsAndClips) {
    for (auto [width, height] : {std::pair{7, 5}, {12, 9}, {3, 8}, {1, 1}}) {
        const Rows alone = Ellipse(width, height, 2, 1);
        Offscreen raster;
        // Leaves three blank columns and two blank rows on each side of the box, where a stray
        // pixel would show.
        ASSERT_EQ(MyCreateOffscreen(raster, width + 6, height + 4, 1), 0u);
        OffscreenEllipse(raster, {3, 2, 3 + width, 2 + height}, 2, 1, offBlack);
        const Rows rows = RasterRows(raster);
        for (int y = 0; y < raster.height; ++y)
            for (int x = 0; x < raster.width; ++x) {
                const bool inside = x >= 3 && x < 3 + width && y >= 2 && y < 2 + height;
                // The offsets 3 and 2 bring a raster position back into the lone picture. It is
                // indexed just when inside holds, which keeps both indexes in range.
                const char expected = inside ? alone[y - 2][x - 3] : '.';
                ASSERT_EQ(rows[y][x], expected)
                    << width << " x " << height << " at " << x << "," << y;
            }
        // Partly off the raster: the part on it is the same.
        Offscreen clipped;
        ASSERT_EQ(MyCreateOffscreen(clipped, width, height, 1), 0u);
        // Moving the box by -3, -2 puts column 3 and row 2 of the lone picture at the raster's
        // origin.
        OffscreenEllipse(clipped, {-3, -2, width - 3, height - 2}, 2, 1, offBlack);
        const Rows shown = RasterRows(clipped);
        // For the 1 x 1 box this loop does not run, which matters because width - 3 would be
        // negative and substr(3) would throw. At width 3 both substrings are empty and still
        // valid.
        for (int y = 0; y + 2 < height; ++y)
            EXPECT_EQ(shown[y].substr(0, width - 3), alone[y + 2].substr(3));
    }
}

// The outline holds a four-connected fill: from inside, the outside stays untouched.
TEST(OffscreenEllipse, OutlineIsClosed) {
    int filled = 0;
    // Sizes start at 4 because the corners of a smaller box can belong to the outline, as in the 3
    // x 3 picture "###". The checks below need corners that lie outside it.
    for (int height = 4; height <= 40; height += 3)
        for (int width = 4; width <= 60; width += 5)
            for (auto [pw, ph] : {std::pair{1, 1}, {2, 1}, {1, 2}, {3, 2}, {5, 3}}) {
                Offscreen raster;
                ASSERT_EQ(MyCreateOffscreen(raster, width, height, 1), 0u);
                OffscreenEllipse(raster, {0, 0, width, height}, pw, ph, offBlack);
                // A centre that is not white means that the pen has closed the middle, so there is
                // nothing to fill.
                if (OffscreenGetPixel(raster, width / 2, height / 2) != offWhite) continue;
                ++filled;
                // Turns the white area around the centre black. With a gap in the outline the fill
                // would spread outside and reach the corners.
                OffscreenFloodFill(raster, width / 2, height / 2, offWhite, offBlack);
                for (auto [x, y] :
                     {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}})
                    EXPECT_EQ(OffscreenGetPixel(raster, x, y), offWhite)
                        << width << " x " << height << " pen " << pw << " x " << ph;
            }
    // Guards against a test that passes by skipping: 13 heights, 12 widths and 5 pens make 780
    // shapes, and more than 400 of them must really be filled.
    EXPECT_GT(filled, 400); // most shapes have an inside to fill
}

TEST(OffscreenEllipse, AThickPenFillsAndOddBoxesDrawNothing) {
    const Rows filled = Ellipse(15, 9, 100, 100);
    // Half of 15 and half of 9, rounded up, are 8 and 5. From that size on the pen covers the
    // inside, so a larger one changes nothing.
    EXPECT_EQ(filled, Ellipse(15, 9, 8, 5));
    for (const auto& row : filled) {
        const auto first = row.find('#'), last = row.rfind('#');
        // Stops before the lengths below are computed from npos, which is what find returns for a
        // row with no ink.
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(row.substr(first, last - first + 1), std::string(last - first + 1, '#'));
    }
    EXPECT_EQ(Ellipse(4, 3, 0, -2), Ellipse(4, 3, 1, 1)); // pens below 1 count as 1

    Offscreen raster;
    ASSERT_EQ(MyCreateOffscreen(raster, 8, 8, 1), 0u);
    OffscreenEllipse(raster, {5, 5, 5, 9}, 1, 1, offBlack);            // empty box
    OffscreenEllipse(raster, {6, 6, 2, 2}, 1, 1, offBlack);            // inside out
    // The box crosses the raster, yet it is refused as a whole instead of being clipped. All three
    // calls share one raster, which must still be blank at the end.
    OffscreenEllipse(raster, {-100000, 0, 100000, 8}, 1, 1, offBlack); // too large to draw
    EXPECT_EQ(RasterRows(raster), Rows(8, "........"));
}

// However narrow or flat, the ellipse touches all four sides of its box: every row and every
// column holds a pixel, the outline is symmetric and it holds a fill.
TEST(OffscreenEllipse, NarrowAndFlatBoxesKeepTheirEndRowsAndColumns) {
    // Each narrow size has its flat counterpart, such as 3 x 200 and 200 x 3, so neither direction
    // can lose its end pixels unnoticed. The square sizes at the end are the ordinary cases.
    const std::pair<int, int> sizes[] = {
        {1, 60},  {2, 8},   {2, 50}, {3, 200}, {4, 31},  {4, 32},  {4, 100},   {4, 300}, {6, 150},
        {9, 500}, {60, 1},  {8, 2},  {50, 2},  {200, 3}, {31, 4},  {32, 4},    {100, 4}, {300, 4},
        {150, 6}, {500, 9}, {1, 1},  {2, 2},   {10, 10}, {40, 40}, {101, 101},
    };
    for (auto [width, height] : sizes)
        for (auto [pw, ph] : {std::pair{1, 1}, {2, 1}, {1, 2}, {3, 2}}) {
            const Rows rows = Ellipse(width, height, pw, ph);
            SCOPED_TRACE(testing::Message()
                         << width << " x " << height << " pen " << pw << " x " << ph << "\n"
                         << RasterPicture(rows));
            for (int y = 0; y < height; ++y) {
                ASSERT_NE(rows[y].find('#'), std::string::npos) << "row " << y;
                ASSERT_EQ(rows[y], rows[height - 1 - y]) << "row " << y;
                ASSERT_EQ(rows[y], std::string(rows[y].rbegin(), rows[y].rend())) << "row " << y;
            }
            for (int x = 0; x < width; ++x) {
                bool inked = false;
                // Gathers the column over all rows, so one pixel anywhere in it is enough.
                for (const auto& row : rows) inked |= row[x] == '#';
                ASSERT_TRUE(inked) << "column " << x;
            }
            // Rebuilds the raster from the picture, so rows keeps the state before the fill for
            // the comparison below.
            Offscreen raster = RasterFromRows(rows);
            if (OffscreenGetPixel(raster, width / 2, height / 2) == offWhite) {
                OffscreenFloodFill(raster, width / 2, height / 2, offWhite, offBlack);
                for (int y = 0; y < height; ++y) {
                    // After the fill, the outer columns must hold the same ink as before. A fill
                    // that escaped would blacken white pixels at the sides of a narrow box, which
                    // a check of the four corners alone could miss.
                    ASSERT_EQ(OffscreenGetPixel(raster, 0, y) == offBlack, rows[y][0] == '#');
                    ASSERT_EQ(OffscreenGetPixel(raster, width - 1, y) == offBlack,
                              rows[y][width - 1] == '#');
                }
            }
        }
    // The ends are the middle pixels of the end rows and the ends of the middle rows.
    EXPECT_EQ(Ellipse(2, 10, 1, 1), Rows(10, "##"));
    // In a box two pixels high both rows are end rows. Together with the end columns they leave no
    // gap, so the shape is solid.
    EXPECT_EQ(Ellipse(10, 2, 1, 1), Rows(2, "##########"));
    const Rows tall = Ellipse(4, 40, 1, 1);
    // The top stroke runs down the middle columns for seven rows, and the sides take over at row
    // 7. The two parts touch just at their corners, which is enough to stop a fill that moves in
    // four directions.
    EXPECT_EQ(Rows(tall.begin(), tall.begin() + 8),
              (Rows{".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", "#..#"}));
    // The same shape turned on its side: 7 blank, 26 inked and 7 blank pixels make the 40 of an
    // end row, and the middle rows carry ink exactly where the end rows are blank.
    EXPECT_EQ(Ellipse(40, 4, 1, 1), (Rows{
                                        ".......##########################.......",
                                        "#######..........................#######",
                                        "#######..........................#######",
                                        ".......##########################.......",
                                    }));
}
