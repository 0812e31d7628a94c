/*
 * Copies rectangles of cells between pages and checks clipping and the transparency modes, then
 * covers lifting, shrinking a rectangle to its non-blank cells and measuring wrapped text.
 * Hand-written tables pin down the edge cases. Randomized trials then run PageDataBlit and a slow
 * cell-by-cell model on equal copies of a page and compare all the cells. In the page pictures '.'
 * stands for a cell of 0, which the modes treat differently from a space.
 */
#include "page/page.h"
#include "page_text.h"

#include <gtest/gtest.h>
#include <random>

using Rows = std::vector<std::string>;

namespace {

// The rule for one cell, written out plainly.
void ReferenceCell(uint8_t& dest, uint8_t source, int transparency) {
    // Masking first makes 0x100 act as mode 0 and 0x203 as mode 3, as the table in
    // TransparencyRules expects.
    switch (transparency & 0xFF) {
    case opaque:
        // An opaque copy turns 0 into a space, so it leaves no empty cell where it writes.
        dest = source == 0 ? ' ' : source;
        break;
    case nullTransparent:
        if (source != 0) dest = source;
        break;
    case spaceTransparent:
        if (source != 0 && source != ' ') dest = source;
        break;
    case directCopy:
        dest = source;
        break;
    default:
        // Unlisted modes leave the destination cell as it was.
        break;
    }
}

// Every destination cell asks which source cell lands on it: an independent statement of the
// clipping.
void ReferenceBlit(Page& dest, int atCol, int atRow, const Page& source, int fromCol, int fromRow,
                   int transparency) {
    // The destination is settled before the source. With atCol -2 and fromCol -5, this line gives
    // fromCol -3 and atCol 0, and the source step below then gives atCol 3 and fromCol 0: source
    // column 0 lands on column 3, which is -2 - (-5). The subtraction has to come before the
    // zeroing in each pair, since it uses the old value.
    if (atCol < 0) fromCol -= atCol, atCol = 0;
    if (atRow < 0) fromRow -= atRow, atRow = 0;
    if (fromCol < 0) atCol -= fromCol, fromCol = 0;
    if (fromRow < 0) atRow -= fromRow, fromRow = 0;
    for (int r = 0; r < dest.height; ++r)
        for (int c = 0; c < dest.width; ++c) {
            // Once c >= atCol and r >= atRow hold, sc and sr cannot be negative because fromCol
            // and fromRow were raised to at least 0. That is why the test below checks just their
            // upper ends.
            const int sc = c - atCol + fromCol, sr = r - atRow + fromRow;
            if (c < atCol || r < atRow || sc >= source.width || sr >= source.height) continue;
            ReferenceCell(dest.At(c, r), source.At(sc, sr), transparency);
        }
}

// Takes int positions so that tables and random trials can pass plain numbers. They must fit in 16
// bits, since the casts would change a larger value.
void Blit(Page& dest, int atCol, int atRow, const Page& source, int fromCol, int fromRow,
          int transparency) {
    PageDataBlit(dest.Cells(), dest.width, dest.height, static_cast<int16_t>(atCol),
                 static_cast<int16_t>(atRow), source.Cells(), source.width, source.height,
                 static_cast<int16_t>(fromCol), static_cast<int16_t>(fromRow), transparency);
}

} // namespace

TEST(PageDataBlit, TransparencyRules) {
    struct Case {
        int transparency;
        const char* expected; // destination "ddd" after the source ". x" (0, space, x)
    };
    const Case cases[] = {
        {opaque, "  x"},     {nullTransparent, "d x"}, {spaceTransparent, "ddx"},
        {directCopy, ". x"}, {ignoreFront, "ddd"},     {5, "ddd"},
        {255, "ddd"},        {0x100, "  x"},           {0x203, ". x"}, // only the low byte
    };
    const Page source = PageFromRows({". x"});
    for (const Case& c : cases) {
        // Both the whole-row path and the partial-row path.
        for (int width : {3, 5}) {
            Page dest = PageFromRows({std::string(width, 'd')});
            PageMerge(dest, source, 0, 0, c.transparency);
            // The cells past the source keep their 'd' in any mode, so width 5 adds "dd" to the
            // expected text.
            std::string expected = c.expected + std::string(width - 3, 'd');
            EXPECT_EQ(PageRows(dest)[0], expected) << "mode " << c.transparency;
        }
    }
}

