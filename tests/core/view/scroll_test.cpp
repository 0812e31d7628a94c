/*
 * Checks the routes that move the visible part of a page: relative and absolute scrolling, scroll
 * bar actions and autoscroll near the edges. Each changes scrollCol and scrollRow within the
 * limits, and the recording view shows which pixels moved, where the thumbs went and how often the
 * window was painted. Tests often write the two cell fields directly to set a starting point
 * without causing a scroll. Limits depend on the page, the floating page and the window size, so
 * these are set up first.
 */
#include "framework_fixture.h"

#include "view/doc_layout.h"
#include "view/doc_scroll.h"

#include <gtest/gtest.h>

#include <functional>

using Events = std::vector<std::string>;
using Scrolled = RecordingWindowView::Scrolled;

class Scroll : public FrameworkTest {
protected:
    // The base SetUp comes first because SetPage needs its document. Clear comes last, so that the
    // tests don't see calls made by this preparation. The column limit is 200 - 76 = 124.
    void SetUp() override {
        FrameworkTest::SetUp();
        SetPage(200, 50); // 76 columns and 24 rows visible: columns up to 124
        view.Clear();
    }
};

// The row limit here is 16000 although the page has only 50 rows; the columns stop where the
// page's right edge meets the view. For example 120 + 10 = 130 is cut to 124, and 15990 + 20 to
// 16000.
TEST_F(Scroll, ClampsToThePageColumnsAndRow16000) {
    struct Case {
        int fromCol, fromRow, cols, rows, col, row;
    };
    const Case cases[] = {
        {3, 0, -5, 0, 0, 0},        {0, 0, 1000, 0, 124, 0}, {120, 0, 10, 0, 124, 0},
        {0, 0, 0, 20000, 0, 16000}, {0, 5, 0, -10, 0, 0},    {0, 15990, 0, 20, 0, 16000},
        {10, 10, -3, 7, 7, 17},
    };
    for (const Case& c : cases) {
        document->view.scrollCol = static_cast<int16_t>(c.fromCol);
        document->view.scrollRow = static_cast<int16_t>(c.fromRow);
        DocScroll(*document, c.cols, c.rows, false);
        EXPECT_EQ(document->view.scrollCol, c.col) << c.fromCol << " + " << c.cols;
        EXPECT_EQ(document->view.scrollRow, c.row) << c.fromRow << " + " << c.rows;
    }
}

// With all 40 columns visible the only possible first column is 0. A request that is clamped to no
// movement must cost neither a pixel scroll nor a paint.
TEST_F(Scroll, AWindowWiderThanThePageCannotScrollSideways) {
    SetPage(40, 50);
    EXPECT_EQ(document->view.textColumns, 40);
    EXPECT_EQ(view.horizontalRange, 0);
    view.Clear();
    DocScroll(*document, 5, 0, true);
    DocScroll(*document, -5, 0, true);
    EXPECT_EQ(document->view.scrollCol, 0);
    EXPECT_TRUE(view.scrolled.empty());
    EXPECT_EQ(view.updates, 0);
}

// Pixels move against the scroll direction: 2 columns right is -16, 3 rows down is -48. The top
// ruler follows only the columns and the left ruler only the rows. The horizontal thumb is the
// column itself, the vertical one a share of 16000: 48000 / 26 = 1846.
TEST_F(Scroll, MovesPageAndRulerPixelsSetsTheBarsAndPaintsAtOnce) {
    DocScroll(*document, 2, 3, false);
    EXPECT_EQ(view.scrolled, (std::vector<Scrolled>{{document->view.textRect, -16, -48},
                                                    {document->view.rulerRectTop, -16, 0},
                                                    {document->view.rulerRectLeft, 0, -48}}));
    EXPECT_EQ(view.horizontalPosition, 2);
    EXPECT_EQ(view.verticalPosition, 3 * 16000 / (50 - 24));
    EXPECT_EQ(view.updates, 1);
}

