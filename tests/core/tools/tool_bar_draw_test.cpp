/*
 * Checks what the tool bar paints and in which order, by drawing into a context that records each
 * call as a line of text. Some tests hand ToolDrawButton an icon, a left and a right directly; the
 * rest take the fixture's laid-out document, often change its state, and run ToolBarDraw or
 * ToolDrawPlacing over it. Calls picks out the recorded calls that begin with a given text. The
 * record keeps growing until it is cleared, which matters where a test draws twice.
 */
#include "framework_fixture.h"
#include "recording_draw_context.h"

#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"

#include <gtest/gtest.h>

using Calls = std::vector<std::string>;

// The button spans x 108 up to but not including 140, so its lines end at 139. Each side has two
// lines, the second one pixel further in, and the frame lies one pixel outside, at 107 and 141.
TEST(ToolDrawButton, RaisedBevelIsLightAtTopLeftThenIconThenFrame) {
    RecordingDrawContext context;
    ToolDrawButton(context, iconPencil, 108, 140, false);
    EXPECT_EQ(context.calls, (Calls{
                                 "fill 108,3,140,35 face",
                                 "line 108,3-108,34 light",
                                 "line 109,3-109,33 light",
                                 "line 108,3-139,3 light",
                                 "line 108,4-138,4 light",
                                 "line 139,34-139,3 dark",
                                 "line 138,34-138,4 dark",
                                 "line 139,34-108,34 dark",
                                 "line 139,33-109,33 dark",
                                 "icon 132 108,3",
                                 "frame 107,2,141,36 black",
                             }));
}

TEST(ToolDrawButton, PressedSwapsThePensAndKeepsTheIconInPlace) {
    RecordingDrawContext context;
    ToolDrawButton(context, iconSendEmail, 604, 636, true);
    const Calls lines = context.Calls("line");
    ASSERT_EQ(lines.size(), 8u);
    for (int i = 0; i < 4; ++i) EXPECT_NE(lines[i].find(" dark"), std::string::npos) << i;
    for (int i = 4; i < 8; ++i) EXPECT_NE(lines[i].find(" light"), std::string::npos) << i;
    EXPECT_EQ(context.Calls("icon"), (Calls{"icon 192 604,3"}));
}

TEST(ToolDrawButton, NoIconStillFramesTheFace) {
    RecordingDrawContext context;
    ToolDrawButton(context, iconNone, 414, 510, false);
    EXPECT_TRUE(context.Calls("icon").empty());
    EXPECT_EQ(context.Calls("frame"), (Calls{"frame 413,2,511,36 black"}));
}

TEST(ToolDrawButton, AMissingIconIsReportedOnceAndLeavesTheFrameOff) {
    RecordingMessages messages;
    RecordingDrawContext context;
    context.missingIcons = {9001};
    ToolDrawButton(context, 9001, 3, 35, false);
    // The second draw of the same icon stays silent, so a bar that repaints does not repeat the
    // message.
    ToolDrawButton(context, 9001, 3, 35, false);
    EXPECT_TRUE(context.Calls("frame").empty());
    EXPECT_EQ(messages.shown.size(), 1u);
}

class ToolBarDrawing : public FrameworkTest {
protected:
    RecordingDrawContext context;
};

TEST_F(ToolBarDrawing, NothingWhenThePaintStartsBelowTheBar) {
    // The bar takes rows 0 to 56, so a paint that starts at 57 misses it; the next test starts at
    // 56 and still gets the strip painted.
    ToolBarDraw(*document, context, Rect{0, 57, 640, 480});
    EXPECT_TRUE(context.calls.empty());
}