TEST(PageDataBlit, Clipping) {
    struct Case {
        int atCol, atRow, fromCol, fromRow;
        Rows expected;
    };
    const Rows source{"abcdef", "ghijkl"};
    // In the case 2, 1, 1, 0 the copy starts at 'b' and puts it at column 2 of the last row; 'f'
    // falls off the right and "ghijkl" off the bottom. In the last case the adjusted source start
    // is 32767 + 32768 = 65535, which 16 bits would turn into -1, so the sums need a wider type.
    const Case cases[] = {
        {-3, 0, 0, 0, {"def...", "jkl..."}}, // columns from 3 onward arrive at column 0
        {0, 0, -2, 0, {"..abcd", "..ghij"}}, // a negative source start moves the destination
        {2, 1, 1, 0, {"......", "..bcde"}},
        {0, -1, 0, 0, {"ghijkl", "......"}},
        {6, 0, 0, 0, {"......", "......"}}, // past the right edge: nothing
        {0, 2, 0, 0, {"......", "......"}}, // past the bottom
        {0, 0, 6, 0, {"......", "......"}}, // past the source's end
        {-7, 0, 0, 0, {"......", "......"}},
        {32767, 32767, 0, 0, {"......", "......"}},
        {-32768, -32768, 32767, 32767, {"......", "......"}},
    };
    const Page src = PageFromRows(source);
    for (const Case& c : cases) {
        Page dest = PageFromRows({"......", "......"});
        Blit(dest, c.atCol, c.atRow, src, c.fromCol, c.fromRow, directCopy);
        EXPECT_EQ(PageRows(dest), c.expected)
            << c.atCol << "," << c.atRow << " from " << c.fromCol << "," << c.fromRow;
    }
}

TEST(PageDataBlit, MatchesThePlainRuleEverywhere) {
    // A fixed seed repeats the same trials from run to run with the same library, so a failure can
    // be reproduced.
    std::mt19937 random(7);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // 0 and space are the values that the modes single out, and 255 would show up a signed
    // comparison of cells.
    const uint8_t cellChoices[] = {0, ' ', 'a', 'b', 255};
    for (int trial = 0; trial < 3000; ++trial) {
        Page source, dest;
        // Sizes start at 0, so pages without cells take part too. The offsets below reach past the
        // largest page on both sides, which makes some copies miss entirely.
        PageNew(source, static_cast<int16_t>(any(0, 9)), static_cast<int16_t>(any(0, 6)));
        PageNew(dest, static_cast<int16_t>(any(0, 9)), static_cast<int16_t>(any(0, 6)));
        for (auto& cell : source.data) cell = cellChoices[any(0, 4)];
        for (auto& cell : dest.data) cell = cellChoices[any(0, 4)];
        // Copied before either blit runs, so both start from the same cells and untouched ones are
        // compared as well.
        Page expected = dest;
        const int atCol = any(-12, 12), atRow = any(-8, 8);
        const int fromCol = any(-12, 12), fromRow = any(-8, 8), mode = any(0, 5);
        ReferenceBlit(expected, atCol, atRow, source, fromCol, fromRow, mode);
        Blit(dest, atCol, atRow, source, fromCol, fromRow, mode);
        ASSERT_EQ(dest.data, expected.data) << "at " << atCol << "," << atRow << " from " << fromCol
                                            << "," << fromRow << " mode " << mode << "\n"
                                            << PagePicture(source);
    }
}

// Rows wide enough for the chunked copy loops: whole chunks, a chunk and a few cells, and
// fewer cells than a chunk, in every mode.
TEST(PageDataBlit, WideRowsMatchThePlainRule) {
    std::mt19937 random(11);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const uint8_t cellChoices[] = {0, ' ', 'a', 'b', 255};
    for (int trial = 0; trial < 600; ++trial) {
        Page source, dest;
        PageNew(source, static_cast<int16_t>(any(0, 140)), static_cast<int16_t>(any(0, 4)));
        PageNew(dest, static_cast<int16_t>(any(0, 140)), static_cast<int16_t>(any(0, 4)));
        for (auto& cell : source.data) cell = cellChoices[any(0, 4)];
        for (auto& cell : dest.data) cell = cellChoices[any(0, 4)];
        Page expected = dest;
        // Column offsets up to 40 either way vary both the run length and the position where a run
        // starts in its row.
        const int atCol = any(-40, 40), atRow = any(-2, 2), mode = any(0, 3);
        ReferenceBlit(expected, atCol, atRow, source, 0, 0, mode);
        Blit(dest, atCol, atRow, source, 0, 0, mode);
        ASSERT_EQ(dest.data, expected.data) << source.width << " onto " << dest.width << " at "
                                            << atCol << "," << atRow << " mode " << mode;
    }
}

// A page copied onto itself, shifted: each cell takes what the rule makes of the cell it reads
// at that moment, row by row and left to right.
TEST(PageDataBlit, OntoItsOwnCellsWorksFrontToBack) {
    std::mt19937 random(5);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const uint8_t cellChoices[] = {0, ' ', 'a', 'b'};
    for (int trial = 0; trial < 300; ++trial) {
        Page page;
        PageNew(page, static_cast<int16_t>(any(1, 100)), static_cast<int16_t>(any(1, 4)));
        for (auto& cell : page.data) cell = cellChoices[any(0, 3)];
        const int atCol = any(0, 3), mode = any(0, 2);
        // The model reads and writes this one page, so a cell written earlier is read again as a
        // source. Shifted by 1 under the opaque rule, "abc" becomes "aaa", where a copy through a
        // buffer would give "aab". Chunked loops must keep the first result when the two ranges
        // overlap.
        Page expected = page;
        for (int r = 0; r < page.height; ++r)
            for (int c = atCol; c < page.width; ++c)
                ReferenceCell(expected.At(c, r), expected.At(c - atCol, r), mode);
        PageDataBlit(page.Cells(), page.width, page.height, static_cast<int16_t>(atCol), 0,
                     page.Cells(), page.width, page.height, 0, 0, mode);
        ASSERT_EQ(page.data, expected.data)
            << page.width << " shifted " << atCol << " mode " << mode;
    }
}

