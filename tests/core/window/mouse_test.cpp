/*
 * Checks what a mouse press, drag or movement does in each area of the document window. Drags go
 * through the session: on a ruler they change that ruler's interval, on the page or the corner
 * square they go to the current tool. The pointer tests ask DocumentPlacing for a packed pointer
 * and two help indexes, or have it shown and read the results from the view and the bar. Points
 * are client pixels: the bar ends at y 56, the column ruler at y 80 and the row ruler at x 25.
 */
#include "framework_fixture.h"

#include "window/doc_mouse.h"
#include "window/doc_pointer.h"

#include <gtest/gtest.h>

using Events = std::vector<std::string>;

class Mouse : public FrameworkTest {
protected:
    // A drag from `press` through `moves`; the release is at the last point.
    void Drag(Point press, const std::vector<Point>& moves) {
        ASSERT_TRUE(session.Press(*document, At(press.x, press.y)));
        // With no moves the release falls on the press point.
        Point last = press;
        for (Point p : moves) {
            session.Step(At(p.x, p.y));
            last = p;
        }
        session.Release(At(last.x, last.y, false));
        EXPECT_FALSE(session.Active());
    }
};

TEST_F(Mouse, ColumnRulerDragChangesTheIntervalByOnePerCell) {
    SetPage(40, 24);
    struct Case {
        int dx;
        int units;
    };
    // Truncation towards zero: 7 pixels either way is no cell yet.
    const Case cases[] = {{8, 11},  {40, 15},   {7, 10},    {-7, 10}, {-8, 9},
                          {-17, 8}, {-1000, 2}, {1000, 40}, {0, 10}};
    for (const Case& c : cases) {
        // Each case starts again from 10, since the drag before it changed the interval.
        document->view.colUnits = 10;
        Drag({200, 70}, {{200 + c.dx, 70}});
        EXPECT_EQ(document->view.colUnits, c.units) << c.dx;
        EXPECT_EQ(document->view.rowUnits, 10) << c.dx;
    }
}

TEST_F(Mouse, RowRulerDragIsHeldTo2And16000) {
    struct Case {
        int dy;
        int units;
    };
    // A row is 16 pixels high: -15 is no row yet, -20 rows would give -10 and is held at 2, and
    // 20000 rows would give 20010 and is held at 16000.
    const Case cases[] = {{16, 11}, {-15, 10}, {-16 * 20, 2}, {16 * 20000, 16000}};
    for (const Case& c : cases) {
        document->view.rowUnits = 10;
        Drag({10, 200}, {{10, 200 + c.dy}});
        EXPECT_EQ(document->view.rowUnits, c.units) << c.dy;
        EXPECT_EQ(document->view.colUnits, 10) << c.dy;
    }
}

TEST_F(Mouse, RulerDragRedrawsOnlyItsRulerAndOnlyOnAChange) {
    ASSERT_TRUE(session.Press(*document, At(200, 70)));
    // Drops what the press itself recorded, so that only the steps are judged.
    view.Clear();
    session.Step(At(203, 70));
    EXPECT_TRUE(view.invalidated.empty());
    // The distance counts from the press, not from the last step: 216 - 200 = 16 pixels is two
    // cells, giving 12, whereas 13 pixels from 203 would be only one. The change in y has no
    // effect.
    session.Step(At(216, 75));
    EXPECT_EQ(view.invalidated, (std::vector<Rect>{document->view.rulerRectTop}));
    EXPECT_EQ(view.updates, 1);
    session.Release(At(216, 75, false));
    EXPECT_EQ(document->view.colUnits, 12);
}

// The tools here would log a press and start a drag, so an empty log shows that the rulers took
// both presses.
TEST_F(Mouse, APressOnARulerDoesNotReachTheTool) {
    UseFakeTools();
    Drag({200, 70}, {{208, 70}});
    Drag({10, 200}, {{10, 216}});
    EXPECT_TRUE(fake::Only({"mouse", "step", "finish"}).empty());
}

// The step at the press point comes right after the tool's mouse call and before any movement, so
// a click without moves still gets one step and then its finish.
TEST_F(Mouse, PageAndCornerPressesGoToTheToolWithTheFirstPassAtOnce) {
    UseFakeTools();
    Drag({100, 200}, {{110, 210}});
    Drag({10, 70}, {}); // the corner square between the rulers
    EXPECT_EQ(fake::Only({"mouse", "step", "finish"}),
              (Events{"mouse 0 100,200", "step 100,200", "step 110,210", "finish 110,210",
                      "mouse 0 10,70", "step 10,70", "finish 10,70"}));
}

