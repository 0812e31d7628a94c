/*
 * Checks the Rectangle tool at two levels. The first suite calls the function that builds a frame
 * as a page of its own, with given extent, character and pen size. The other tests drag on a shown
 * page and check how that frame is laid over the drawing: which cells the drag spans, what stays
 * visible inside, and how the page's edges hold or grow it. In the pictures a '.' is an empty
 * cell, which lets the drawing through.
 */
#include "shape_fixture.h"

#include "tools/framework/tool.h"
#include "tools/shapes/tool_rectangle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RectangleTest = ShapeTest;

// Extent and pen size are in cells. A character of 0 asks for "+", "-" and "|" by position; any
// other is used for the whole frame.
struct FrameCase {
    const char* name;
    int width, height;
    char character; // 0: automatic
    int size;
    PageLines expected;
};

class RectangleFrameTest : public ShapeTest, public ::testing::WithParamInterface<FrameCase> {};

// A result of 0 means the page was made. It has to be checked first, as the rows are read from
// that page.
TEST_P(RectangleFrameTest, MakesTheFrame) {
    const FrameCase& c = GetParam();
    Page page;
    ASSERT_EQ(RectangleMakePage(page, c.width, c.height, static_cast<uint8_t>(c.character), c.size),
              0u);
    EXPECT_EQ(PageRows(page), c.expected) << PagePicture(page);
}

// With a pen of 2 on 8 by 5, the second row starts one column in, so column 0 stays "|" and a
// smaller frame appears inside the first. On 4 by 4 a pen of 3 is held to 2, which leaves no empty
// middle. A pen of 0 gives a page of the full extent with nothing drawn.
INSTANTIATE_TEST_SUITE_P(
    Frames, RectangleFrameTest,
    ::testing::Values(
        FrameCase{"OneCell", 1, 1, 0, 1, {"+"}}, FrameCase{"OneCellManual", 1, 1, '#', 1, {"#"}},
        FrameCase{"OneColumn", 1, 5, 0, 1, {"+", "|", "|", "|", "+"}},
        FrameCase{"OneRow", 5, 1, 0, 1, {"+---+"}}, FrameCase{"TwoByTwo", 2, 2, 0, 1, {"++", "++"}},
        FrameCase{"Plain", 6, 4, 0, 1, {"+----+", "|....|", "|....|", "+----+"}},
        FrameCase{"Manual", 6, 4, '#', 1, {"######", "#....#", "#....#", "######"}},
        // Rows as thick as the columns, each inset by its depth: nested frames.
        FrameCase{
            "NestedTwo", 8, 5, 0, 2, {"+------+", "|+----+|", "||....||", "|+----+|", "+------+"}},
        FrameCase{"NestedThree",
                  7,
                  7,
                  0,
                  3,
                  {"+-----+", "|+---+|", "||+-+||", "|||.|||", "||+-+||", "|+---+|", "+-----+"}},
        // The pen is held to half the extent: every column is a side.
        FrameCase{"PenWiderThanHalf", 4, 4, 0, 3, {"+--+", "|++|", "|++|", "+--+"}},
        FrameCase{"PenTallerThanHalf", 3, 2, 0, 5, {"+-+", "+-+"}},
        FrameCase{
            "ThickManual", 7, 5, '#', 2, {"#######", "#######", "##...##", "#######", "#######"}},
        FrameCase{"NoPen", 3, 3, 0, 0, {"...", "...", "..."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectangleTest, InsideLeavesTheDrawingUnderItUnchanged) {
    Show({"abcdefg", "hijklmn", "opqrstu", "vwxyzAB"}, toolRectangle);
    ASSERT_TRUE(Drag2({1, 0}, {5, 3}));
    // The frame covers columns 1 to 5, and its inner cells are empty, so "jkl" and "qrs" are not
    // overwritten.
    EXPECT_EQ(Rows(), (PageLines{"a+---+g", "h|jkl|n", "o|qrs|u", "v+---+B"}));
}

// The two ends of the drag are put in order before the frame is built, so all four diagonals of
// the same area must give one picture. The page is shown afresh each time, or an earlier frame
// would hide a failure.
TEST_F(RectangleTest, AnyDragDirectionSpansTheSameCells) {
    const PageLines expected{".......", ".+---+.", ".|...|.", ".+---+."};
    for (auto [from, to] : std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>>{
             {{1, 1}, {5, 3}}, {{5, 3}, {1, 1}}, {{5, 1}, {1, 3}}, {{1, 3}, {5, 1}}}) {
        Show(Blank(7, 4), toolRectangle);
        ASSERT_TRUE(Drag2(from, to));
        EXPECT_EQ(Rows(), expected) << from.first << "," << from.second;
    }
}

// Press and release in one cell span an extent of 1 by 1, not 0, so one corner is drawn. In manual
// mode it is the chosen character instead of "+".
TEST_F(RectangleTest, ClickWithoutMovingLeavesOneCorner) {
    Show(Blank(3, 2), toolRectangle);
    ASSERT_TRUE(Gesture({At(1, 1)}));
    EXPECT_EQ(Rows(), (PageLines{"...", ".+."}));
    preferences.rectangleAuto = 0;
    Show(Blank(3, 2), toolRectangle);
    ASSERT_TRUE(Gesture({At(2, 0)}));
    EXPECT_EQ(Rows(), (PageLines{"..#", "..."}));
}

TEST_F(RectangleTest, ThickPenMakesNestedFramesOnThePage) {
    preferences.drawParam = 2;
    Show(Blank(10, 6), toolRectangle);
    ASSERT_TRUE(Drag2({1, 0}, {8, 4}));
    // Columns 1 to 8 and rows 0 to 4 make 8 by 5, so with a pen of 2 this is the "NestedTwo" frame
    // from above, moved one column right.
    EXPECT_EQ(Rows(), (PageLines{".+------+.", ".|+----+|.", ".||....||.", ".|+----+|.",
                                 ".+------+.", ".........."}));
}

TEST_F(RectangleTest, BelowTheLastRowThePageGrowsToTheShapesBottom) {
    Show({"abc", "def"}, toolRectangle);
    ASSERT_TRUE(Drag2({0, 1}, {2, 4}));
    // The drag ends in row 4 of a page of two rows, so three are added. Row 1 belonged to the
    // drawing, and its "def" gives way to the top edge.
    EXPECT_EQ(Rows(), (PageLines{"abc", "+-+", "|.|", "|.|", "+-+"}));
}

TEST_F(RectangleTest, EndCellBesideThePageIsHeldToTheLastColumn) {
    Show(Blank(5, 3), toolRectangle);
    ASSERT_TRUE(Drag2({2, 0}, {11, 2}));
    // Column 11 is held to column 4, so the right side of the frame is drawn there and not cut
    // off.
    EXPECT_EQ(Rows(), (PageLines{"..+-+", "..|.|", "..+-+"}));
    EXPECT_EQ(document.now.back.width, 5);
}

// Shift leaves the extent at 6 by 2 as dragged.
TEST_F(RectangleTest, ShiftMakesNoSquare) {
    Show(Blank(6, 3), toolRectangle);
    ASSERT_TRUE(Drag2({0, 0}, {5, 1}, {true, false}));
    EXPECT_EQ(Rows(), (PageLines{"+----+", "+----+", "......"}));
}

} // namespace
