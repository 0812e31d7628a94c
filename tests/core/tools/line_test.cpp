/*
 * Drags lines across small text pages and compares the resulting rows of characters. Most tests
 * put a page on show with the line tool and then run a gesture, either whole or split into press,
 * move and release where the floating line has to be seen before it merges into the page.
 * Preferences and font sizes are globals the tool reads, so a test sets them before the drag that
 * depends on them. The constraint, compound and page-building functions are also called directly,
 * with exact numbers at the limits of their rules.
 */
#include "shape_fixture.h"

#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "tools/shapes/tool_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Adds one helper for the plain case. Tests that need a page with text, or a look at the drag
// midway, call Show and the gesture methods themselves.
class LineTest : public ShapeTest {
protected:
    // A line dragged from cell `from` to cell `to` on a blank page.
    PageLines Line(int width, int height, std::pair<int, int> from, std::pair<int, int> to,
                   Modifiers modifiers = {}) {
        Show(Blank(width, height), toolLine);
        // EXPECT rather than ASSERT, because googletest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(Drag2(from, to, modifiers));
        return Rows();
    }
};

struct SlopeCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Cells as column, row.
    std::pair<int, int> from, to;
    // Six rows of eleven characters, the size of the page the test makes.
    PageLines expected;
};

class LineSlopeTest : public LineTest, public ::testing::WithParamInterface<SlopeCase> {};

// An extent more than twice the other decides the character: "-" when the columns win, "|" when
// the rows do, a slash otherwise. Two right and five down is steep since 5 > 2 x 2, while four by
// three is a diagonal.
TEST_P(LineSlopeTest, AutomaticCharacterFollowsTheExtents) {
    const SlopeCase& c = GetParam();
    EXPECT_EQ(Line(11, 6, c.from, c.to), c.expected);
}