TEST_F(Scroll, OnlyTheAxisThatMovesTouchesItsRulerAndBar) {
    DocScroll(*document, 0, 1, false);
    EXPECT_EQ(view.scrolled, (std::vector<Scrolled>{{document->view.textRect, 0, -16},
                                                    {document->view.rulerRectLeft, 0, -16}}));
    // -1 shows that no horizontal position was set after Clear.
    EXPECT_EQ(view.horizontalPosition, -1);
}

// The feedback comes back only after the update, so it isn't on screen while the pixels are moved.
// The two equal scroll events are the page and the top ruler.
TEST_F(Scroll, HidesTheFeedbackAroundTheScrollOnlyWithDoTemp) {
    UseFakeTools();
    DocScroll(*document, 1, 0, true);
    Events order = fake::Only({"temp", "scroll", "update"});
    EXPECT_EQ(order, (Events{"temp 0 1", "scroll -8,0", "scroll -8,0", "update", "temp 0 0"}));

    fake::events.clear();
    DocScroll(*document, 1, 0, false);
    EXPECT_TRUE(fake::Only({"temp"}).empty());

    // A scroll that is clamped away hides nothing.
    fake::events.clear();
    DocScroll(*document, 0, -1, true);
    EXPECT_TRUE(fake::events.empty());
}

TEST_F(Scroll, ScrollToGoesToAnAbsoluteCell) {
    DocScrollTo(*document, 30, 12, false);
    EXPECT_EQ(document->view.scrollCol, 30);
    EXPECT_EQ(document->view.scrollRow, 12);
    // Taken as a relative step, -4 would lead from row 12 to row 8; as an absolute row it is
    // clamped to 0.
    DocScrollTo(*document, 500, -4, false);
    EXPECT_EQ(document->view.scrollCol, 124);
    EXPECT_EQ(document->view.scrollRow, 0);
}

// The position is row * 16000 / (height - visible rows), held at 16000. With 50 rows and 20
// visible, row 15 gives 8000 and row 31 is cut off. When the page fits, the divisor would be zero
// or negative, so row 0 gives 0 and a lower row gives 16000.
TEST_F(Scroll, VerticalThumbIsProportionalToThePageExtent) {
    Resize(640, 81 + 20 * 16); // 20 rows visible
    struct Case {
        int16_t height;
        int row;
        int position;
    };
    const Case cases[] = {
        {50, 15, 15 * 16000 / 30}, // the middle
        {50, 30, 16000},
        {50, 31, 16000},
        {50, 0, 0},
        {10, 0, 0},
        {10, 1, 16000},
        {20, 3, 16000}, // the page fits the view
    };
    for (const Case& c : cases) {
        SetPage(200, c.height);
        document->view.scrollRow = static_cast<int16_t>(c.row);
        EXPECT_EQ(DocVertScrollPosition(*document), c.position) << c.height << " @ " << c.row;
    }
}

// The lower of the two page ends counts: 30 + 20 = 50 rows against 10, which leaves 30 to scroll.
// Without the floating page the 10 rows fit the view, and row 15 puts the thumb at the bottom.
TEST_F(Scroll, AFloatingPageBelowTheBackPageExtendsTheThumbsRange) {
    Resize(640, 81 + 20 * 16);
    SetPage(200, 10);
    Float(5, 20, 0, 30); // reaches row 50
    document->view.scrollRow = 15;
    EXPECT_EQ(DocVertScrollPosition(*document), 15 * 16000 / 30);
    document->now.floating = 0;
    EXPECT_EQ(DocVertScrollPosition(*document), 16000);
}

class AutoScroll : public Scroll {
protected:
    // Column 50 and row 20 leave room in all four directions, so clamping can't hide a step.
    void SetUp() override {
        Scroll::SetUp();
        document->view.scrollCol = 50;
        document->view.scrollRow = 20;
    }
    // Left edge of the page area is x = 26; one cell is 8 pixels wide.
    int Step(int x, int y, uint32_t now) {
        // Packs both axes into one number: -1000 is one column left, 1 is one row down. A move on
        // the wrong axis therefore shows up in the same comparison.
        int before = document->view.scrollCol * 1000 + document->view.scrollRow;
        DocAutoScroll(*document, {x, y}, false, now);
        return document->view.scrollCol * 1000 + document->view.scrollRow - before;
    }
};

