// The shared selection mechanics: the area codes, and resizing by every edge and corner as a
// Picture Selection is resized (the Select tool's own press, the current tool's recalcProc).
#include "select_fixture.h"

#include "tools/select/selection.h"
#include "tools/select/tool_select.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Counts the rebuilds asked for, including those that recalcFails then refuses.
int recalcs = 0;
// Makes PictureRecalc return without touching the front page, which is how a failed rebuild looks
// to the resize.
bool recalcFails = false;

// A picture stand-in: rebuilt at every size as a page of 'p'.
void PictureRecalc(Document& document, int16_t width, int16_t height) {
    ++recalcs;
    if (recalcFails) return;
    Page page;
    ASSERT_EQ(PageNew(page, width, height), 0u);
    std::memset(page.Cells(), 'p', page.data.size());
    // The new page takes the place of the old one after it has been filled, so a failure above
    // leaves the old picture whole.
    document.now.front = std::move(page);
}

// A copy of the real table in which just the Select tool's rebuild is replaced, so the other
// entries work as usual.
Tool pictureTable[numTools];

class SelectionTest : public SelectTest {
protected:
    // The copy is filled and changed before it is installed. The counter and the flag are globals
    // that outlive a test, so they are set back here.
    void SetUp() override {
        SelectTest::SetUp();
        std::copy(std::begin(tools), std::end(tools), std::begin(pictureTable));
        pictureTable[toolSelect].recalcProc = PictureRecalc;
        SetToolTable(pictureTable);
        recalcs = 0;
        recalcFails = false;
    }

    // A 10 x 4 picture floating at (5, 2).
    void FloatPicture() {
        Show(PageLines(24, std::string(74, '.')));
        DocState& now = document->now;
        now.floating = 1;
        now.format = formatBitmap;
        // PictureRecalc does not read these bytes, so their content has no effect on the rebuilt
        // page.
        now.handle.assign(40, 0);
        now.floatCol = 5;
        now.floatRow = 2;
        PictureRecalc(*document, 10, 4);
        // The rebuild just above made the starting picture and must not count among those a test
        // causes.
        recalcs = 0;
    }

    // The window pixel of a cell's top-left corner.
    Point Corner(int col, int row) const {
        int32_t x, y;
        DocCellToPos(*document, col, row, x, y);
        return Point{x, y};
    }

    Rect FrontRect() const {
        const DocState& now = document->now;
        return Rect{now.floatCol, now.floatRow, now.floatCol + now.front.width,
                    now.floatRow + now.front.height};
    }
};

TEST_F(SelectionTest, AreaCodesOfEdgesCornersAndTheRest) {
    FloatPicture();
    const Point topLeft = Corner(5, 2), bottomRight = Corner(15, 6);
    const int midY = Corner(5, 4).y, midX = Corner(10, 2).x;
    struct Case {
        Point point;
        int16_t possibilities;
        int16_t area;
    };
    // The possibilities say which edges can be held: 1 allows left and right, 2 top and bottom, 3
    // all four, 0 none. An edge reaches half a cell to both sides, 4 pixels across and 8 down. So
    // 4 pixels left of the border is still areaLeft and 5 is outside. At a corner the codes of the
    // two edges are added.
    const Case cases[] = {
        {{topLeft.x - 4, midY}, 3, areaLeft},
        {{topLeft.x + 4, midY}, 3, areaLeft},
        {{topLeft.x + 5, midY}, 3, areaInside},
        {{topLeft.x - 5, midY}, 3, areaOutside},
        {{topLeft.x - 1, midY}, 0, areaOutside},
        {{bottomRight.x + 3, midY}, 3, areaRight},
        {{bottomRight.x - 4, midY}, 1, areaRight},
        {{midX, topLeft.y - 8}, 3, areaTop},
        {{midX, topLeft.y - 8}, 1, areaOutside},
        {{midX, bottomRight.y + 7}, 2, areaBottom},
        {{topLeft.x, topLeft.y}, 3, areaLeft + areaTop},
        {{bottomRight.x, topLeft.y}, 3, areaRight + areaTop},
        {{topLeft.x, bottomRight.y}, 3, areaLeft + areaBottom},
        {{bottomRight.x - 1, bottomRight.y - 1}, 3, areaRight + areaBottom},
        {{topLeft.x, topLeft.y}, 0, areaInside},
        {Cell(30, 10), 3, areaOutside},
        {Cell(30, 30), 3, areaBelowPage},
        {Cell(80, 3), 3, areaOffPage},
        {{midX, document->view.textRect.top - 17}, 3, areaOffPage},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectionArea(*document, c.point, c.possibilities), c.area)
            << c.point.x << "," << c.point.y << " with " << c.possibilities;
    // With nothing floating, a point where the picture was counts as outside, although its old
    // place and size are still stored.
    document->now.floating = 0;
    EXPECT_EQ(SelectionArea(*document, Cell(6, 3), 3), areaOutside);
}

