#include "shape_fixture.h"

#include "tools/tool.h"
#include "tools/tool_circle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CircleTest = ShapeTest;

PageLines Ellipse(int width, int height, char character, int size) {
    Page page;
    EXPECT_EQ(CircleMakePage(page, width, height, static_cast<uint8_t>(character), size), 0u);
    return PageRows(page);
}

TEST_F(CircleTest, AutomaticCharactersGoByThePlaceAroundTheCentre) {
    // "-" along the top and bottom, "|" at the ends, "/" at the upper left and lower right,
    // backslashes at the upper right and lower left. Chosen by the cells' top-left corners,
    // hence the one-cell lean to the right.
    EXPECT_EQ(Ellipse(20, 10, 0, 1), (PageLines{
                                         "......--------......",
                                         "...///........-\\\\...",
                                         ".//..............\\\\.",
                                         "||................||",
                                         "|..................|",
                                         "|..................|",
                                         "||................||",
                                         ".||............../|.",
                                         "...\\\\\\........///...",
                                         "......--------......",
                                     }));
}

TEST_F(CircleTest, CharacterChoiceCoversEveryCellOfAFilledEllipse) {
    // A pen as thick as half the box fills the ellipse, which shows the regions whole.
    EXPECT_EQ(Ellipse(10, 10, 0, 12), (PageLines{
                                          "...----...",
                                          ".//-----\\.",
                                          ".///---\\\\.",
                                          "||//---\\\\|",
                                          "||||/-\\|||",
                                          "||||||||||",
                                          "||||\\-/|||",
                                          ".|\\\\---//.",
                                          ".\\\\\\---//.",
                                          "...----...",
                                      }));
}

TEST_F(CircleTest, CharacterRule) {
    struct Case {
        int col, row, width, height;
        char expected;
    };
    const Case
        cases[] =
            {
                {5, 5, 10, 10, '|'}, // the centre itself
                {0, 5, 10, 10, '|'},  {5, 0, 10, 10, '-'},  {9, 9, 10, 10, '/'},
                {0, 0, 10, 10, '/'},  {9, 0, 10, 10, '\\'}, {0, 9, 10, 10, '\\'},
                {14, 6, 20, 10, '|'}, // horizontal displacement exactly twice the vertical
                {12, 7, 20, 10, '-'}, // vertical exactly twice the horizontal
                {13, 7, 20, 10, '/'}, {7, 7, 20, 10, '\\'}, {0, 0, 1, 1, '/'},
                {1, 0, 2, 1, '-'},
            };
    for (const Case& c : cases)
        EXPECT_EQ(CircleCharacter(c.col, c.row, c.width, c.height),
                  static_cast<uint8_t>(c.expected))
            << c.col << "," << c.row << " of " << c.width << "x" << c.height;
}

TEST_F(CircleTest, ThickPenIsSizeColumnsAtTheEndsAndVertSizeRowsAtTopAndBottom) {
    // Size 3 with 8 x 16 cells: 3 columns, 2 rows.
    const PageLines rows = Ellipse(20, 10, 0, 3);
    EXPECT_EQ(rows[4], "|||..............|||");
    EXPECT_EQ(rows[5], "|||..............|||");
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(rows[row][9] != '.', row < 2 || row >= 8) << "row " << row;
    EXPECT_EQ(rows, (PageLines{
                        "......--------......",
                        "...///---------\\\\...",
                        "./////........\\\\\\\\\\.",
                        "|||/............\\\\||",
                        "|||..............|||",
                        "|||..............|||",
                        "||||............||||",
                        ".||\\\\\\........////|.",
                        "...\\\\\\\\-------///...",
                        "......--------......",
                    }));
}

TEST_F(CircleTest, DrawCharacterInManualMode) {
    EXPECT_EQ(Ellipse(6, 4, '#', 1), (PageLines{".####.", "#....#", "#....#", ".####."}));
}

TEST_F(CircleTest, TinyEllipsesStillDrawTheirCells) {
    EXPECT_EQ(Ellipse(1, 1, 0, 1), (PageLines{"/"}));
    EXPECT_EQ(Ellipse(2, 1, 0, 1), (PageLines{"/-"}));
    EXPECT_EQ(Ellipse(1, 5, 0, 1), (PageLines{"/", "/", "|", "|", "\\"}));
    EXPECT_EQ(Ellipse(3, 3, 0, 1), (PageLines{"/--", "|.\\", "|\\/"}));
}

TEST_F(CircleTest, InsideLeavesTheDrawingUnderItUnchanged) {
    Show({"abcdefgh", "ijklmnop", "qrstuvwx", "yzABCDEF"}, toolCircle);
    ASSERT_TRUE(Drag2({1, 0}, {6, 3}));
    EXPECT_EQ(Rows(), (PageLines{"ab/---gh", "i|klmn\\p", "q|stuv|x", "yz\\\\-/EF"}));
}

TEST_F(CircleTest, AnyDragDirectionSpansTheSameCells) {
    Show(Blank(8, 5), toolCircle);
    ASSERT_TRUE(Drag2({1, 0}, {6, 3}));
    const PageLines expected = Rows();
    Show(Blank(8, 5), toolCircle);
    ASSERT_TRUE(Drag2({6, 3}, {1, 0}));
    EXPECT_EQ(Rows(), expected);
    Show(Blank(8, 5), toolCircle);
    ASSERT_TRUE(Drag2({1, 3}, {6, 0}));
    EXPECT_EQ(Rows(), expected);
}

TEST_F(CircleTest, EndCellBesideThePageIsHeldToTheLastColumn) {
    Show(Blank(5, 3), toolCircle);
    ASSERT_TRUE(Drag2({2, 0}, {11, 2}));
    EXPECT_EQ(Rows(), (PageLines{"../--", "..|.\\", "..|\\/"}));
}

TEST_F(CircleTest, ClickWithoutMovingDrawsItsOneCell) {
    preferences.circleAuto = 0;
    Show(Blank(3, 2), toolCircle);
    ASSERT_TRUE(Gesture({At(1, 1)}));
    EXPECT_EQ(Rows(), (PageLines{"...", ".#."}));
}

} // namespace