// Depth counts from one cell inside the edge, 26 + 8 = 34, so x = -4 gives 38. The wait shrinks by
// 10 ms per pixel of depth from 250, and at this depth nothing is left of it, so even a repeated
// time scrolls.
TEST_F(AutoScroll, FarBeyondTheEdgeScrollsAtEveryPass) {
    // 30 pixels left of the page area: depth 38.
    EXPECT_EQ(Step(-4, 200, 1000), -1000);
    EXPECT_EQ(Step(-4, 200, 1000), -1000);
    EXPECT_EQ(Step(-4, 200, 1001), -1000);
}

TEST_F(AutoScroll, NearTheEdgeWaitsLongerTheShallowerThePointer) {
    // 5 pixels inside the left edge: depth 3, one column every 220 ms.
    EXPECT_EQ(Step(31, 200, 100000), -1000);
    // A pass that comes too early leaves the stamp alone; otherwise the scroll at 100220 would be
    // put off again by this one.
    EXPECT_EQ(Step(31, 200, 100100), 0);
    EXPECT_EQ(Step(31, 200, 100219), 0);
    EXPECT_EQ(Step(31, 200, 100220), -1000);
    // Depth 1 waits 240 ms, depth 24 10 ms.
    EXPECT_EQ(Step(33, 200, 100459), 0);
    EXPECT_EQ(Step(33, 200, 100460), -1000);
    EXPECT_EQ(Step(10, 200, 100469), 0);
    EXPECT_EQ(Step(10, 200, 100470), -1000);
}

// The depth lines are 632 at the right, 464 at the bottom and 97 at the top. At 5200 the rows have
// waited 199 ms since 5001, and depth 12 needs 130. At 5220 the columns have waited exactly the
// 220 ms of depth 3, while the rows have waited 20 of the 180 ms for depth 7.
TEST_F(AutoScroll, EachAxisHasItsOwnEdgesAndClock) {
    // Right edge 640, bottom 480; depth is measured from one cell inside them.
    EXPECT_EQ(Step(635, 200, 5000), 1000); // depth 3 at the right
    EXPECT_EQ(Step(300, 470, 5001), 1);    // depth 6 at the bottom: its own stamp
    EXPECT_EQ(Step(635, 470, 5100), 0);    // both too early
    EXPECT_EQ(Step(300, 85, 5200), -1);    // depth 12 at the top, 130 ms after
    EXPECT_EQ(Step(635, 90, 5220), 1000);  // right again; depth 7 at the top is too early
    EXPECT_EQ(Step(300, 300, 9000), 0);    // inside the page: nothing
    EXPECT_EQ(document->view.scrollColTicks, 5220u);
    EXPECT_EQ(document->view.scrollRowTicks, 5200u);
}

TEST_F(AutoScroll, ScrollsWithTheFeedbackHiddenWhenAsked) {
    UseFakeTools();
    DocAutoScroll(*document, {-4, 200}, true, 1000);
    EXPECT_EQ(fake::Only({"temp"}), (Events{"temp 0 1", "temp 0 0"}));
}