TEST_F(SelectionTest, EveryEdgeAndCornerResizesWithTheOppositeSideStaying) {
    struct Case {
        const char* name;
        Point press;
        int dx, dy; // in cells
        Rect after;
    };
    FloatPicture();
    const Point tl = Corner(5, 2), br = Corner(15, 6);
    const int midX = Corner(10, 2).x, midY = Corner(5, 4).y;
    // An edge follows the pointer along its own direction, so the row moved in "left out" has no
    // effect. An edge dragged past the opposite one stops a cell before it: the left edge stops at
    // 14 with the right at 15, and the top at 5 with the bottom at 6.
    const Case cases[] = {
        {"left in", {tl.x, midY}, 3, 0, {8, 2, 15, 6}},
        {"left out", {tl.x, midY}, -2, 1, {3, 2, 15, 6}},
        {"right", {br.x - 1, midY}, 4, -1, {5, 2, 19, 6}},
        {"top", {midX, tl.y}, 2, 1, {5, 3, 15, 6}},
        {"bottom", {midX, br.y - 1}, 0, 3, {5, 2, 15, 9}},
        {"top-left", {tl.x, tl.y}, -2, -1, {3, 1, 15, 6}},
        {"top-right", {br.x - 1, tl.y}, 1, 1, {5, 3, 16, 6}},
        {"bottom-left", {tl.x, br.y - 1}, 1, 1, {6, 2, 15, 7}},
        {"bottom-right", {br.x - 1, br.y - 1}, -1, -1, {5, 2, 14, 5}},
        {"left past the right", {tl.x, midY}, 20, 0, {14, 2, 15, 6}},
        {"top past the bottom", {midX, tl.y}, 0, 9, {5, 5, 15, 6}},
    };
    for (const Case& c : cases) {
        FloatPicture();
        // Stops halfway first, so that the result must come from the whole distance since the
        // press and not from adding up steps.
        Gesture({c.press, Point{c.press.x + c.dx * 8 / 2, c.press.y + c.dy * 16 / 2},
                 Point{c.press.x + c.dx * 8, c.press.y + c.dy * 16}});
        EXPECT_EQ(FrontRect(), c.after) << c.name;
        EXPECT_EQ(document->now.front.At(0, 0), 'p') << c.name;
        EXPECT_TRUE(document->windowDirty) << c.name;
        // One undo step for the whole drag.
        DocumentUndo(*document);
        EXPECT_EQ(FrontRect(), (Rect{5, 2, 15, 6})) << c.name;
    }
}

TEST_F(SelectionTest, AResizeRebuildsOnlyWhenTheSizeChanges) {
    FloatPicture();
    const Point press{Corner(15, 6).x - 1, Corner(5, 4).y};
    // The moves of 3 and 5 pixels are less than a cell, 8 makes one column, and 9 is still the
    // same column. The 40 pixels down do not matter to the right edge. That leaves one rebuild.
    Gesture({press, Point{press.x + 3, press.y}, Point{press.x + 5, press.y + 40},
             Point{press.x + 8, press.y}, Point{press.x + 9, press.y}});
    EXPECT_EQ(recalcs, 1);
    EXPECT_EQ(FrontRect(), (Rect{5, 2, 16, 6}));
}

TEST_F(SelectionTest, AFailedRebuildOfTheLeftEdgeKeepsSizeAndPositionTogether) {
    FloatPicture();
    // Set after FloatPicture, which needs a working rebuild to make its picture.
    recalcFails = true;
    const Point press{Corner(5, 2).x, Corner(5, 4).y};
    Gesture({press, Point{press.x + 24, press.y}});
    EXPECT_GT(recalcs, 0);
    // A drag of three columns would put the left edge at 8. If the position moved without the new
    // size, the right edge would slide from 15 to 18.
    EXPECT_EQ(FrontRect(), (Rect{5, 2, 15, 6}));
}

