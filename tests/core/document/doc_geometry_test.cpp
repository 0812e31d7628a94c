/*
 * Checks the arithmetic between page cells and window pixels, and the repaint requests built on
 * it. The tests share a page larger than the visible area and scrolled both ways, so an offset
 * left out shows in the numbers. Cells go to pixels and back, positions off the page are pinned
 * according to a mode, and areas to repaint are clipped before they reach the recording view.
 */
#include "doc_fixture.h"

#include <gtest/gtest.h>

namespace {

class DocGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 30 x 12 page scrolled to column 3, row 2.
        Page back;
        back.width = 30;
        back.height = 12;
        back.data.assign(30 * 12, 0);
        SetUpDocument(document, view, back);
        document.view.scrollCol = 3;
        document.view.scrollRow = 2;
    }
    // The document keeps a pointer to the view. Members are destroyed in reverse order, so
    // declaring the view first makes it outlive the document.
    RecordingView view;
    Document document;
};

TEST_F(DocGeometryTest, CellToPosAndBack) {
    int32_t x = 0, y = 0;
    // Column 5 is 2 columns right of scroll column 3, so x is 10 + 2 * 8 = 26; row 4 gives y = 40
    // + 2 * 16 = 72.
    DocCellToPos(document, 5, 4, x, y);
    EXPECT_EQ(x, 10 + 2 * 8);
    EXPECT_EQ(y, 40 + 2 * 16);
    DocCellToPos(document, 0, 0, x, y); // scrolled out: left of and above the page area
    EXPECT_EQ(x, 10 - 3 * 8);
    EXPECT_EQ(y, 40 - 2 * 16);

    int16_t col = 0, row = 0;
    // Adding 7 and 15 picks the last pixel of the cell, which must still divide down to the same
    // column and row.
    EXPECT_TRUE(DocPosToCell(document, 10 + 2 * 8 + 7, 40 + 2 * 16 + 15, col, row, 0));
    EXPECT_EQ(col, 5);
    EXPECT_EQ(row, 4);
}

TEST_F(DocGeometryTest, PosToCellTruncatesTowardZero) {
    // Up to one cell left of or above the page area still lands on the first visible cell.
    int16_t col = 0, row = 0;
    EXPECT_TRUE(DocPosToCell(document, 10 - 7, 40 - 15, col, row, 3));
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 2);
    // A full cell to the left gives -8 / 8 = -1 and so column 2, while -7 / 8 above gives 0. Mode
    // 3 doesn't pin, so the bare quotient shows.
    EXPECT_TRUE(DocPosToCell(document, 10 - 8, 40 - 16, col, row, 3));
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 1);
}

// col and row are the cell expected after pinning, and good is the expected return value: false
// where the position had to be moved.
struct PinCase {
    const char* what;
    int32_t x, y;
    int pinMode;
    bool floating;
    int16_t col, row;
    bool good;
};

TEST_F(DocGeometryTest, PosToCellPinsByMode) {
    // These give a pixel just inside a cell, the inverse of the conversion under test for cells
    // from the scroll position on.
    auto px = [](int col) { return 10 + (col - 3) * 8 + 1; };
    auto py = [](int row) { return 40 + (row - 2) * 16 + 1; };
    const PinCase cases[] = {
        {"inside, mode 0", px(7), py(5), 0, false, 7, 5, true},
        {"right of the page, mode 0", px(40), py(5), 0, false, 29, 5, false},
        {"below the page, mode 0", px(7), py(20), 0, false, 7, 11, false},
        {"below the page, mode 1 lets the page grow", px(7), py(20), 1, false, 7, 20, true},
        {"right of the page, mode 1 still pins columns", px(35), py(20), 1, false, 29, 20, false},
        {"front hanging 5 rows below, mode 2", px(7), py(16), 2, true, 7, 16, true},
        {"past the front page, mode 2", px(7), py(17), 2, true, 7, 16, false},
        {"below the page, mode 2 without a front page", px(7), py(13), 2, false, 7, 11, false},
        {"unclamped, mode 3", px(40), py(30), 3, false, 40, 30, true},
        {"above the page: no bottom test", px(-5), 40 - 3 * 16 - 1, 1, false, 0, 0, false},
    };
    for (const PinCase& c : cases) {
        // The front page: 4 rows at row 13, so it reaches row 16, 5 rows below row 11.
        document.now.floating = c.floating;
        // The front page is set even when floating is false, so the mode 2 case without a front
        // page shows that the flag decides, not the page's contents.
        document.now.front = PageFromRows({"..", "..", "..", ".."});
        document.now.floatRow = 13;
        int16_t col = 0, row = 0;
        EXPECT_EQ(DocPosToCell(document, c.x, c.y, col, row, c.pinMode), c.good) << c.what;
        EXPECT_EQ(col, c.col) << c.what;
        EXPECT_EQ(row, c.row) << c.what;
    }
}