// A line is one cell and a page is the visible count, 20 rows or 76 columns: 10 + 76 = 86. A
// tracked thumb sets an absolute place whatever the start, as a column directly or as a share of
// the 100 - 20 = 80 rows: 8000 gives 40. The last action, other, must ignore its thumb value.
TEST_F(Scroll, ScrollBarActions) {
    SetPage(200, 100);
    Resize(640, 81 + 20 * 16);
    struct Case {
        ScrollBar bar;
        ScrollAction action;
        int thumb;
        int fromCol, fromRow, col, row;
    };
    const auto v = ScrollBar::vertical;
    const auto h = ScrollBar::horizontal;
    const Case cases[] = {
        {v, ScrollAction::thumbTrack, 16000, 0, 0, 0, 80}, // thumb at the bottom: row 80
        {v, ScrollAction::thumbTrack, 8000, 0, 70, 0, 40},
        {v, ScrollAction::lineDown, 0, 0, 5, 0, 6},
        {v, ScrollAction::lineUp, 0, 0, 0, 0, 0},
        {v, ScrollAction::pageDown, 0, 0, 5, 0, 25},
        {v, ScrollAction::pageUp, 0, 0, 5, 0, 0},
        {v, ScrollAction::other, 9000, 0, 5, 0, 5},
        {h, ScrollAction::thumbTrack, 40, 10, 0, 40, 0},
        {h, ScrollAction::lineDown, 0, 10, 0, 11, 0},
        {h, ScrollAction::pageDown, 0, 10, 0, 86, 0},
        {h, ScrollAction::pageUp, 0, 80, 0, 4, 0},
        {h, ScrollAction::lineUp, 0, 0, 3, 0, 3},
    };
    for (const Case& c : cases) {
        document->view.scrollCol = static_cast<int16_t>(c.fromCol);
        document->view.scrollRow = static_cast<int16_t>(c.fromRow);
        DocScrollBarAction(*document, c.bar, c.action, c.thumb);
        EXPECT_EQ(document->view.scrollCol, c.col) << int(c.action) << " thumb " << c.thumb;
        EXPECT_EQ(document->view.scrollRow, c.row) << int(c.action) << " thumb " << c.thumb;
    }
}

// A page longer than 16000 rows (a long text file) is reachable to its last row by every way of
// scrolling; a shorter one still scrolls to row 16000 and no further.
TEST_F(Scroll, APageLongerThan16000RowsScrollsToItsEnd) {
    SetPage(200, 30000); // 24 rows visible
    Document& doc = *document;
    // The returned lambda runs after this call has ended, so it holds action and thumb by copy.
    auto bar = [&doc](ScrollAction action, int thumb) {
        return
            [&doc, action, thumb] { DocScrollBarAction(doc, ScrollBar::vertical, action, thumb); };
    };
    struct Case {
        const char* how;
        int fromRow;
        std::function<void()> scroll;
        int row;
    };
    // Steps may go on to row 30000 itself, but the thumb's range ends where the last rows fill the
    // view, at 29976.
    const Case cases[] = {
        {"rows", 0, [&doc] { DocScroll(doc, 0, 32767, true); }, 30000},
        {"page down", 29990, bar(ScrollAction::pageDown, 0), 30000},
        {"line down", 29999, bar(ScrollAction::lineDown, 0), 30000},
        {"thumb at the bottom", 0, bar(ScrollAction::thumbTrack, 16000), 30000 - 24},
        {"thumb half way", 0, bar(ScrollAction::thumbTrack, 8000), (30000 - 24) / 2},
        {"autoscroll below", 29999,
         [&doc] {
             DocAutoScroll(doc, {300, 1000}, true, 1000);
         },
         30000},
    };
    for (const Case& c : cases) {
        document->view.scrollRow = static_cast<int16_t>(c.fromRow);
        c.scroll();
        EXPECT_EQ(document->view.scrollRow, c.row) << c.how;
    }
    // With the last rows in view the thumb is at the bottom.
    document->view.scrollRow = 0;
    DocScroll(*document, 0, 30000 - 24, false);
    EXPECT_EQ(view.verticalPosition, 16000);

    // The row limit is never below 16000, so this page of 15000 rows can be scrolled past its end.
    SetPage(200, 15000);
    document->view.scrollRow = 0;
    DocScroll(*document, 0, 32767, true);
    EXPECT_EQ(document->view.scrollRow, 16000);
}

// The limit is the largest of 16000, the page height and the lower end of the floating page, here
// 19800 + 500 = 20300. Once that page is gone and the back page is short, DocumentSetMaxs has to
// bring the row back to 16000, since no scroll call follows that would clamp it.
TEST_F(Scroll, AFloatingPageReachingLowerScrollsFurtherAndAShorterPagePullsTheViewBack) {
    SetPage(200, 20000);
    Float(10, 500, 0, 19800); // reaches row 20300
    DocScroll(*document, 0, 32767, false);
    EXPECT_EQ(document->view.scrollRow, 20300);
    document->now.floating = 0;
    ASSERT_EQ(PageResize(document->now.back, 200, 100), 0u);
    DocumentSetMaxs(*document);
    EXPECT_EQ(document->view.scrollRow, 16000);
}