TEST(PageLift, EmptyCellsArriveAsSpacesAndTheRestStays) {
    const Page back = PageFromRows({"ab.d", "e.gh"});
    Page lifted = PageFromRows({"xxx", "xxx", "xxx"});
    // Reading starts at column 1, so "b.d" arrives as "b d". The source has two rows, which leaves
    // the third row of the lifted page alone.
    PageLift(lifted, back, 1, 0);
    EXPECT_EQ(PageRows(lifted), (Rows{"b d", " gh", "xxx"}));
}

TEST(PageAutoReduce, ShrinksToTheNonBlankCells) {
    struct Case {
        Rect rect;
        bool fromsToo;
        Rect expected;
    };
    // The 'x' at column 7, row 2 gives exclusive edges of 8 and 3. The space in row 4 must not
    // hold the bottom at 5.
    Page page;
    PageNew(page, 10, 5);
    page.At(7, 2) = 'x';
    page.At(1, 4) = ' '; // spaces count as blank
    // Without fromsToo just the right and bottom edges move. A rectangle with nothing in it comes
    // back as it was, even if inside out. A left edge of 0x10000 + 2 reads as 2, so the 'x' is
    // still found.
    const Case cases[] = {
        {{0, 0, 10, 5}, false, {0, 0, 8, 3}},
        {{0, 0, 10, 5}, true, {7, 2, 8, 3}},
        {{0, 0, 7, 5}, true, {0, 0, 7, 5}}, // nothing but blanks: unchanged
        {{8, 0, 10, 5}, false, {8, 0, 10, 5}},
        {{-4, -3, 600, 20000}, false, {-4, -3, 8, 3}}, // off-page cells are blank, not read
        {{-4, -3, 600, 20000}, true, {7, 2, 8, 3}},
        {{0x10000 + 2, 0, 10, 5}, true, {7, 2, 8, 3}}, // only the low 16 bits are read
        {{5, 5, 2, 2}, true, {5, 5, 2, 2}},
    };
    for (const Case& c : cases) {
        Rect rect = c.rect;
        PageAutoReduce(page, rect, c.fromsToo);
        EXPECT_EQ(rect, c.expected) << c.rect.left << "," << c.rect.top << "," << c.rect.right
                                    << "," << c.rect.bottom << " fromsToo " << c.fromsToo;
    }
}

TEST(PageAutoReduce, FindsTheOuterCellsOnEveryEdge) {
    // No single cell fixes all four edges: 'a' sets the top, 'b' the right, and 'c' the left and
    // the bottom.
    const Page page = PageFromRows({"......", "..a...", "....b.", ".c....", "......"});
    Rect rect{0, 0, 6, 5};
    PageAutoReduce(page, rect, true);
    EXPECT_EQ(rect, (Rect{1, 1, 5, 4}));
}

TEST(PagePointerDims, MeasuresWrappedText) {
    struct Case {
        std::string text;
        int16_t maxWidth;
        int16_t width, height;
    };
    // Once a line wraps, the width expected is the limit: "aaaa bbbb" at 6 gives 6, though "aaaa"
    // and " bbbb" are 4 and 5 cells long. An empty text still counts as one line of width 0.
    const Case cases[] = {
        {"abc", 10, 3, 1},      {"", 10, 0, 1},
        {"ab\r\nc", 10, 2, 2},  {"abcdefghijkl", 10, 10, 2}, // a word longer than the line is cut
        {"ab\rc", 10, 2, 2},                                 // a lone CR ends a line too
        {"ab\nc", 10, 4, 1},                                 // a lone LF is an ordinary character
        {"ab\r\n", 10, 2, 2},                                // the empty last line counts
        {"aaaa bbbb", 6, 6, 2}, // "bbbb" moves down with the space before it
        {"aaaaa bb", 5, 5, 2},
    };
    for (const Case& c : cases) {
        // The width goes in as the limit and comes back as the measured width. The height is a
        // result alone; starting it at -1 shows that it gets written.
        int16_t width = c.maxWidth, height = -1;
        PagePointerDims(reinterpret_cast<const uint8_t*>(c.text.data()),
                        static_cast<uint32_t>(c.text.size()), width, height);
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

TEST(PagePointerDims, LineCountStopsAtTheLargest16BitValue) {
    // 70000 line ends make 70001 lines, more than int16_t can hold, so the count must stop at
    // 32767 instead of wrapping. All the lines are empty, hence the width of 0.
    const std::string text(70000, '\r');
    int16_t width = 10, height = 0;
    PagePointerDims(reinterpret_cast<const uint8_t*>(text.data()),
                    static_cast<uint32_t>(text.size()), width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, INT16_MAX);
}
