/*
 * Checks the ellipses of the Circle tool in two ways: CircleMakePage called directly for the shape
 * and its characters, and drags over a shown drawing for the placing and merging. In automatic
 * mode a cell's character follows from its place in the box, which makes exact pictures possible
 * but not mirror images. Tests of symmetry therefore draw with a single character. The drag tests
 * call Show before the press, because it sets up the page and the current tool, and read the
 * drawing after the release, once the floating shape is merged.
 */
#include "shape_fixture.h"

#include "tools/framework/tool.h"
#include "tools/shapes/tool_circle.h"
#include "view/doc_scroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using CircleTest = ShapeTest;

// Draws an ellipse that fills a page of its own and returns its rows. Character 0 asks for the
// automatic characters; any other is used for the whole outline. The check is an EXPECT because
// gtest's ASSERT macros can't be used in a function that returns a value.
PageLines Ellipse(int width, int height, char character, int size) {
    Page page;
    EXPECT_EQ(CircleMakePage(page, width, height, static_cast<uint8_t>(character), size), 0u);
    return PageRows(page);
}

// The lean shows in row 1 of the picture. Columns 5 and 14 are mirror images, but their left edges
// lie 5 and 4 columns from the centre at 10, so column 5 gets "/" and column 14 gets "-".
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

// Row 4 begins 1/10 of the height above the centre. Columns 4, 5 and 6 lie -1/10, 0 and 1/10 of
// the width from it and give "/", "-" and a backslash; from 2/10 on either side the character is
// "|".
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

// Displacements count as fractions of the box. For (14, 6) in 20 x 10 they are 4/20 = 0.2 across
// and 1/10 = 0.1 down, so across is twice down and gives '|'. For (12, 7) they are 0.1 and 0.2,
// which gives '-'. In between, equal signs give '/' and opposite signs a backslash. The centre
// itself meets both limits, and '|' wins.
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

// Three columns of 8 pixels are 24 pixels, or one and a half rows of 16, and the pen takes two
// whole rows.
TEST_F(CircleTest, ThickPenIsSizeColumnsAtTheEndsAndVertSizeRowsAtTopAndBottom) {
    // Size 3 with 8 x 16 cells: 3 columns, 2 rows.
    const PageLines rows = Ellipse(20, 10, 0, 3);
    // Rows 4 and 5 are the middle of the box, where the outline runs straight down and shows the
    // pen's plain width.
    EXPECT_EQ(rows[4], "|||..............|||");
    EXPECT_EQ(rows[5], "|||..............|||");
    // Column 9 lies next to the centre, so it is inked just where the pen crosses the top two and
    // the bottom two rows.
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
    // With a single column each cell begins half a width left of the centre. Rows 2 and 3 lie 0.1
    // of the height from it and give "|"; row 4 lies 0.3 below it, too far for "|", and gives a
    // backslash.
    EXPECT_EQ(Ellipse(1, 5, 0, 1), (PageLines{"/", "/", "|", "|", "\\"}));
    EXPECT_EQ(Ellipse(3, 3, 0, 1), (PageLines{"/--", "|.\\", "|\\/"}));
}

TEST_F(CircleTest, InsideLeavesTheDrawingUnderItUnchanged) {
    Show({"abcdefgh", "ijklmnop", "qrstuvwx", "yzABCDEF"}, toolCircle);
    ASSERT_TRUE(Drag2({1, 0}, {6, 3}));
    // The box covers columns 1 to 6. Its corners b, g, y's neighbour z and E lie outside the
    // ellipse and stay, as do the letters within the outline.
    EXPECT_EQ(Rows(), (PageLines{"ab/---gh", "i|klmn\\p", "q|stuv|x", "yz\\\\-/EF"}));
}

