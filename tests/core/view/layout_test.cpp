/*
 * Checks how a canvas size and a page size become rulers, visible cells, scroll ranges and the
 * place of the Send Email button. Resize and SetPage trigger the layout, and its results are read
 * from `document->view`, `document->bar` and the recording `view`. A cell is 8 pixels wide and 16
 * high, and partly visible cells do not count.
 */
#include "framework_fixture.h"

#include "tools/framework/tool_bar.h"
#include "view/doc_layout.h"

#include <gtest/gtest.h>

class Layout : public FrameworkTest {};

TEST_F(Layout, SizedLaysOutRulersPageAndButton) {
    Resize(640, 480);
    EXPECT_EQ(document->view.textRect, (Rect{26, 81, 640, 480}));
    EXPECT_EQ(document->view.rulerRectLeft, (Rect{0, 81, 26, 480}));
    EXPECT_EQ(document->view.rulerRectTop, (Rect{26, 57, 640, 81}));
    // (640 - 26) / 8 = 76 columns would fit; the page has 74.
    EXPECT_EQ(document->view.textColumns, 74);
    // 399 / 16 gives 24 whole rows.
    EXPECT_EQ(document->view.textRows, (480 - 81) / 16);
    EXPECT_EQ(document->bar.buttonStart, 604);
    EXPECT_EQ(view.horizontalRange, 0);
    EXPECT_EQ(view.verticalRange, 16000);
}

TEST_F(Layout, SendEmailIsRepaintedAtItsOldAndNewPlace) {
    Resize(800, 480);
    EXPECT_EQ(document->bar.buttonStart, 764);
    // The button starts 36 pixels from the right edge, so it moves from 604 to 764; both places
    // need painting.
    EXPECT_EQ(view.invalidated, (std::vector<Rect>{{603, 2, 637, 36}, {763, 2, 797, 36}}));
    // The bar's hit test follows: the new place is Send Email, the old one is not.
    EXPECT_EQ(ToolBarPlacing(*document, {770, 20}), Placing(cursorHand, 22, 23));
    EXPECT_EQ(ToolBarPlacing(*document, {610, 20}), 0u);
}

TEST_F(Layout, ANarrowWindowCanScrollThePageSideways) {
    Resize(400, 300);
    EXPECT_EQ(document->view.textColumns, (400 - 26) / 8);
    // 46 of the 74 columns fit, which leaves 28 to scroll.
    EXPECT_EQ(view.horizontalRange, 74 - 46);
}

TEST_F(Layout, WideningWhileScrolledRightPullsTheViewBack) {
    Resize(400, 300);
    document->view.scrollCol = 28;
    view.scrolled.clear();
    Resize(600, 300); // 71 columns fit: at most column 3 can be first
    EXPECT_EQ(document->view.scrollCol, 3);
    EXPECT_EQ(view.horizontalPosition, 3);
    EXPECT_EQ(view.horizontalRange, 3);
    ASSERT_FALSE(view.scrolled.empty());
    // Going from column 28 to 3 shifts the contents right by 25 cells, or 200 pixels.
    EXPECT_EQ(view.scrolled.front(),
              (RecordingWindowView::Scrolled{document->view.textRect, 25 * 8, 0}));
}

TEST_F(Layout, ACanvasSmallerThanTheRulersShowsNoCells) {
    Resize(20, 60);
    // Both differences are negative here, 20 - 26 and 60 - 81, and the counts must stop at 0.
    EXPECT_EQ(document->view.textColumns, 0);
    EXPECT_EQ(document->view.textRows, 0);
}

TEST_F(Layout, RowsAreNotLimitedByThePageHeight) {
    SetPage(74, 5);
    EXPECT_EQ(document->view.textRows, (480 - 81) / 16);
}

TEST_F(Layout, StandardWindowRectFitsThePageWithinLimits) {
    const WindowMetrics metrics{Rect{10, 20, 1910, 1060}, 4, 16};
    struct Case {
        int16_t width;
        int right;
    };
    const Case cases[] = {
        {74, 10 + 74 * 8 + 26 + 8 + 16}, // the page, ruler, two frames and scroll bar
        {10, 10 + 608},                  // never narrower than 608
        {500, 1910},                     // never wider than the work area
    };
    for (const Case& c : cases) {
        SetPage(c.width, 24);
        // For 74 columns the right edge is 10 + 592 + 50 = 652. Ten columns need only 130, so 608
        // applies, and 500 columns are cut at 1910. The height is that of the work area
        // throughout.
        EXPECT_EQ(DocStandardWindowRect(*document, metrics), (Rect{10, 20, c.right, 1060}))
            << c.width;
    }
}