TEST_F(ToolBarDrawing, PaintsTheStripInOrder) {
    document->now.tool = toolLine;
    ToolBarDraw(*document, context, Rect{0, 56, 300, 100});
    ASSERT_GE(context.calls.size(), 3u);
    EXPECT_EQ(context.calls.front(), "fill 0,0,640,57 face");
    // Nine tools and Send Email; only the current tool is pressed (dark at its top left).
    const Calls icons = context.Calls("icon");
    // Neighbouring buttons are 33 apart, 32 for the face and 1 for the frame between, and a new
    // group starts 36 after the last button, as from 3 to 39.
    EXPECT_EQ(icons, (Calls{"icon 128 3,3", "icon 130 39,3", "icon 131 72,3", "icon 132 108,3",
                            "icon 133 141,3", "icon 134 174,3", "icon 135 210,3", "icon 136 243,3",
                            "icon 137 276,3", "icon 192 604,3"}));
    const Calls lines = context.Calls("line");
    EXPECT_EQ(context.Calls("line 210,3-210,34"), (Calls{"line 210,3-210,34 dark"}));
    EXPECT_EQ(context.Calls("line 243,3-243,34"), (Calls{"line 243,3-243,34 light"}));
    // The separators run to the paint rectangle's right.
    EXPECT_EQ(lines[lines.size() - 2], "line 0,55-300,55 white");
    EXPECT_EQ(lines.back(), "line 0,56-300,56 black");
    EXPECT_EQ(context.Calls("fill 0,37"), (Calls{"fill 0,37,640,55 face"}));
}

TEST_F(ToolBarDrawing, OptionButtonsAreDrawnByTheirClasses) {
    ToolButtonInit(*document, buttonTransparent, nullptr);
    ToolButtonInit(*document, buttonBigTextFont, nullptr);
    ToolBarDraw(*document, context, Rect{0, 0, 640, 57});
    EXPECT_EQ(context.Calls("fill 315,3").size(), 1u);
    // Option buttons follow one another: the first ends at 347, so the second's face runs from 348
    // to 444 and its frame from 347 to 445.
    EXPECT_EQ(context.Calls("frame 347,2,445,36").size(), 1u);
}

TEST_F(ToolBarDrawing, SendEmailFollowsTheRightEdge) {
    Resize(900, 480);
    ToolBarDraw(*document, context, Rect{0, 0, 900, 57});
    // The left edge is the window's width less 36: 604 at 640 and 864 at 900.
    EXPECT_EQ(context.Calls("icon 192"), (Calls{"icon 192 864,3"}));
}

TEST_F(ToolBarDrawing, AHeldButtonIsDrawnWithItsTracedFace) {
    document->bar.tracedButton = TracedButton{true, true, iconTransparent, 315, 347};
    ToolBarDraw(*document, context, Rect{0, 0, 640, 57});
    EXPECT_EQ(context.Calls("icon 257"), (Calls{"icon 257 315,3"}));
    EXPECT_EQ(context.Calls("line 315,3-315,34"), (Calls{"line 315,3-315,34 dark"}));
}

TEST_F(ToolBarDrawing, HelpJoinsTitleAndDetailWithADash) {
    document->bar.placingShown = true;
    document->bar.titleIndex = 9;
    document->bar.detailIndex = 10;
    ToolDrawPlacing(*document, context);
    const std::string title = "Pencil Tool";
    // Six pixels a character: the title's 11 characters put the dash at 4 + 66 = 70, and the
    // dash's three put the detail at 88.
    const int dashX = 4 + 6 * int(title.size());
    EXPECT_EQ(context.calls,
              (Calls{"fill 0,37,640,55 face", "text 4,40 'Pencil Tool' MS Sans Serif/12/700 black",
                     "text " + std::to_string(dashX) + ",40 ' - ' MS Sans Serif/12/400 black",
                     "text " + std::to_string(dashX + 18) +
                         ",40 'Use to draw individual characters and freeform shapes.' MS Sans "
                         "Serif/12/400 black"}));
}

TEST_F(ToolBarDrawing, TitleOrDetailAloneHasNoDash) {
    document->bar.placingShown = true;
    document->bar.titleIndex = 24;
    // An index of 0 stands for no text, and whichever of the two is left starts at x 4.
    document->bar.detailIndex = 0;
    ToolDrawPlacing(*document, context);
    EXPECT_EQ(context.Calls("text"), (Calls{"text 4,40 'Active Help' MS Sans Serif/12/700 black"}));

    context.calls.clear();
    document->bar.titleIndex = 0;
    document->bar.detailIndex = 12;
    ToolDrawPlacing(*document, context);
    EXPECT_EQ(context.Calls("text"),
              (Calls{"text 4,40 'Use to erase characters.' MS Sans Serif/12/400 black"}));
}

TEST_F(ToolBarDrawing, NothingShownBeforeTheFirstPlacing) {
    // The index is set but placingShown is not, so the strip is filled and no text follows.
    document->bar.titleIndex = 9;
    ToolDrawPlacing(*document, context);
    EXPECT_EQ(context.calls, (Calls{"fill 0,37,640,55 face"}));
}