TEST_F(CircleTest, AnyDragDirectionSpansTheSameCells) {
    Show(Blank(8, 5), toolCircle);
    ASSERT_TRUE(Drag2({1, 0}, {6, 3}));
    const PageLines expected = Rows();
    // A new blank page for each drag, so that no outline is left from the one before.
    Show(Blank(8, 5), toolCircle);
    ASSERT_TRUE(Drag2({6, 3}, {1, 0}));
    EXPECT_EQ(Rows(), expected);
    Show(Blank(8, 5), toolCircle);
    ASSERT_TRUE(Drag2({1, 3}, {6, 0}));
    EXPECT_EQ(Rows(), expected);
}

TEST_F(CircleTest, EndCellBesideThePageIsHeldToTheLastColumn) {
    Show(Blank(5, 3), toolCircle);
    // Column 11 is held to 4, the last one, which leaves a 3 x 3 box from column 2 on.
    ASSERT_TRUE(Drag2({2, 0}, {11, 2}));
    EXPECT_EQ(Rows(), (PageLines{"../--", "..|.\\", "..|\\/"}));
}

TEST_F(CircleTest, NarrowAndFlatDragsKeepTheirEndRowsAndColumns) {
    struct Case {
        int pageWidth, pageHeight;
        std::pair<int, int> from, to;
    };
    const Case cases[] = {
        {8, 120, {2, 4}, {5, 103}}, // 4 x 100
        {8, 120, {5, 103}, {2, 4}}, // dragged upward
        {4, 40, {1, 2}, {2, 37}},   // 2 x 36
        {110, 8, {3, 2}, {102, 5}}, // 100 x 4
    };
    preferences.circleAuto = 0; // every cell of the outline a "#"
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.first << "," << c.from.second << " to "
                                        << c.to.first << "," << c.to.second);
        Show(Blank(c.pageWidth, c.pageHeight), toolCircle);
        DocScrollTo(document, 0, 0, false); // the last drag scrolled it
        ASSERT_TRUE(Press(At(c.from.first, c.from.second)));
        Move(At(c.to.first, c.to.second));
        // The box is read while the shape still floats, because the release merges it, and its
        // real size can differ a little from the cells asked for.
        const int left = document.now.floatCol, top = document.now.floatRow;
        const int width = document.now.front.width, height = document.now.front.height;
        // The pointer below or beside the view scrolls it on a little, the end cell with it.
        ASSERT_NEAR(width, std::abs(c.to.first - c.from.first) + 1, 1);
        ASSERT_NEAR(height, std::abs(c.to.second - c.from.second) + 1, 1);
        Release();
        const PageLines rows = Rows();
        PageLines shape;
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const bool inside = row >= top && row < top + height;
            // Ink has to appear in each row of the box and in no row outside it, so a flattened
            // end or a stray cell fails.
            EXPECT_EQ(rows[row].find('#') != std::string::npos, inside) << "row " << row;
            if (inside) shape.push_back(rows[row].substr(left, width));
        }
        for (int row = 0; row < height; ++row) {
            // Rows must mirror top to bottom, and each row left to right.
            EXPECT_EQ(shape[row], shape[height - 1 - row]) << "row " << row;
            EXPECT_EQ(shape[row], std::string(shape[row].rbegin(), shape[row].rend()))
                << "row " << row;
        }
        // The row check alone would miss an outline that falls short of the box's left or right
        // edge.
        for (int col = 0; col < width; ++col) {
            bool inked = false;
            for (const std::string& line : shape) inked |= line[col] == '#';
            EXPECT_TRUE(inked) << "column " << col;
        }
    }
}

TEST_F(CircleTest, ClickWithoutMovingDrawsItsOneCell) {
    preferences.circleAuto = 0;
    Show(Blank(3, 2), toolCircle);
    // Press and release with no sample between them. The press already starts the drag, so a 1 x 1
    // box is drawn and merged.
    ASSERT_TRUE(Gesture({At(1, 1)}));
    EXPECT_EQ(Rows(), (PageLines{"...", ".#."}));
}

} // namespace
