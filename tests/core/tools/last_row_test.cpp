// The drawing tools near the last row a page can have (INT16_MAX - 1). The view scrolls on below
// it, so the rows there look drawable: the tools draw along the last row, without a message.
#include "shape_fixture.h"

#include "tools/framework/tool.h"
#include "view/doc_scroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

constexpr int lastRow = INT16_MAX - 1;
// An end row standing for a pointer far below the page area.
constexpr int farBelow = INT_MAX;

class LastRowTest : public ShapeTest {
protected:
    // Shows `height` empty rows (or `fill` rows) with the view's rows running from
    // lastRow - 8 to lastRow + 3.
    void ShowNearTheLastRow(int height, int16_t tool, const char* fill = "......") {
        Show(PageLines(height, fill), tool);
        DocScrollTo(document, 0, lastRow - 8, false);
        ASSERT_EQ(document.view.scrollRow, lastRow - 8);
        messages.shown.clear();
    }
    // The point over (col, row) of the drawing as the view now lies.
    Point Over(int col, int row) const {
        if (row == farBelow) return Point{At(col, 0).x, INT32_MAX / 2};
        return At(col, row - document.view.scrollRow);
    }
    // Rows `from` to the page's last, as PageRows shows them.
    PageLines RowsFrom(int from) const {
        const PageLines all = Rows();
        return PageLines(all.begin() + std::min<size_t>(from, all.size()), all.end());
    }
};

TEST_F(LastRowTest, ShapesReachingPastTheLastRowAreDrawnAlongItAndMergedAsOneStep) {
    struct Case {
        const char* what;
        int height; // the page's rows at the press
        int pressRow;
        int endRow; // the row under the pointer at the last sample
        uint16_t pen;
        bool shift;
        // Rows lastRow - 2 to lastRow after the release, for the Line, Circle and Rectangle.
        PageLines line, circle, rectangle;
    };
    const PageLines exact[] = {{".\\....", "..\\\\..", "....\\."},
                               {"..--..", ".|..\\.", "..\\-.."},
                               {".+--+.", ".|..|.", ".+--+."}};
    const Case cases[] = {
        {"at the last row exactly", INT16_MAX, lastRow - 2, lastRow, 1, false, exact[0], exact[1],
         exact[2]},
        {"one row past it", INT16_MAX, lastRow - 2, lastRow + 1, 1, false, exact[0], exact[1],
         exact[2]},
        {"pointer far below the view", INT16_MAX, lastRow - 2, farBelow, 1, false, exact[0],
         exact[1], exact[2]},
        // As long as a file may be: the shape grows the page to the limit.
        {"past it from a page one row short", INT16_MAX - 1, lastRow - 2, lastRow + 2, 1, false,
         exact[0], exact[1], exact[2]},
        {"pressed below it",
         INT16_MAX,
         lastRow + 1,
         lastRow + 2,
         1,
         false,
         {"......", "......", ".----."},
         {"......", "......", "./---."},
         {"......", "......", ".+--+."}},
        // The Line's pen hangs two rows down: its second row would lie below the limit.
        {"thick pen at the last row",
         INT16_MAX,
         lastRow - 2,
         lastRow,
         3,
         false,
         {".\\\\\\..", ".\\\\\\\\\\", "..\\\\\\\\"},
         {"..--..", ".|/-\\.", "..\\-.."},
         {".+--+.", ".|++|.", ".+--+."}},
        {"Shift, one row past it",
         INT16_MAX,
         lastRow - 2,
         lastRow + 1,
         1,
         true,
         {".\\....", "..\\...", "...\\.."},
         exact[1],
         exact[2]},
    };
    const int16_t shapeTools[] = {toolLine, toolCircle, toolRectangle};
    for (int16_t tool : shapeTools)
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "tool " << tool << ", " << c.what);
            ShowNearTheLastRow(c.height, tool);
            preferences.drawParam = c.pen;
            const PageLines before = Rows();
            const bool drag = Press(Over(1, c.pressRow), {c.shift, false});
            ASSERT_TRUE(drag);
            Move(Over(4, c.endRow));
            const DocState& now = document.now;
            ASSERT_EQ(now.floating, 1);
            EXPECT_LE(now.floatRow + now.front.height, INT16_MAX);
            Release();
            EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
            EXPECT_EQ(now.floating, 0);
            ASSERT_EQ(now.back.height, INT16_MAX);
            const PageLines& expected = tool == toolLine     ? c.line
                                        : tool == toolCircle ? c.circle
                                                             : c.rectangle;
            EXPECT_EQ(RowsFrom(lastRow - 2), expected);
            // Nothing above the shape changed.
            EXPECT_TRUE(std::equal(before.begin(), before.begin() + (lastRow - 3), Rows().begin()));
            // One gesture, one undo step; a second undo redoes.
            const PageLines merged = Rows();
            Undo();
            EXPECT_EQ(Rows(), before);
            Undo();
            EXPECT_EQ(Rows(), merged);
        }
}