TEST_F(DocGeometryTest, PinCellReturnsAtOnceForARowAbove) {
    int16_t col = 50, row = -4;
    // Both values are corrected in place: column 50 becomes 29, the last of 30, although the row
    // is also out of range.
    EXPECT_FALSE(DocPinCell(document, col, row, 0));
    EXPECT_EQ(col, 29);
    EXPECT_EQ(row, 0);
    col = -1, row = 3;
    EXPECT_FALSE(DocPinCell(document, col, row, 0));
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 3);
}

TEST(MakeRectangle, OrdersCornersAndIncludesTheFarCellByMode) {
    struct Case {
        int mode;
        Rect expected;
    } cases[] = {
        {wholeNone, {2, 3, 5, 7}},
        {wholeCol, {2, 3, 6, 7}},
        {wholeRow, {2, 3, 5, 8}},
        {wholeBoth, {2, 3, 6, 8}},
    };
    for (const Case& c : cases) {
        Rect rect;
        MakeRectangle(rect, 5, 7, 2, 3, c.mode);
        EXPECT_EQ(rect, c.expected) << "mode " << c.mode;
        // The corners now mix the two points, 2 with 7 and 5 with 3, so each axis must be put in
        // order by itself.
        MakeRectangle(rect, 2, 7, 5, 3, c.mode);
        EXPECT_EQ(rect, c.expected) << "mode " << c.mode << ", mixed corners";
    }
}

TEST_F(DocGeometryTest, InvalAreaClipsToThePageArea) {
    DocInvalArea(document, 4, 3, 2, 1);
    DocInvalArea(document, 0, 0, 5, 3);   // reaches in from the top left
    DocInvalArea(document, 20, 2, 10, 1); // reaches out at the right
    DocInvalArea(document, 0, 0, 2, 1);   // wholly scrolled out
    DocInvalArea(document, 40, 5, 3, 3);  // wholly to the right
    DocInvalArea(document, 5, 5, 0, 4);   // no width
    const Rect& text = document.view.textRect;
    // The last three calls leave nothing to repaint and must not reach the window. The third area
    // starts at visible column 20 - 3 = 17 and would end at 27, so its right edge is cut to the
    // page area's 20 columns.
    ASSERT_EQ(view.invalidated.size(), 3u);
    EXPECT_EQ(view.invalidated[0], (Rect{10 + 8, 40 + 16, 10 + 24, 40 + 32}));
    EXPECT_EQ(view.invalidated[1], (Rect{10, 40, 10 + 16, 40 + 16}));
    EXPECT_EQ(view.invalidated[2], (Rect{10 + 17 * 8, 40, text.right, 40 + 16}));
}

TEST_F(DocGeometryTest, InvalFrontRectCoversTheFloatingPage) {
    document.now.floating = 1;
    document.now.front = PageFromRows({"abc", "def"});
    document.now.floatCol = 4;
    document.now.floatRow = 3;
    DocInvalFrontRect(document);
    ASSERT_EQ(view.invalidated.size(), 1u);
    // The size comes from the front page: 3 columns from column 4 end at column 7, which is 4
    // columns past the scroll position.
    EXPECT_EQ(view.invalidated[0], (Rect{10 + 8, 40 + 16, 10 + 4 * 8, 40 + 3 * 16}));
}

TEST_F(DocGeometryTest, PageUpdateRepaintsThroughTheWindow) {
    DocPageUpdate(document);
    EXPECT_EQ(view.updates, 1);
    document.view.window = nullptr; // a document not shown yet
    DocPageUpdate(document);
    DocInvalArea(document, 4, 3, 2, 1);
    // The view still exists, so its unchanged counters prove that neither call reached it.
    EXPECT_EQ(view.updates, 1);
    EXPECT_TRUE(view.invalidated.empty());
}

} // namespace
