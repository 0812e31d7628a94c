// The buttons set by dragging: Justification, Shape Size and Rule Mode.
#include "option_fixture.h"

#include "convert/text.h"
#include "recording_draw_context.h"

namespace {

using DragButtonTest = OptionButtonTest;

// Whether the bar shows `button` pressed: the bevel's top line is dark.
bool DrawnPressed(Document& document, const ToolButton& button) {
    // Paints the whole bar into a recorder and searches its calls, so the answer reflects what is
    // drawn and not a flag in the button.
    RecordingDrawContext context;
    ToolBarDraw(document, context, Rect{0, 0, 640, 57});
    const std::string top =
        "line " + std::to_string(button.left) + ",3-" + std::to_string(button.right - 1) + ",3 ";
    const auto lines = context.Calls(top);
    // The last matching line counts, as later drawing covers earlier. A button that was not drawn
    // has no such line and reads as not pressed.
    return !lines.empty() && lines.back() == top + "dark";
}

// The distance is in pixels from the press, and negative is to the left.
struct JustificationCase {
    bool bigText;
    int16_t start;
    int dx;
    int16_t expected;
};

// The step is the distance over 16, cut toward zero, added to the starting value and held to the
// tool's range. From left, 40 pixels are 2 steps and reach right; 100 are 6 and stop at justify,
// or at right for big text. So -15 changes nothing, while -16 goes back one.
TEST_F(DragButtonTest, JustificationStepsEverySixteenPixelsWithinTheToolsLimit) {
    const JustificationCase cases[] = {
        {false, justLeft, 40, justRight},     {false, justLeft, 100, justJustify},
        {true, justLeft, 40, justRight},      {true, justLeft, 100, justRight},
        {false, justLeft, 15, justLeft},      {false, justCentre, -15, justCentre},
        {false, justJustify, -16, justRight}, {false, justRight, -200, justLeft},
        {false, justCentre, 0, justCentre},
    };
    for (const JustificationCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.bigText) + " " + std::to_string(c.start) + " " +
                     std::to_string(c.dx));
        ToolButtonsKill(document());
        int16_t& setting =
            c.bigText ? preferences.bigTextJustification : preferences.textJustification;
        setting = c.start;
        ToolButton& button = AddJustification(c.bigText ? bigTextJustParams : textJustParams);
        recalcCalls = 0;
        // Distances count from the press and do not add up: 20 and then 40 pixels give 2 steps in
        // the end, not 1 + 2. The vertical part plays no role.
        Gesture(button, {Point{c.dx / 2, 3}, Point{c.dx, 0}});
        EXPECT_EQ(setting, c.expected);
        // The page is rebuilt at the end even when nothing changed.
        EXPECT_EQ(recalcCalls, 1);
    }
}

// Moves store the setting and repaint the button, but the page is rebuilt just once, at the
// release. A move to 20 pixels is still one step, so nothing is repainted.
TEST_F(DragButtonTest, JustificationIsStoredAndRepaintedAtOnceWhileDragging) {
    document().now.tool = toolText;
    preferences.textJustification = justLeft;
    ToolButton& button = AddJustification(textJustParams);
    PressOn(button);
    EXPECT_TRUE(DrawnPressed(document(), button));
    EXPECT_TRUE(Invalidated(button));
    EXPECT_GE(view.updates, 1);
    view.Clear();
    MoveBy(16, 0);
    EXPECT_EQ(preferences.textJustification, justCentre);
    EXPECT_TRUE(Invalidated(button));
    EXPECT_EQ(view.updates, 1);
    view.Clear();
    MoveBy(20, 0); // the same value: no repaint
    EXPECT_EQ(view.updates, 0);
    EXPECT_EQ(recalcCalls, 0);
    Release();
    EXPECT_FALSE(DrawnPressed(document(), button));
    EXPECT_TRUE(Invalidated(button));
    EXPECT_EQ(recalcCalls, 1);
}

// Cancelling ends the drag without a release, and the pressed look must go with it.
TEST_F(DragButtonTest, DroppedDragLeavesNoButtonPressed) {
    ToolButton& button = AddButton(buttonRuleMode);
    PressOn(button);
    EXPECT_TRUE(DrawnPressed(document(), button));
    session.Cancel();
    EXPECT_FALSE(DrawnPressed(document(), button));
}

