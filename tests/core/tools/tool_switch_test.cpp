/*
 * Checks how the current tool is switched, and how keys, recalculation and help requests reach it.
 * Under UseFakeTools the tool procedures leave lines in `fake::events`, made of a name, the tool
 * index and an argument, and `fake::Only` picks out the kinds a test cares about. ToolSelect shuts
 * down the old tool before it starts the new one, and the option buttons are rebuilt along the
 * way. The later tests call the hit test and the repainting helpers directly.
 */
#include "framework_fixture.h"

#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"

#include <gtest/gtest.h>

using Events = std::vector<std::string>;

class ToolSwitch : public FrameworkTest {};

TEST_F(ToolSwitch, RunsTheNineStepsInOrder) {
    UseFakeTools();
    // Set directly rather than through ToolSelect, so no earlier switch leaves events behind.
    document->now.tool = toolText;
    ToolSelect(*document, toolPencil);
    EXPECT_EQ(document->now.tool, toolPencil);
    // The two button invalidations: the old Text button at 39, the new Pencil button at 108.
    EXPECT_EQ(fake::Only({"temp", "active", "buttons", "invalidate 38,", "invalidate 107,"}),
              (Events{"temp 1 1", "active 1 0", "buttons 1 0", "invalidate 38,2,72,36",
                      "active 3 1", "temp 3 0", "buttons 3 1", "invalidate 107,2,141,36"}));
}

TEST_F(ToolSwitch, ChoosingTheCurrentToolAgainRunsEveryStep) {
    UseFakeTools();
    ToolSelect(*document, toolSelect);
    EXPECT_EQ(
        fake::Only({"temp", "active", "buttons"}),
        (Events{"temp 0 1", "active 0 0", "buttons 0 0", "active 0 1", "temp 0 0", "buttons 0 1"}));
}

TEST_F(ToolSwitch, NullProceduresAreSkipped) {
    // A table whose entries have no procedures: only the tool and the two buttons change.
    Tool bare[numTools];
    for (int i = 0; i < numTools; ++i) {
        // Starts with empty procedures; the fields copied back are what places and labels the
        // buttons, so the rectangles match the real bar.
        bare[i] = Tool{};
        bare[i].left = tools[i].left;
        bare[i].iconID = tools[i].iconID;
        bare[i].titleIndex = tools[i].titleIndex;
        bare[i].detailIndex = tools[i].detailIndex;
    }
    SetToolTable(bare);
    ToolSelect(*document, toolRectangle);
    EXPECT_EQ(document->now.tool, toolRectangle);
    EXPECT_EQ(view.invalidated, (std::vector<Rect>{{2, 2, 36, 36}, {275, 2, 309, 36}}));
}

TEST_F(ToolSwitch, AnIndexOutsideTheTableChangesNothing) {
    UseFakeTools();
    // numTools is the first index past the table.
    ToolSelect(*document, numTools);
    ToolSelect(*document, -1);
    EXPECT_EQ(document->now.tool, toolSelect);
    EXPECT_TRUE(fake::events.empty());
}

TEST_F(ToolSwitch, OptionButtonsFollowTheSwitch) {
    UseFakeTools();
    ToolSelect(*document, toolLine);
    ASSERT_EQ(document->bar.optionButtons.size(), 3u);
    // Three buttons of 32 pixels with one pixel between them; the next free position is 413 + 1 =
    // 414.
    const std::vector<std::pair<int, int>> line{{315, 347}, {348, 380}, {381, 413}};
    for (size_t i = 0; i < line.size(); ++i) {
        EXPECT_EQ(document->bar.optionButtons[i]->left, line[i].first) << i;
        EXPECT_EQ(document->bar.optionButtons[i]->right, line[i].second) << i;
    }
    EXPECT_EQ(document->bar.optionButtons[2]->buttonClass, buttonCompounds);
    EXPECT_EQ(document->bar.buttonEnd, 414);

    // Select has no option buttons, so the old ones go and buttonEnd returns to its start.
    ToolSelect(*document, toolSelect);
    EXPECT_TRUE(document->bar.optionButtons.empty());
    EXPECT_EQ(document->bar.buttonEnd, firstOptionLeft);

    ToolSelect(*document, toolBigText);
    ASSERT_EQ(document->bar.optionButtons.size(), 4u);
    EXPECT_EQ(document->bar.optionButtons[2]->left, 381);
    // The last button is 96 wide: 414 + 96 = 510, and buttonEnd is one further.
    EXPECT_EQ(document->bar.optionButtons[3]->left, 414);
    EXPECT_EQ(document->bar.optionButtons[3]->right, 510);
    EXPECT_EQ(document->bar.buttonEnd, 511);
}

TEST_F(ToolSwitch, RecalculateGoesToTheCurrentToolWithTheFloatingSize) {
    UseFakeTools();
    Float(7, 3);
    ToolRecalculate();
    EXPECT_EQ(fake::Only({"recalc"}), (Events{"recalc 0 7,3"}));
}

