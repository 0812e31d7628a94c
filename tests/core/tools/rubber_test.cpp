/*
 * Exercises the Rubber, which follows the same stroke as the Pencil but stamps spaces. The blanks
 * float over the drawing until the release merges them, and undo brings the erased cells back. The
 * tests also mark where the two tools part: the Rubber has its own pen, holds to the nearest cell
 * instead of growing the page, and hands over to the Pencil when Shift is held or a character is
 * typed.
 */
#include "freehand_fixture.h"

#include "tools/framework/tool_button.h"
#include "tools/freehand/tool_rubber.h"

#include <gtest/gtest.h>

namespace {

// Both pens start at one cell, so a test changes just the one it is about, and the other cannot
// affect the result unnoticed.
class RubberTest : public FreehandTest {
protected:
    void SetUp() override {
        FreehandTest::SetUp();
        preferences.rubberParam = 1;
        preferences.pencilParam = 1;
    }
};

TEST_F(RubberTest, StrokeBlanksItsPathWithoutGapsAndLeavesTheRest) {
    Show({"abcdefg", "hijklmn", "opqrstu", "vwxyz01"}, toolRubber);
    const bool drag = Press(At(0, 0));
    ASSERT_TRUE(drag);
    Move(At(5, 3));
    // Until the release the blanks float; the drawing is untouched.
    EXPECT_EQ(document.now.floating, 1);
    EXPECT_EQ(document.now.transparency, nullTransparent);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"abcdefg", "hijklmn", "opqrstu", "vwxyz01"}));
    Release();
    EXPECT_EQ(document.now.floating, 0);
    // The walk goes diagonally from (0,0) to (3,3) and then right to (5,3), which blanks one cell
    // in each of the first three rows and three in the last.
    EXPECT_EQ(Rows(), (std::vector<std::string>{" bcdefg", "h jklmn", "op rstu", "vwx   1"}));
}

TEST_F(RubberTest, PenSizeAndShapeAreTheRubbersOwn) {
    Show(std::vector<std::string>(5, "#########"), toolRubber);
    // A large pen for the Pencil, which would blank far more than the ellipse if it were used
    // here.
    preferences.pencilParam = 12;
    preferences.rubberParam = 5 | penRound; // 5 x 3 ellipse
    ASSERT_TRUE(Gesture({At(4, 2)}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"#########", "###   ###", "##     ##", "###   ###",
                                                "#########"}));
}

TEST_F(RubberTest, EvenShiftFollowsTheRubbersSizeNotThePencils) {
    Show(std::vector<std::string>(4, "######"), toolRubber);
    preferences.pencilParam = 1;
    preferences.rubberParam = 2; // 2 x 1: an even pen takes the nearest grid corner
    // The left half of cell (3, 1): the corner between columns 2 and 3.
    ASSERT_TRUE(Gesture({At(3, 1, -2, 0)}));
    // The pen lies over columns 2 and 3, on both sides of that corner. Going by the Pencil's odd
    // size, the click would not be moved to a corner at all.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"######", "##  ##", "######", "######"}));
}

TEST_F(RubberTest, OutsideThePageTheNearestCellIsErasedAndThePageNeverGrows) {
    Show({"#####", "#####", "#####"}, toolRubber);
    preferences.rubberParam = 3; // 3 x 2
    // Below the page and right of it, both still inside the page area.
    ASSERT_TRUE(Gesture({At(2, 8), At(12, 9)}));
    ASSERT_TRUE(Gesture({Point{areaLeft - 30, At(0, 0).y}}));
    EXPECT_EQ(document.now.back.height, 3);
    EXPECT_EQ(document.now.back.width, 5);
    // The first gesture is held to row 2 and runs from column 2 to 4, blanking columns 1 to 4; the
    // pen's second row falls below the page and is cut. The second is held to (0,0), where columns
    // 0 and 1 of two rows are left of the pen.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"  ###", "  ###", "#    "}));
}

TEST_F(RubberTest, ShiftDrawsWithThePencilWhichMayGrowThePage) {
    Show({"....", "...."}, toolRubber);
    preferences.pencilParam = 1;
    preferences.rubberParam = 7;
    preferences.toolCharacter = '+';
    ASSERT_TRUE(Gesture({At(1, 0), At(1, 3)}, {true, false}));
    // The growth from two rows to four and the line one cell wide both show that the Pencil's
    // rules and size apply, not the Rubber's 7.
    EXPECT_EQ(Rows(), (std::vector<std::string>{".+..", ".+..", ".+..", ".+.."}));
}

TEST_F(RubberTest, UndoRestoresTheErasedCells) {
    const std::vector<std::string> before{"abc", "def"};
    Show(before, toolRubber);
    ASSERT_TRUE(Gesture(Path({{0, 0}, {2, 0}, {2, 1}})));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"   ", "de "}));
    // The last state holds the page as it was before the stroke, and that is what undo brings
    // back.
    EXPECT_EQ(PageRows(document.last.back), before);
    Undo();
    EXPECT_EQ(Rows(), before);
}

TEST_F(RubberTest, TypingSwitchesToThePencilDrawingWhatWasTyped) {
    Show({"...."}, toolRubber);
    RubberButtons(document, true);
    // Automatic mode is on beforehand, so that the switch to manual by the typed character can be
    // seen.
    preferences.pencilAuto = 1;
    RubberKey(document, 'x');
    EXPECT_EQ(document.now.tool, toolPencil);
    EXPECT_EQ(preferences.toolCharacter, 'x');
    EXPECT_EQ(preferences.pencilAuto, 0);
    // The Pencil's buttons replaced the Rubber's.
    ASSERT_EQ(document.bar.optionButtons.size(), 2u);
    EXPECT_EQ(document.bar.optionButtons[0]->buttonClass, buttonCharacter);
    EXPECT_EQ(document.bar.optionButtons[1]->buttonClass, buttonShapeSize);
    EXPECT_EQ(document.bar.optionButtons[1]->pointer, &preferences.pencilParam);
}

// Two rows down and one up leave the view at row 1. Arrow codes are dealt with as scrolling before
// they could count as typing, so neither the tool changes nor a message appears.
TEST_F(RubberTest, ArrowKeysScrollAndKeepTheRubber) {
    Show({"...."}, toolRubber);
    RubberKey(document, 31);
    RubberKey(document, 31);
    RubberKey(document, 30);
    EXPECT_EQ(document.view.scrollRow, 1);
    EXPECT_EQ(document.now.tool, toolRubber);
    EXPECT_TRUE(messages.shown.empty());
}

// Backspace changes the tool as typing does, but ends in automatic mode, so manual mode is set
// first to make the change visible.
TEST_F(RubberTest, BackspaceSwitchesToTheAutomaticPencil) {
    Show({"...."}, toolRubber);
    preferences.pencilAuto = 0;
    RubberKey(document, 8);
    EXPECT_EQ(document.now.tool, toolPencil);
    EXPECT_EQ(preferences.pencilAuto, 1);
}

} // namespace