TEST_F(SelectionTest, APlainSelectionHasNoHandles) {
    Show({"abcdef", "ghijkl"});
    Lift(1, 0, 3, 1);
    // Its left border is inside: the press moves it.
    Gesture({Corner(1, 0), Point{Corner(1, 0).x + 16, Corner(1, 0).y}});
    // Sixteen pixels are two columns, so the selection goes from column 1 to 3 and keeps its
    // width. A resize would have changed the width instead.
    EXPECT_EQ(FrontRect(), (Rect{3, 0, 6, 2}));
    EXPECT_EQ(recalcs, 0);
}

TEST_F(SelectionTest, ThePictureHandlesShowTheirPointers) {
    FloatPicture();
    const Point tl = Corner(5, 2), br = Corner(15, 6);
    const int midY = Corner(5, 4).y, midX = Corner(10, 2).x;
    // Opposite corners share a diagonal, so the top-left shows the NWSE pointer and the top-right
    // the NESW one. All the handles have the same help number, while the inside has that of a
    // move.
    EXPECT_EQ(SelectPlacing(*document, {tl.x, midY}), Placing(cursorSizeWE, 3, 216));
    EXPECT_EQ(SelectPlacing(*document, {midX, br.y}), Placing(cursorSizeNS, 3, 216));
    EXPECT_EQ(SelectPlacing(*document, tl), Placing(cursorSizeNWSE, 3, 216));
    EXPECT_EQ(SelectPlacing(*document, {br.x, tl.y}), Placing(cursorSizeNESW, 3, 216));
    EXPECT_EQ(SelectPlacing(*document, {midX, midY}), Placing(cursorSizeAll, 3, 201));
}

TEST_F(SelectionTest, TheBaselineBandIsOneRowOnThePointersRowAndMayPassTheBottom) {
    Show(PageLines(4, std::string(20, 'z')));
    Rect made{};
    DragSample press = Sample(Cell(3, 1));
    DragPtr band = SelectionMakeNew(*document, press, selectBaseline | selectBelowPage,
                                    [&made](Document&, const Rect& rect) { made = rect; });
    // The first step gets the press itself, as the canvas would send it, before the pointer has
    // moved.
    band->Step(*document, press);
    band->Step(*document, Sample(Cell(7, 5)));
    // The press was on row 1, but the band is one row high on the pointer's row 5. It runs from
    // column 3 to 7 and lies below the four-row page.
    EXPECT_EQ(FrontRect(), (Rect{3, 5, 8, 6}));
    band->Finish(*document, Sample(Cell(9, 6), false));
    // The rectangle goes to the callback at the end of the drag. Nothing is lifted here and the
    // page does not grow, so what becomes of the rows below is left to the caller.
    EXPECT_EQ(made, (Rect{3, 6, 10, 7}));
    EXPECT_EQ(document->now.floating, 0);
    EXPECT_EQ(document->now.back.height, 4);
}

TEST_F(SelectionTest, WithTheUndoBitAPressOutsideIsOneUndoStep) {
    Show({"abcdef", "ghijkl"});
    Lift(0, 0, 1, 0);
    // No result yet: -1 shows below that the callback has not been called while the press is
    // waiting.
    int16_t told = -1;
    const DragSample press = Sample(Cell(4, 1));
    DragPtr waiting = SelectionMouse(*document, press, selectUndoOutside,
                                     [&told](Document&, int16_t result) -> DragPtr {
                                         told = result;
                                         // No drag follows the press here.
                                         return nullptr;
                                     });
    // The snapshot holds the floating page, so the press waits to see the pointer move.
    ASSERT_TRUE(waiting);
    EXPECT_EQ(told, -1);
    EXPECT_EQ(document->now.floating, 0);
    // The put-down does not wait. What waits is the decision on what the press starts.
    EXPECT_EQ(Rows()[0], "abcdef");
    waiting->Step(*document, press);
    waiting->Finish(*document, Sample(press.point, false));
    // Released without movement, the press ends as a mere put-down, and the callback is told so.
    EXPECT_EQ(told, selectionDropped);
    DocumentUndo(*document);
    EXPECT_EQ(document->now.floating, 1);
    // One undo goes back to before the put-down, so the letters float again and their cells are
    // blank.
    EXPECT_EQ(Rows()[0], "  cdef");
}

} // namespace