// The parameter packs the pen's size together with flags for a round pen and for offering a choice
// of shape. A negative vertical distance is upward.
struct ShapeCase {
    const char* name;
    uint16_t start;
    int dx;
    int dy;
    uint16_t expected;
};

// Size moves one per 8 pixels sideways, cut toward zero and held to 1 to 12: 2 and 30 pixels give
// 2 + 3 = 5. Shape changes only beyond 16 pixels, up for round and down for square, and only where
// the tool offers it; 16 exactly leaves it alone. The offer flag itself survives the drag.
TEST_F(DragButtonTest, ShapeSizeSetsSizeAndShapeAsTheToolOffers) {
    const ShapeCase cases[] = {
        {"offered: right and up makes it round", 2 | penOffersShape, 30, -20,
         5 | penRound | penOffersShape},
        {"not offered: the size alone", 2, 30, -20, 5},
        {"down makes a round pen square", 3 | penRound | penOffersShape, 0, 17, 3 | penOffersShape},
        {"within 16 pixels the shape stays", 3 | penOffersShape, 8, -16, 4 | penOffersShape},
        {"long drags stop at 12", 1 | penRound | penOffersShape, 500, 0,
         12 | penRound | penOffersShape},
        {"and at 1", 9, -500, 0, 1},
        {"truncation towards zero", 4, -7, 0, 4},
        {"bits 12 and 13 are cleared", 0x3000 | 4 | penOffersShape, 0, 0, 4 | penOffersShape},
        {"a size of 0 becomes 1", 0, 0, 0, 1},
    };
    document().now.tool = toolPencil;
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ToolButtonsKill(document());
        preferences.pencilParam = c.start;
        ToolButton& button = AddButton(buttonShapeSize, &preferences.pencilParam);
        Gesture(button, {Point{c.dx / 2, c.dy / 2}, Point{c.dx, c.dy}});
        EXPECT_EQ(preferences.pencilParam, c.expected);
    }
    // Its tools keep no floating page.
    EXPECT_EQ(recalcCalls, 0);
}

// The shape is worked out anew from the press at each move: 20 pixels up is round, and 10 up is
// back to the square pen the drag began with.
TEST_F(DragButtonTest, ShapeComesBackWhenThePointerReturnsWithinSixteenPixels) {
    preferences.drawParam = 2 | penOffersShape;
    ToolButton& button = AddButton(buttonShapeSize, &preferences.drawParam);
    PressOn(button);
    MoveBy(0, -20);
    EXPECT_EQ(preferences.drawParam, 2 | penRound | penOffersShape);
    MoveBy(0, -10);
    EXPECT_EQ(preferences.drawParam, 2 | penOffersShape);
    Release();
}

// Starting modes, pixels dragged and the modes expected at the end.
struct RuleCase {
    uint8_t hori;
    uint8_t vert;
    int dx;
    int dy;
    uint8_t expectedHori;
    uint8_t expectedVert;
};

// Sideways movement sets the horizontal mode and vertical movement the vertical one, a step per 8
// pixels, each held to 0 to 3. From 2 and 1, a drag of (-8, 15) gives 2 - 1 = 1 and 1 + 1 = 2, as
// 15 / 8 is cut to 1.
TEST_F(DragButtonTest, RuleModeSetsBothRulingsWithinTheirLimits) {
    const RuleCase cases[] = {
        {0, 0, 24, 8, 3, 1},  {0, 0, 1000, 1000, 3, 3}, {3, 3, -1000, -1000, 0, 0},
        {2, 1, -8, 15, 1, 2}, {1, 1, 7, -7, 1, 1},      {3, 2, -100, 0, 0, 2},
    };
    document().now.tool = toolSelect;
    ToolButton& button = AddButton(buttonRuleMode);
    // One button serves all the cases, since the modes are kept in the preferences and a new drag
    // starts from what they hold.
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        preferences.horiRuleMode = c.hori;
        preferences.vertRuleMode = c.vert;
        recalcCalls = 0;
        Gesture(button, {Point{c.dx / 3, c.dy / 3}, Point{c.dx, c.dy}});
        EXPECT_EQ(preferences.horiRuleMode, c.expectedHori);
        EXPECT_EQ(preferences.vertRuleMode, c.expectedVert);
        // The rebuild comes once per drag, also for (7, -7), which changes neither mode.
        EXPECT_EQ(recalcCalls, 1);
    }
}

} // namespace
