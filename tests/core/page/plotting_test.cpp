/*
 * Draws pens, blanks and rules on small pages and checks the arithmetic behind them: the rectangle
 * of a sized pen, the character for a direction and a proportional fit. Pen height depends on the
 * global fontWidth and fontHeight, so the pen tests set these first through a CellSize object that
 * restores them on leaving the scope. Expected pages are written as rows of text, where '.' is a
 * cell still at 0.
 */
#include "page/cell_size.h"
#include "page/plotting.h"
#include "page_text.h"

#include <gtest/gtest.h>

using Rows = std::vector<std::string>;

namespace {

// Sets the display cell for one test and puts the old one back.
class CellSize {
public:
    // The old values are saved in the initializer list, which runs before the body overwrites the
    // globals.
    CellSize(int16_t width, int16_t height) : oldWidth(fontWidth), oldHeight(fontHeight) {
        fontWidth = width;
        fontHeight = height;
    }
    // Runs on an early return from a failed ASSERT too, so one test's cell size cannot leak into
    // the next.
    ~CellSize() {
        fontWidth = oldWidth;
        fontHeight = oldHeight;
    }

private:
    int16_t oldWidth, oldHeight;
};

Page EmptyPage(int16_t width, int16_t height) {
    Page page;
    PageNew(page, width, height);
    return page;
}

} // namespace

TEST(GetSizedRect, PenRectangles) {
    struct Case {
        int16_t cellWidth, cellHeight, atCol, atRow, size;
        int16_t vertSize, fromCol, fromRow, toCol, toRow;
    };
    // The size counts columns, and with cells twice as high as wide the rows are half of it
    // rounded up: 5 gives 3 and 1 gives 1. The start is the position minus (size - 1) / 2 in whole
    // numbers, so size 4 at 10 runs from 9 to 13, exclusive.
    const Case cases[] = {
        {8, 16, 10, 10, 12, 6, 5, 8, 17, 14},  {8, 16, 10, 10, 1, 1, 10, 10, 11, 11},
        {8, 16, 10, 10, 2, 1, 10, 10, 12, 11}, // even: the extra column to the right
        {8, 16, 10, 10, 3, 2, 9, 10, 12, 12},  // 3 x 2: the extra row below
        {8, 16, 10, 10, 4, 2, 9, 10, 13, 12},  {7, 14, 10, 10, 3, 2, 9, 10, 12, 12},
        {8, 16, 0, 0, 5, 3, 0, 0, 3, 2},       // clipped at the top left
        {8, 16, 19, 19, 5, 3, 17, 18, 20, 20}, // and at the bottom right of a 20 x 20 page
        {8, 16, 40, 40, 5, 3, 38, 39, 20, 20}, // off the page: empty
        {8, 16, -5, -5, 3, 2, 0, 0, -3, -3},
    };
    const Page page = EmptyPage(20, 20);
    for (const Case& c : cases) {
        // Must be alive during the call below, which reads the cell size for vertSize.
        CellSize cell(c.cellWidth, c.cellHeight);
        int16_t vertSize, fromCol, fromRow, toCol, toRow;
        GetSizedRect(page, c.atCol, c.atRow, c.size, vertSize, fromCol, fromRow, toCol, toRow);
        EXPECT_EQ(vertSize, c.vertSize) << "size " << c.size;
        EXPECT_EQ((Rect{fromCol, fromRow, toCol, toRow}),
                  (Rect{c.fromCol, c.fromRow, c.toCol, c.toRow}))
            << "size " << c.size << " at " << c.atCol << "," << c.atRow;
    }
}

TEST(SetCharsPage, Pens) {
    struct Case {
        int16_t atCol, atRow, size;
        bool round;
        Rows expected;
    };
    // At (0, 0) the 5 x 3 pen spans columns -2 to 2 and rows -1 to 1. What remains is the right
    // half of its centre row, "***", and of its lower row, "**", so the rounding must use the
    // unclipped pen.
    const Case cases[] = {
        // Round 5 x 3: the corner cells score 244, over the limit of 225.
        {3, 2, 5, true, {".......", "..***..", ".*****.", "..***..", "......."}},
        {3, 2, 5, false, {".......", ".*****.", ".*****.", ".*****.", "......."}},
        {3, 2, 3, true, {".......", ".......", "..***..", "..***..", "......."}},
        {3, 2, 2, true, {".......", ".......", "...**..", ".......", "......."}},
        // Even round pen (6 x 3), centred half a column right of atCol.
        {3, 2, 6, true, {".......", "..****.", ".******", "..****.", "......."}},
        // At the corner only the part on the page is written, still centred on (0, 0).
        {0, 0, 5, true, {"***....", "**.....", ".......", ".......", "......."}},
        {20, 20, 5, true, {".......", ".......", ".......", ".......", "......."}},
    };
    CellSize cell(8, 16);
    for (const Case& c : cases) {
        Page page = EmptyPage(7, 5);
        SetCharsPage(page, c.atCol, c.atRow, '*', c.size, c.round);
        EXPECT_EQ(PageRows(page), c.expected) << "size " << c.size << " round " << c.round << "\n"
                                              << PagePicture(page);
    }
}

