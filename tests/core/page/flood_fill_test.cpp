/*
 * Checks OffscreenFloodFill, which paints the area of one colour around a seed pixel and returns
 * whether the seed was usable. Small cases are drawn as rows of text, turned into rasters and
 * compared with a drawn result. Winding shapes and random rasters are instead compared with a
 * simple stack-based fill that serves as the model. Connection is through the four sides, never
 * through corners, and the random and padding tests also look at the raw row bytes.
 */
#include "page/offscreen.h"
#include "raster_text.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using Rows = std::vector<std::string>;

namespace {

// A plain four-connected fill to compare against.
void ReferenceFill(Offscreen& raster, int x, int y, uint8_t surface, uint8_t fill) {
    // A seed of another colour leaves the raster as it is, which is what the winding shapes expect
    // when the seed lies on a black pixel.
    if (OffscreenGetPixel(raster, x, y) != surface) return;
    std::vector<std::pair<int, int>> todo{{x, y}};
    // A pixel is painted before it is put on the list, so it no longer matches the surface and is
    // listed once. Surface and fill must therefore be stored as different colours, or the loop
    // would never end.
    OffscreenSetPixel(raster, x, y, fill);
    while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        const std::pair<int, int> next[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (auto [nx, ny] : next)
            if (nx >= 0 && ny >= 0 && nx < raster.width && ny < raster.height &&
                OffscreenGetPixel(raster, nx, ny) == surface) {
                // The bounds are tested before the pixel is read, so neighbours beyond an edge are
                // never looked up.
                OffscreenSetPixel(raster, nx, ny, fill);
                todo.push_back({nx, ny});
            }
    }
}

} // namespace