TEST_F(ToolSwitch, RecalculateWithoutDocumentOrRecalcProcDoesNothing) {
    // A drawing tool of the real table has no recalcProc.
    document->now.tool = toolPencil;
    // There is nothing to compare here; the call only has to return normally with the procedure
    // absent.
    ToolRecalculate();
    UseFakeTools();
    theDocument.reset();
    // The fixture's pointer must not outlive the document that was just destroyed.
    document = nullptr;
    ToolRecalculate();
    EXPECT_TRUE(fake::events.empty());
}

TEST_F(ToolSwitch, StandardKeyScrollsOneCellWithTheFeedbackHidden) {
    // The page has to exceed the 74 columns and 24 rows in view, or there would be no room to
    // scroll to 5, 5.
    SetPage(200, 100);
    UseFakeTools();
    document->view.scrollCol = 5;
    document->view.scrollRow = 5;
    struct Case {
        int8_t key;
        int col;
        int row;
    };
    // The cases build on each other: 28 moves left to column 4 and 29 returns to 5, then 30 and 31
    // do the same for the row.
    for (Case c : {Case{28, 4, 5}, Case{29, 5, 5}, Case{30, 5, 4}, Case{31, 5, 5}}) {
        fake::events.clear();
        StandardKey(*document, c.key);
        EXPECT_EQ(document->view.scrollCol, c.col) << int(c.key);
        EXPECT_EQ(document->view.scrollRow, c.row) << int(c.key);
        EXPECT_EQ(fake::Only({"temp", "scroll", "update"}).front(), "temp 0 1") << int(c.key);
        EXPECT_EQ(fake::Only({"temp", "scroll", "update"}).back(), "temp 0 0") << int(c.key);
    }
}

TEST_F(ToolSwitch, StandardKeyIgnoresOtherCodes) {
    SetPage(200, 100);
    document->view.scrollCol = 5;
    document->view.scrollRow = 5;
    // 27 and 32 lie just outside the accepted range 28 to 31.
    for (int8_t key : {int8_t(27), int8_t(32), int8_t(0), int8_t('a'), int8_t(-1)}) {
        StandardKey(*document, key);
        EXPECT_EQ(document->view.scrollCol, 5);
        EXPECT_EQ(document->view.scrollRow, 5);
    }
    EXPECT_TRUE(view.scrolled.empty());
}

TEST(ToolPlace, HitsEachButtonButNotItsEdgesOrGaps) {
    struct Case {
        Point point;
        int tool; // -1: no button
    };
    // The left and top edges belong to a button and the right and bottom edges do not: Select
    // takes 3 to 34 and misses at 35.
    const Case cases[] = {
        {{3, 3}, 0},     {{34, 3}, 0},    {{34, 34}, 0},   {{3, 2}, -1},    {{3, 35}, -1},
        {{35, 10}, -1},  {{2, 10}, -1},   {{39, 10}, 1},   {{70, 10}, 1},   {{71, 10}, -1},
        {{72, 10}, 2},   {{103, 10}, 2},  {{104, 10}, -1}, {{107, 10}, -1}, {{108, 10}, 3},
        {{139, 10}, 3},  {{140, 10}, -1}, {{141, 10}, 4},  {{174, 10}, 5},  {{206, 10}, -1},
        {{210, 10}, 6},  {{243, 10}, 7},  {{276, 10}, 8},  {{307, 20}, 8},  {{308, 20}, -1},
        {{320, 20}, -1},
    };
    for (const Case& c : cases) {
        // A marker value: on a miss ToolPlace must leave the output untouched, so 99 has to
        // survive.
        int16_t tool = 99;
        bool hit = ToolPlace(c.point, tool);
        EXPECT_EQ(hit, c.tool >= 0) << c.point.x << "," << c.point.y;
        EXPECT_EQ(tool, hit ? c.tool : 99) << c.point.x << "," << c.point.y;
    }
}

TEST_F(ToolSwitch, InvalRectGrowsByTheFrame) {
    ToolInvalRect(*document, 315, 347);
    EXPECT_EQ(view.invalidated, (std::vector<Rect>{{314, 2, 348, 36}}));
}

TEST_F(ToolSwitch, ShowPlacingRepaintsTheHelpAreaOnlyWhenThePairChanges) {
    // A new document shows nothing; asking for nothing keeps it that way.
    ToolShowPlacing(*document, 0, 0);
    EXPECT_FALSE(document->bar.placingShown);
    EXPECT_TRUE(view.invalidated.empty());

    ToolShowPlacing(*document, 9, 10);
    EXPECT_TRUE(document->bar.placingShown);
    EXPECT_EQ(document->bar.titleIndex, 9);
    EXPECT_EQ(document->bar.detailIndex, 10);
    EXPECT_EQ(view.invalidated, (std::vector<Rect>{{0, 37, 640, 55}}));
    EXPECT_EQ(view.updates, 1);

    ToolShowPlacing(*document, 9, 10);
    EXPECT_EQ(view.updates, 1);
    // Changing only the detail index is enough for another repaint.
    ToolShowPlacing(*document, 9, 0);
    EXPECT_EQ(document->bar.detailIndex, 0);
    EXPECT_EQ(view.updates, 2);
}