// A shallow line has one character in each column and a steep one has one in each row. Ten right
// and three down therefore fills 11 columns, shared over its four rows as 2, 4, 3 and 2. The slash
// depends on the slope, not on the direction of the drag, so the same line drawn from either end
// looks the same.
INSTANTIATE_TEST_SUITE_P(
    Slopes, LineSlopeTest,
    ::testing::Values(SlopeCase{"FiveAcross",
                                {1, 1},
                                {5, 1},
                                {"...........", ".-----.....", "...........", "...........",
                                 "...........", "..........."}},
                      SlopeCase{"FiveDown",
                                {2, 0},
                                {2, 4},
                                {"..|........", "..|........", "..|........", "..|........",
                                 "..|........", "..........."}},
                      // 10 > 2 x 3: shallow enough for "-".
                      SlopeCase{"TenRightThreeDown",
                                {0, 1},
                                {10, 4},
                                {"...........", "--.........", "..----.....", "......---..",
                                 ".........--", "..........."}},
                      SlopeCase{"FourRightThreeDown",
                                {1, 1},
                                {5, 4},
                                {"...........", ".\\.........", "..\\\\.......", "....\\......",
                                 ".....\\.....", "..........."}},
                      SlopeCase{"FourRightThreeUp",
                                {1, 4},
                                {5, 1},
                                {"...........", "...../.....", "...//......", "../........",
                                 "./.........", "..........."}},
                      SlopeCase{"FourLeftThreeDownRisesToTheRightToo",
                                {5, 1},
                                {1, 4},
                                {"...........", "...../.....", "...//......", "../........",
                                 "./.........", "..........."}},
                      SlopeCase{"TwoRightFiveDown",
                                {3, 0},
                                {5, 5},
                                {"...|.......", "...|.......", "....|......", "....|......",
                                 ".....|.....", ".....|....."}},
                      // One column in two rows: still steep.
                      SlopeCase{"OneRightThreeUp",
                                {4, 3},
                                {5, 0},
                                {".....|.....", ".....|.....", "....|......", "....|......",
                                 "...........", "..........."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineTest, DrawCharacterInManualMode) {
    // Extents of 5 by 2 would give "-" in automatic mode, as 5 > 2 x 2. With the flag at 0 the
    // current draw character is used instead.
    preferences.lineAuto = 0;
    EXPECT_EQ(Line(6, 3, {0, 0}, {5, 2}), (PageLines{"##....", "..##..", "....##"}));
}

TEST_F(LineTest, LineFloatsAtItsTopLeftCellUntilTheRelease) {
    Show({"abcdef", "ghijkl", "mnopqr"}, toolLine);
    const bool drag = Press(At(4, 2));
    ASSERT_TRUE(drag);
    // Drops what the press and the first display recorded, so the counts below belong to the move
    // alone.
    view.Clear();
    Move(At(1, 0));
    const DocState& now = document.now;
    EXPECT_EQ(now.floating, 1);
    EXPECT_EQ(now.transparency, nullTransparent);
    // The smaller column and row of the two ends, min(4, 1) and min(2, 0), not the cell of the
    // press.
    EXPECT_EQ(now.floatCol, 1);
    EXPECT_EQ(now.floatRow, 0);
    EXPECT_EQ(FrontRows(), (PageLines{"\\...", ".\\\\.", "...\\"}));
    // The page below stays untouched while the line floats.
    EXPECT_EQ(Rows(), (PageLines{"abcdef", "ghijkl", "mnopqr"}));
    EXPECT_EQ(view.updates, 1);
    // The right and bottom edges are exclusive: 1 + 4 columns and 0 + 3 rows.
    EXPECT_EQ(view.invalidated.back(), CellsRect(1, 0, 5, 3));
    Release();
    EXPECT_EQ(now.floating, 0);
    // The floating page's empty cells are transparent, so just the four cells of the line replace
    // letters.
    EXPECT_EQ(Rows(), (PageLines{"a\\cdef", "gh\\\\kl", "mnop\\r"}));
}

TEST_F(LineTest, EveryNewEndCellRebuildsTheLineFromScratch) {
    Show(Blank(8, 4), toolLine);
    const bool drag = Press(At(0, 0));
    ASSERT_TRUE(drag);
    Move(At(7, 3));
    view.Clear();
    Move(At(3, 0));
    // The long line's area is repainted before the short one is shown.
    ASSERT_EQ(view.invalidated.size(), 2u);
    // Without this area, the parts of the long line outside the short one would stay on the
    // screen.
    EXPECT_EQ(view.invalidated[0], CellsRect(0, 0, 8, 4));
    EXPECT_EQ(view.invalidated[1], CellsRect(0, 0, 4, 1));
    // The front page shrinks with the line, from 8 x 4 cells to 4 x 1.
    EXPECT_EQ(FrontRows(), (PageLines{"----"}));
    Release();
    EXPECT_EQ(Rows(), (PageLines{"----....", "........", "........", "........"}));
}

TEST_F(LineTest, ClickWithoutMovingDrawsNothing) {
    EXPECT_EQ(Line(4, 3, {2, 1}, {2, 1}), Blank(4, 3));
    EXPECT_TRUE(document.windowDirty); // the snapshot was taken all the same
}

TEST_F(LineTest, ClickBelowTheLastRowStillGrowsThePage) {
    preferences.drawParam = 3; // 3 columns, 2 rows
    Show(Blank(5, 2), toolLine);
    ASSERT_TRUE(Gesture({At(1, 4)}));
    EXPECT_EQ(Rows(), Blank(5, 6)); // row 4 plus the pen's 2 rows
}

TEST_F(LineTest, LineBelowTheLastRowGrowsThePageToIt) {
    // The page needs rows 0 to 4, so it grows from two rows to five.
    EXPECT_EQ(Line(4, 2, {0, 1}, {0, 4}), (PageLines{"....", "|...", "|...", "|...", "|..."}));
}

TEST_F(LineTest, EndCellBesideThePageIsHeldToTheLastColumn) {
    Show(Blank(6, 4), toolLine);
    // Toward the right from the last column, the line stays in it.
    ASSERT_TRUE(Gesture({At(5, 0), At(12, 3)}));
    // Column 12 is held to 5, which leaves extents of 0 by 3 and so a "|".
    EXPECT_EQ(Rows(), (PageLines{".....|", ".....|", ".....|", ".....|"}));
}

TEST_F(LineTest, EndCellAboveThePageIsHeldToTheFirstRow) {
    // Row -3 becomes row 0 before the character is chosen: 5 by 2 gives "-", where 5 by 5 would
    // have given a slash.
    EXPECT_EQ(Line(6, 3, {0, 2}, {5, -3}), (PageLines{"....--", "..--..", "--...."}));
}

TEST_F(LineTest, ThickPenMakesBlocksHangingRightAndDown) {
    preferences.drawParam = 3; // 3 x 2 with 8 x 16 cells
    // Each cell of the line is the top left corner of a 3 x 2 block. Row 0 has line cells in
    // columns 1 and 2, which fill columns 1 to 4 of rows 0 and 1. Extents of 4 by 2 are exactly
    // twice, not more, so the line is still a diagonal.
    EXPECT_EQ(Line(9, 5, {1, 0}, {5, 2}),
              (PageLines{".\\\\\\\\....", ".\\\\\\\\\\\\..", "...\\\\\\\\\\.", ".....\\\\\\.",
                         "........."}));
}

TEST_F(LineTest, ThickPenBeyondTheLastColumnIsCutOffAtTheMerge) {
    preferences.drawParam = 3;
    // The blocks reach columns 2 to 6 and the page ends at 4. Unlike rows, columns are not added
    // to make room.
    EXPECT_EQ(Line(5, 3, {2, 0}, {4, 0}), (PageLines{"..---", "..---", "....."}));
}

TEST_F(LineTest, PenRowsFollowTheCellAspect) {
    fontWidth = 7;
    fontHeight = 14;
    Page page;
    // 3 x 7 / 14 is 1.5 and comes out as 2 rows. Three line cells under a pen 3 wide take 3 + 3 -
    // 1 = 5 columns.
    ASSERT_EQ(LineMakePage(page, Page{}, 0, 0, 2, 0, false, 0, 3), 0u);
    EXPECT_EQ(PageRows(page), (PageLines{"-----", "-----"}));
    fontWidth = 8;
    fontHeight = 8; // square cells: as many rows as columns
    page = Page{};
    ASSERT_EQ(LineMakePage(page, Page{}, 0, 0, 0, 2, false, 0, 2), 0u);
    EXPECT_EQ(PageRows(page), (PageLines{"||", "||", "||", "||"}));
}

// Offsets from the start cell, as dragged and as expected after the constraint.
struct ConstrainCase {
    int dx, dy;
    int endDx, endDy;
};

// The figures noted in the table are the slope in 256ths, such as 1001 x 256 / 500. Up to half the
// line goes level, beyond double it goes vertical, and between them both extents take the shorter
// length with their own signs. An exact half or double depends on the sign: 2,1 goes level and 2,4
// diagonal, but 2,-1 goes diagonal and 2,-4 vertical.
TEST_F(LineTest, ShiftConstraintTakesTheNearestOfEightDirections) {
    const ConstrainCase cases[] = {
        {10, 3, 10, 0}, {2, 1, 2, 0},          {5, 0, 5, 0},      {-10, -3, -10, 0},
        {-3, 1, -3, 0}, {500, -249, 500, 0}, // -127.5 truncates toward zero: level
        {10, 8, 8, 8},  {3, 2, 2, 2},          {4, 4, 4, 4},      {-10, -8, -8, -8},
        {2, 4, 2, 2},   {500, 1001, 500, 500}, // 512.5 truncates to 512: diagonal
        {2, 5, 0, 5},   {3, 10, 0, 10},        {-3, -10, 0, -10}, {10, -8, 8, -8},
        {2, -1, 1, -1}, {3, -2, 2, -2},        {-10, 8, -8, 8},   {3, -4, 3, -3},
        {-3, 4, -3, 3}, {3, -5, 3, -3},        {2, -4, 0, -4},    {-2, 4, 0, 4},
        {2, -5, 0, -5}, {-1, 7, 0, 7},
    };
    for (const auto& c : cases) {
        int col = 20 + c.dx, row = 20 + c.dy;
        // Changes the end cell in place, so the start is subtracted again to get the offset.
        LineConstrain(20, 20, col, row);
        EXPECT_EQ(col - 20, c.endDx) << c.dx << "," << c.dy;
        EXPECT_EQ(row - 20, c.endDy) << c.dx << "," << c.dy;
    }
    int col = 20, row = 31; // no columns moved: left as it is
    LineConstrain(20, 20, col, row);
    EXPECT_EQ(col, 20);
    EXPECT_EQ(row, 31);
}

TEST_F(LineTest, ShiftDragIsConstrainedAtEveryStep) {
    const Modifiers shift{true, false};
    auto expected = [](std::vector<std::pair<int, int>> cells, char character) {
        PageLines rows = Blank(12, 10);
        // The pairs are column, row, while the page is indexed by row first.
        for (auto [col, row] : cells) rows[row][col] = character;
        return rows;
    };
    std::vector<std::pair<int, int>> level, diagonal, vertical;
    for (int i = 0; i <= 10; ++i) level.push_back({i, 0});
    for (int i = 0; i <= 8; ++i) diagonal.push_back({i, i});
    for (int i = 0; i <= 9; ++i) vertical.push_back({1, i});
    // The end cells become 10,0, then 8,8, then 1,9, so the three lines have 11, 9 and 10 cells.
    EXPECT_EQ(Line(12, 10, {0, 0}, {10, 3}, shift), expected(level, '-'));
    EXPECT_EQ(Line(12, 10, {0, 0}, {10, 8}, shift), expected(diagonal, '\\'));
    EXPECT_EQ(Line(12, 10, {1, 0}, {4, 9}, shift), expected(vertical, '|'));
}

TEST_F(LineTest, ReleasingShiftFreesTheLine) {
    Show(Blank(6, 3), toolLine);
    const bool drag = Press(At(0, 0));
    ASSERT_TRUE(drag);
    MoveWith(At(5, 1), {true, false});
    EXPECT_EQ(FrontRows(), (PageLines{"------"}));
    // Shift alone changing is a sample of its own, and the line follows it.
    MoveWith(At(5, 1), {false, false});
    // The pointer has not moved. The end returns from row 0 to row 1 because the constraint
    // applies to the sample and not to the stored drag.
    EXPECT_EQ(FrontRows(), (PageLines{"---...", "...---"}));
    Release();
}

TEST_F(LineTest, CompoundsFormWithLineCharactersUnderTheLine) {
    Show({"..|..", "..|..", "..|..", ".\\...", "..\\..", "...\\.", "../.."}, toolLine);
    ASSERT_TRUE(Drag2({0, 1}, {4, 1})); // "-" across "|"
    // The line passes through 3,3, 2,4 and 1,5. Just the middle cell has a backslash under it and
    // becomes X.
    ASSERT_TRUE(Drag2({3, 3}, {1, 5})); // "/" across a backslash
    ASSERT_TRUE(Drag2({0, 6}, {4, 6})); // "-" across "/": simply overwrites
    // The three drags add up on one page, each on rows the others leave alone.
    EXPECT_EQ(Rows(), (PageLines{"..|..", "--+--", "..|..", ".\\./.", "..X..", "./.\\.", "-----"}));
}

TEST_F(LineTest, CompoundsOffAlwaysOverwrite) {
    preferences.compounds = 0;
    Show({"..|..", "..|..", "..|.."}, toolLine);
    ASSERT_TRUE(Drag2({0, 1}, {4, 1}));
    EXPECT_EQ(Rows(), (PageLines{"..|..", "-----", "..|.."}));
}

TEST_F(LineTest, ManualCharacterCompoundsToo) {
    preferences.lineAuto = 0;
    preferences.toolCharacter = '+';
    Show({".....", "|/-Xa"}, toolLine);
    ASSERT_TRUE(Drag2({0, 1}, {4, 1}));
    // Cell by cell: "+" over "|" and "-" stays "+", over "/" and "X" it makes "*", and over a
    // letter it overwrites.
    EXPECT_EQ(Rows(), (PageLines{".....", "+*+*+"}));
}

TEST_F(LineTest, CompoundPairs) {
    struct Pair {
        char one, other, made;
    };
    // Either way round.
    const Pair compounds[] = {
        {'-', '|', '+'},  {'+', '-', '+'}, {'+', '|', '+'}, {'/', '\\', 'X'}, {'/', 'X', 'X'},
        {'\\', 'X', 'X'}, {'*', '+', '*'}, {'*', '-', '*'}, {'*', '/', '*'},  {'*', 'X', '*'},
        {'*', '\\', '*'}, {'*', '|', '*'}, {'+', '/', '*'}, {'+', 'X', '*'},  {'+', '\\', '*'},
        {'-', 'X', '*'},  {'|', 'X', '*'},
    };
    for (const Pair& p : compounds) {
        const auto one = static_cast<uint8_t>(p.one), other = static_cast<uint8_t>(p.other);
        EXPECT_EQ(LineCompound(one, other), static_cast<uint8_t>(p.made)) << p.one << p.other;
        EXPECT_EQ(LineCompound(other, one), static_cast<uint8_t>(p.made)) << p.other << p.one;
    }
    // No compound: the line's character, whichever of the two it is.
    const std::pair<char, char> overwrites[] = {
        {'-', '/'}, {'|', '\\'}, {'-', '\\'}, {'|', '/'}, {'-', '-'}, {'X', 'X'},
        {'*', '*'}, {'+', '+'},  {'-', 'a'},  {'#', '|'}, {'-', ' '}, {'-', '\0'},
    };
    // The first argument is the line's character and the second the one under it, so swapping them
    // swaps the result.
    for (auto [one, other] : overwrites) {
        const auto a = static_cast<uint8_t>(one), b = static_cast<uint8_t>(other);
        EXPECT_EQ(LineCompound(a, b), a) << one << other;
        EXPECT_EQ(LineCompound(b, a), b) << other << one;
    }
}

TEST_F(LineTest, EveryCellOfAThickLineCompoundsWithTheCellUnderIt) {
    preferences.drawParam = 3; // 3 x 2
    Show({"..|....", "..|....", "......."}, toolLine);
    ASSERT_TRUE(Drag2({0, 0}, {3, 0}));
    // Four line cells and a pen 3 wide cover columns 0 to 5 of two rows. The "|" in the second row
    // lies under the pen alone and still becomes "+".
    EXPECT_EQ(Rows(), (PageLines{"--+---.", "--+---.", "......."}));
}

} // namespace