// No drag starts and no release is sent, so the press itself must bring in the pointer and help
// that the tool now asks for.
TEST_F(Mouse, APressWithoutDragRefreshesThePointerAtOnce) {
    UseFakeTools();
    fake::mouseDrags = false;
    fake::placing = Placing(cursorPencil, 9, 10);
    EXPECT_FALSE(session.Press(*document, At(100, 200)));
    EXPECT_EQ(fake::Only({"mouse"}), (Events{"mouse 0 100,200"}));
    EXPECT_EQ(view.pointer, int(cursorPencil));
    EXPECT_EQ(document->bar.titleIndex, 9);
}

TEST_F(Mouse, AToolWithoutMouseProcIgnoresThePress) {
    UseBareTools();
    EXPECT_FALSE(session.Press(*document, At(100, 200)));
    // Nothing is active for this release to end; it is sent to an idle session.
    session.Release(At(100, 200, false));
}

// The press is on the page and the release on the row ruler, so the size pointer and title 303
// show that the release point is the one used.
TEST_F(Mouse, ThePointerIsRefreshedWhereTheReleaseHappens) {
    UseFakeTools();
    ASSERT_TRUE(session.Press(*document, At(100, 200)));
    session.Release(At(10, 200, false));
    EXPECT_EQ(view.pointer, int(cursorSizeNS));
    EXPECT_EQ(document->bar.titleIndex, 303);
}

TEST_F(Mouse, PlacingOfEachAreaBelowTheBar) {
    UseFakeTools();
    fake::placing = Placing(cursorBucket, 13, 14);
    struct Case {
        Point point;
        uint32_t placing;
    };
    // The pairs sit on both sides of each border: x 25 and 26, y 80 and 81. The corner square
    // gives 0, although a press there goes to the tool.
    const Case cases[] = {
        {{26, 81}, Placing(cursorBucket, 13, 14)},
        {{639, 479}, Placing(cursorBucket, 13, 14)},
        {{25, 81}, Placing(cursorSizeNS, 303, 304)},
        {{0, 479}, Placing(cursorSizeNS, 303, 304)},
        {{26, 80}, Placing(cursorSizeWE, 301, 302)},
        {{639, 57}, Placing(cursorSizeWE, 301, 302)},
        {{25, 80}, 0},
        {{0, 57}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocumentPlacing(*document, c.point), c.placing) << c.point.x << "," << c.point.y;
    // Without a tool to ask, the page gives 0 as well.
    UseBareTools();
    EXPECT_EQ(DocumentPlacing(*document, {100, 200}), 0u);
}

TEST_F(Mouse, ShowPlacingSetsThePointerThenTheHelp) {
    ShowPlacing(*document, Placing(cursorSizeWE, 301, 302));
    EXPECT_EQ(view.pointer, int(cursorSizeWE));
    EXPECT_EQ(document->bar.titleIndex, 301);
    EXPECT_EQ(document->bar.detailIndex, 302);
}

TEST_F(Mouse, APointerThatCannotBeHadLeavesPointerAndHelpAlone) {
    // Sets a known pointer and help first, so that the failed attempts below have something to
    // leave unchanged.
    ShowPlacing(*document, Placing(cursorArrow, 24, 25));
    view.pointerAvailable = false;
    // The help must not change alone: title 301 would then describe a pointer that is not shown.
    ShowPlacing(*document, Placing(cursorWidth, 301, 302));
    ShowPlacing(*document, Placing(cursorWidth, 301, 302));
    EXPECT_EQ(view.pointer, int(cursorArrow));
    EXPECT_EQ(document->bar.titleIndex, 24);
    EXPECT_EQ(messages.shown.size(), 1u); // once, not at every movement
}

TEST_F(Mouse, RefreshOutsideTheClientAreaLeavesThePointerToThePlatform) {
    // The client area is 640 by 480, so x 640 and y 480 are the first pixels outside it.
    for (Point p : {Point{-1, 100}, Point{640, 100}, Point{100, 480}, Point{100, -1}})
        EXPECT_FALSE(DocumentRefreshPointer(*document, p)) << p.x << "," << p.y;
    EXPECT_EQ(view.pointerSets, 0);
    EXPECT_TRUE(DocumentRefreshPointer(*document, {120, 56}));
    EXPECT_EQ(document->bar.titleIndex, 24); // y 56 is still the bar's help area
    EXPECT_TRUE(DocumentRefreshPointer(*document, {120, 57}));
    EXPECT_EQ(document->bar.titleIndex, 301);
}
