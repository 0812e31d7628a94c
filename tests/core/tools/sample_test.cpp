/*
 * Tests sampling with the mouse on a small drawing: the character under the point ends up in
 * preferences.toolCharacter, and a point off the page is first pulled to the nearest cell. The
 * parameterised cases cover plain cells, a cell's edge and points off the page. The other tests
 * check that a floating page is passed over, that the flags and the drawing stay as they were, and
 * which pointer and help go with sampling.
 */
#include "freehand_fixture.h"

#include "tools/freehand/tool_sample.h"

#include <gtest/gtest.h>

namespace {

class SampleTest : public FreehandTest {};

struct SampleCase {
    const char* name;
    Point point;
    uint8_t expected;
};

class SamplePointTest : public SampleTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePointTest, TakesTheDrawingsCellUnderThePointPulledOntoThePage) {
    const SampleCase& c = GetParam();
    Show({"abc.", "de f", "ghij"}, toolPencil);
    // '*' is in none of the rows, so a sample that stored nothing would fail in all the cases.
    preferences.toolCharacter = '*';
    SampleMouse(document, c.point);
    EXPECT_EQ(preferences.toolCharacter, c.expected);
}

// Column 9 of the four-column page is pulled back to column 3, giving 'j', and row 7 to row 2,
// giving 'g'.
INSTANTIATE_TEST_SUITE_P(
    Points, SamplePointTest,
    ::testing::Values(SampleCase{"Character", FreehandTest::At(1, 0), 'b'},
                      SampleCase{"SpaceCell", FreehandTest::At(2, 1), ' '},
                      SampleCase{"EmptyCellGivesASpace", FreehandTest::At(3, 0), ' '},
                      // No half-cell shift, whatever the pens are.
                      SampleCase{"LeftEdgeOfACell", FreehandTest::At(1, 2, -4, -8), 'h'},
                      SampleCase{"RightOfThePage", FreehandTest::At(9, 2), 'j'},
                      SampleCase{"BelowThePage", FreehandTest::At(0, 7), 'g'},
                      SampleCase{"LeftOfAndAboveThePage", Point{2, 2}, 'a'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SampleTest, AFloatingPageIsNotLookedAt) {
    Show({"abc", "def"}, toolPencil);
    document.now.floating = 1;
    // None of these letters is in the drawing, so 'b' can only come from the page beneath.
    document.now.front = PageFromRows({"xyz"});
    document.now.transparency = opaque;
    SampleMouse(document, At(1, 0));
    EXPECT_EQ(preferences.toolCharacter, 'b');
}

TEST_F(SampleTest, LeavesTheAutomaticFlagsAndTheDrawingAlone) {
    Show({"abc"}, toolPencil);
    preferences.pencilAuto = 1;
    preferences.lineAuto = 1;
    SampleMouse(document, At(2, 0));
    EXPECT_EQ(preferences.toolCharacter, 'c');
    EXPECT_EQ(preferences.pencilAuto, 1);
    EXPECT_EQ(preferences.lineAuto, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"abc"}));
    EXPECT_FALSE(document.windowDirty);
}

TEST_F(SampleTest, PlacingIsTheDropperWithTheTitleTwice) {
    Show({"a"}, toolPencil);
    const uint32_t placing = SamplePlacing(document, At(0, 0));
    EXPECT_EQ(PlacingCursor(placing), cursorSample);
    EXPECT_EQ(PlacingTitle(placing), 21u);
    EXPECT_EQ(PlacingDetail(placing), 21u);
}

} // namespace