TEST(OffscreenFloodFill, FillsTheFourConnectedSurface) {
    struct Case {
        const char* name;
        Rows before;
        int x, y;
        Rows after;
    };
    // Seeds are column then row, counted from 0. In the second case the outline is open at column
    // 5 of row 2, so the fill from (3, 2) runs out there and blackens everything. The diagonal
    // outlines touch only at corners, and that is enough to stop it.
    const Case cases[] = {
        {"closed outline: the inside only",
         {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"},
         3,
         2,
         {"........", ".#####..", ".#####..", ".#####..", ".#####..", "........"}},
        {"a gap in the side lets it out",
         {"........", ".#####..", ".#......", ".#...#..", ".#####..", "........"},
         3,
         2,
         {"########", "########", "########", "########", "########", "########"}},
        {"a diagonal outline holds",
         {"...#....", "..#.#...", ".#...#..", "..#.#...", "...#....", "........"},
         3,
         2,
         {"...#....", "..###...", ".#####..", "..###...", "...#....", "........"}},
        {"outside a diagonal outline stays outside",
         {"...#....", "..#.#...", ".#...#..", "..#.#...", "...#....", "........"},
         0,
         0,
         {"########", "###.####", "##...###", "###.####", "########", "########"}},
        {"an empty raster fills everywhere", {"......", "......"}, 5, 1, {"######", "######"}},
    };
    for (const Case& c : cases) {
        Offscreen raster = RasterFromRows(c.before);
        EXPECT_TRUE(OffscreenFloodFill(raster, c.x, c.y, offWhite, offBlack)) << c.name;
        EXPECT_EQ(RasterRows(raster), c.after) << c.name << "\n"
                                               << RasterPicture(RasterRows(raster));
    }
}

TEST(OffscreenFloodFill, BlackSurfaceRepaintsOnlyItsOwnRun) {
    // Filling black with white: the seed's run and what touches it side by side, not at corners.
    Offscreen raster = RasterFromRows({"##.#", "#..#", ".#..", "##.#"});
    // From (0, 0) the fill takes (1, 0) beside it and (0, 1) below. The black pixel at (1, 2)
    // meets (0, 1) only at a corner, so it stays, and with it the two in the last row.
    EXPECT_TRUE(OffscreenFloodFill(raster, 0, 0, offBlack, offWhite));
    EXPECT_EQ(RasterRows(raster), (Rows{"...#", "...#", ".#..", "##.#"}));
}

TEST(OffscreenFloodFill, NothingHappensFromTheWrongSeed) {
    const Rows start{"..#", ".#.", "#.."};
    struct Case {
        int x, y;
        bool result;
    };
    // The first two seeds are black where white is asked for. The other four lie one step outside
    // the 3 by 3 raster, one for each side.
    const Case cases[] = {{2, 0, false}, {1, 1, false}, {-1, 0, false},
                          {3, 0, false}, {0, 3, false}, {0, -1, false}};
    for (const Case& c : cases) {
        Offscreen raster = RasterFromRows(start);
        EXPECT_EQ(OffscreenFloodFill(raster, c.x, c.y, offWhite, offBlack), c.result)
            << c.x << "," << c.y;
        EXPECT_EQ(RasterRows(raster), start);
    }
    Offscreen raster = RasterFromRows(start);
    // True says that the seed matched, not that a pixel changed. With equal stored colours the
    // fill must also come to an end by itself.
    EXPECT_TRUE(OffscreenFloodFill(raster, 0, 0, offWhite, 100)); // same stored colour
    EXPECT_EQ(RasterRows(raster), start);
}

TEST(OffscreenFloodFill, WindingShapesMatchAPlainFill) {
    const std::vector<Rows> shapes = {
        // A comb: the runs below reach back up between the teeth.
        {"..........", ".#.#.#.#..", ".#.#.#.#..", ".#.#.#.#..", ".########.", ".........."},
        // A spiral.
        {"#########.", "........#.", ".######.#.", ".#....#.#.", ".#.##.#.#.", ".#.#..#.#.",
         ".#.####.#.", ".#......#.", ".########.", ".........."},
        // Pockets on both sides of the seed's row, reached only round a corner.
        {"#.#########.#", "#.#.......#.#", "#.#.#####.#.#", "#...#...#...#", "#####.#.#####",
         "#.....#.....#"},
    };
    // Every pixel serves as a seed, black ones included. The width comes from the first row, so
    // all rows of a shape must be equally long.
    for (const Rows& shape : shapes)
        for (int y = 0; y < static_cast<int>(shape.size()); ++y)
            for (int x = 0; x < static_cast<int>(shape[0].size()); ++x) {
                // Both rasters are built anew for each seed, so no fill sees the result of an
                // earlier one.
                Offscreen raster = RasterFromRows(shape), expected = RasterFromRows(shape);
                OffscreenFloodFill(raster, x, y, offWhite, offBlack);
                ReferenceFill(expected, x, y, offWhite, offBlack);
                ASSERT_EQ(RasterRows(raster), RasterRows(expected))
                    << "seed " << x << "," << y << "\n"
                    << RasterPicture(shape);
            }
}

TEST(OffscreenFloodFill, RandomRastersMatchAPlainFill) {
    // The fixed seed makes a failure repeatable with the same standard library. Another library
    // may draw different rasters, because the distributions are not specified exactly.
    std::mt19937 random(11);
    for (int trial = 0; trial < 400; ++trial) {
        // Every third trial uses 8 bits per pixel, the others 1 bit. Widths up to 70 give 1-bit
        // rows that end inside a byte as well as on its edge.
        const int depth = trial % 3 == 0 ? 8 : 1;
        const int width = std::uniform_int_distribution<int>(1, 70)(random);
        const int height = std::uniform_int_distribution<int>(1, 30)(random);
        const double density = std::uniform_real_distribution<double>(0.1, 0.6)(random);
        Offscreen raster;
        ASSERT_EQ(MyCreateOffscreen(raster, width, height, depth), 0u);
        std::bernoulli_distribution black(density);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (black(random)) OffscreenSetPixel(raster, x, y, depth == 8 ? 200 : offBlack);
        // Taken before the fill, and it must own its pixels; if both shared them, the comparison
        // would prove nothing.
        Offscreen expected = raster;
        const int x = std::uniform_int_distribution<int>(0, width - 1)(random);
        const int y = std::uniform_int_distribution<int>(0, height - 1)(random);
        // Reading the surface from the seed itself makes every seed valid, so the call must return
        // true, and black areas get filled as well as white ones.
        const uint8_t surface = OffscreenGetPixel(raster, x, y);
        // At depth 8 the value 77 differs from the 200 drawn above; at depth 1 the opposite colour
        // is taken. The reference fill needs this difference to finish.
        const uint8_t fill = depth == 8 ? 77 : static_cast<uint8_t>(surface ? offWhite : offBlack);
        EXPECT_TRUE(OffscreenFloodFill(raster, x, y, surface, fill));
        ReferenceFill(expected, x, y, surface, fill);
        // Whole rows compared, padding included: the fill never touches the padding.
        ASSERT_EQ(raster.bits, expected.bits)
            << width << " x " << height << " depth " << depth << " seed " << x << "," << y;
    }
}

TEST(OffscreenFloodFill, LeavesTheRowPaddingAlone) {
    Offscreen raster;
    ASSERT_EQ(MyCreateOffscreen(raster, 37, 20, 1), 0u);
    // The new raster is all white, so a fill from the last pixel, at the bottom right corner, must
    // reach every row.
    EXPECT_TRUE(OffscreenFloodFill(raster, 36, 19, offWhite, offBlack));
    for (int y = 0; y < 20; ++y) {
        const uint8_t* row = OffscreenRow(raster, y);
        // 37 pixels fill four bytes and 5 bits of the fifth. The leftmost pixel is the highest
        // bit, so those 5 bits give 0xF8, and the low 3 bits and the next three bytes stay 0.
        EXPECT_EQ((std::vector<uint8_t>(row, row + 8)),
                  (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xF8, 0, 0, 0}));
    }
}