TEST_F(LastRowTest, AShapeDraggedFarBelowASmallPageGrowsItToTheLimit) {
    const int16_t shapeTools[] = {toolLine, toolCircle, toolRectangle};
    for (int16_t tool : shapeTools) {
        SCOPED_TRACE(::testing::Message() << "tool " << tool);
        Show(Blank(6, 2), tool);
        DocScrollTo(document, 0, 0, false); // the last gesture scrolled it
        messages.shown.clear();
        const bool drag = Press(At(1, 0));
        ASSERT_TRUE(drag);
        Move(Over(4, farBelow));
        const DocState& now = document.now;
        ASSERT_EQ(now.floating, 1);
        EXPECT_EQ(now.floatRow, 0);
        EXPECT_EQ(now.front.height, INT16_MAX);
        const PageLines floated = PageRows(now.front);
        Release();
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
        EXPECT_EQ(now.floating, 0);
        ASSERT_EQ(now.back.height, INT16_MAX);
        // Everything that floated was merged: the shape page lay over columns 1 to 4.
        const PageLines merged = Rows();
        for (int row = 0; row < INT16_MAX; ++row)
            ASSERT_EQ(merged[row].substr(1, 4), floated[row]) << "row " << row;
        EXPECT_NE(floated, PageLines(INT16_MAX, "...."));
        Undo();
        EXPECT_EQ(Rows(), Blank(6, 2));
        Undo();
        EXPECT_EQ(Rows(), merged);
    }
}

// Columns are held to the page, which has at most 500 of them, so even the widest pen stays
// far from the column count a page can have; what hangs right of the page is left out.
TEST_F(LastRowTest, TheCornerOfTheWidestPageWithTheWidestPen) {
    const int16_t shapeTools[] = {toolLine, toolCircle, toolRectangle};
    for (int16_t tool : shapeTools) {
        SCOPED_TRACE(::testing::Message() << "tool " << tool);
        ShowNearTheLastRow(INT16_MAX, tool, std::string(500, '.').c_str());
        DocScrollTo(document, 500 - areaColumns, lastRow - 8, false);
        ASSERT_EQ(document.view.scrollCol, 500 - areaColumns);
        preferences.drawParam = 12;
        const Point press{At(495 - document.view.scrollCol, 0).x, Over(0, lastRow - 3).y};
        const bool drag = Press(press, {true, false});
        ASSERT_TRUE(drag);
        Move(Point{INT32_MAX / 2, INT32_MAX / 2});
        EXPECT_LE(document.now.floatRow + document.now.front.height, INT16_MAX);
        Release();
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
        const Page& back = document.now.back;
        ASSERT_EQ(back.width, 500);
        ASSERT_EQ(back.height, INT16_MAX);
        // The shape spans columns 495 to 499 and the last four rows.
        bool lastRowInked = false, lastColumnInked = false;
        for (int col = 495; col < 500; ++col) lastRowInked |= back.At(col, lastRow) != 0;
        for (int row = lastRow - 3; row <= lastRow; ++row)
            lastColumnInked |= back.At(499, row) != 0;
        EXPECT_TRUE(lastRowInked);
        EXPECT_TRUE(lastColumnInked);
        EXPECT_EQ(back.At(494, lastRow - 3), 0);
    }
}

// The Rubber and the Bucket stay inside the page: near the limit they work as anywhere else.
TEST_F(LastRowTest, RubberAndBucketAtAndBelowTheLastRow) {
    ShowNearTheLastRow(INT16_MAX, toolRubber, "######");
    ASSERT_TRUE(Gesture({Over(1, lastRow - 1), Over(1, lastRow + 2), Over(4, farBelow)}));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(document.now.back.height, INT16_MAX);
    EXPECT_EQ(RowsFrom(lastRow - 2), (PageLines{"######", "# ####", "#    #"}));

    ShowNearTheLastRow(INT16_MAX, toolBucket, "o.....");
    EXPECT_FALSE(Press(Over(1, lastRow + 1))); // below the page: nothing, no snapshot
    EXPECT_FALSE(document.windowDirty);
    EXPECT_FALSE(Press(Over(0, lastRow)));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(document.now.back.height, INT16_MAX);
    EXPECT_EQ(RowsFrom(lastRow - 1), (PageLines{"#.....", "#....."}));
    EXPECT_EQ(Rows()[0], "#.....");
}

} // namespace