TEST(SetCharsPage, RoundFiveAtTenTen) {
    CellSize cell(8, 16);
    Page page = EmptyPage(20, 20);
    SetCharsPage(page, 10, 10, '@', 5, true);
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 20; ++col) {
            // The centre row is five cells wide and its neighbours three, since the rounding drops
            // the four corners.
            const bool inside = (row == 9 || row == 11) ? (col >= 9 && col <= 11)
                                : row == 10             ? (col >= 8 && col <= 12)
                                                        : false;
            // Untouched cells must still be 0, not spaces.
            EXPECT_EQ(page.At(col, row), inside ? '@' : 0) << col << "," << row;
        }
}

TEST(BlankRectPage, WritesSpacesInTheHalfOpenRectangle) {
    Page page = PageFromRows({"abcd", "efgh", "ijkl"});
    // The arguments are left, top, right and bottom, with right and bottom exclusive: columns 1
    // and 2 of rows 0 and 1 are blanked.
    BlankRectPage(page, 1, 0, 3, 2);
    EXPECT_EQ(GetCharPage(page, 3, 0), 'd');
    EXPECT_EQ(GetCharPage(page, 2, 1), ' ');
    EXPECT_EQ(PageRows(page), (Rows{"a  d", "e  h", "ijkl"}));
    BlankRectPage(page, -2, 2, 9, 9); // clipped to the page
    EXPECT_EQ(PageRows(page), (Rows{"a  d", "e  h", "    "}));
}

TEST(Rules, HorizontalGrowsThePageAndVerticalMakesCrossings) {
    Page page = PageFromRows({"ab.", "...", "...", "...", "..."});
    // Row 7 does not exist on a page of five rows, so the page grows to eight, and the call
    // returns an error code that has to be checked.
    ASSERT_EQ(HorizontalLine(page, 7), 0u);
    EXPECT_EQ(page.height, 8);
    ASSERT_EQ(HorizontalLine(page, 0), 0u);
    // Drawn after both horizontal rules, as the '+' appears where it meets a '-' already on the
    // page. Elsewhere it writes '|', down to the rows added above.
    VerticalLine(page, 1);
    VerticalLine(page, 5); // off the page: nothing
    EXPECT_EQ(PageRows(page), (Rows{"-+-", ".|.", ".|.", ".|.", ".|.", ".|.", ".|.", "-+-"}));
}

TEST(DirectionCharacter, FromTheSignsOnly) {
    struct Case {
        int x, y;
        char expected;
    };
    // Equal signs give a backslash and opposite signs a slash. Sizes do not matter: 2, -5 is as
    // much a slash as 1, -1 would be.
    const Case cases[] = {
        {-3, -2, '\\'}, {2, -5, '/'}, {0, 4, '|'},  {0, -1, '|'}, {0, 0, ' '},
        {7, 0, '-'},    {-1, 0, '-'}, {1, 1, '\\'}, {-1, 1, '/'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectionCharacter(c.x, c.y), static_cast<uint8_t>(c.expected))
            << c.x << "," << c.y;
}

TEST(ScaleSize, FitsKeepingProportions) {
    struct Case {
        int16_t boxWidth, boxHeight, width, height, outWidth, outHeight;
    };
    // The smaller of the two ratios applies to both sides: 300 x 300 in a box of 100 x 50 scales
    // by 1/6 to 50 x 50. Results are rounded, so 3 x 1 in 2 x 2 has a height of 2/3, which becomes
    // 1. A picture that already fits is not enlarged.
    const Case cases[] = {
        {100, 100, 200, 50, 100, 25}, {100, 100, 50, 50, 50, 50},
        {2, 2, 3, 1, 2, 1},           {100, 100, 100, 100, 100, 100},
        {10, 100, 1000, 1, 10, 0}, // the short side can vanish
        {100, 50, 300, 300, 50, 50},  {100, 100, 0, 300, 0, 100},
        {0, 0, 5, 0, 0, 0}, // nothing to scale by: no undefined result
    };
    for (const Case& c : cases) {
        // The box goes in through the same two variables that return the scaled size, so they must
        // be set again for each case.
        int16_t width = c.boxWidth, height = c.boxHeight;
        ScaleSize(width, height, c.width, c.height);
        EXPECT_EQ(width, c.outWidth) << c.width << " x " << c.height;
        EXPECT_EQ(height, c.outHeight) << c.width << " x " << c.height;
    }
}
