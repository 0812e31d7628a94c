/*
 * Presses, drags and releases the mouse on the tool strip of a document and checks the effect on
 * the current tool, the option buttons, the help area and the Send Email button. `session` carries
 * a press through to its release, while `document->bar.tracedButton` holds the button being traced
 * in between. `view` records invalidated rectangles and updates, so tests that look at a single
 * call clear it first. Tool buttons take hits from y 3 to 34, and option buttons are laid out from
 * x 315 rightwards.
 */
#include "framework_fixture.h"

#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "window/doc_pointer.h"

#include <gtest/gtest.h>

using Events = std::vector<std::string>;

class ToolBar : public FrameworkTest {
protected:
    // Presses at `press`, moves through `moves` and releases at the last point.
    void Click(Point press, const std::vector<Point>& moves = {}) {
        // A failed ASSERT in a helper returns from the helper only, so the calling test would
        // still run its own checks.
        ASSERT_TRUE(session.Press(*document, At(press.x, press.y)));
        Point last = press;
        for (Point p : moves) {
            session.Step(At(p.x, p.y));
            // Sampled after the step, so there is one entry per move and none for the press
            // itself.
            pressedLook.push_back(document->bar.tracedButton.active &&
                                  document->bar.tracedButton.pressed);
            last = p;
        }
        session.Release(At(last.x, last.y, false));
    }

    // Grows over successive Click calls and is not emptied between them.
    std::vector<bool> pressedLook;
};

TEST_F(ToolBar, ReleaseOverAToolButtonSelectsTheTool) {
    Click({120, 10});
    EXPECT_EQ(document->now.tool, toolPencil);
    EXPECT_FALSE(document->bar.tracedButton.active);
}

TEST_F(ToolBar, ReleaseOutsideSelectsNothingAndMovingBackTogglesThePressedLook) {
    UseFakeTools();
    // Pencil covers x 108 to 139. The moves go below it, onto the neighbouring button, back
    // inside, and to y 35, the first row below the hit area. Only the third counts as over the
    // button, and the release happens at the last point, outside.
    Click({120, 10}, {{120, 40}, {150, 10}, {121, 20}, {120, 35}});
    EXPECT_EQ(pressedLook, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(document->now.tool, toolSelect);
    EXPECT_TRUE(fake::Only({"active", "buttons"}).empty());
    EXPECT_FALSE(document->bar.tracedButton.active);
}

TEST_F(ToolBar, TheHeldButtonShowsItsPressedFaceAtOnce) {
    ASSERT_TRUE(session.Press(*document, At(250, 10)));
    const TracedButton& traced = document->bar.tracedButton;
    EXPECT_TRUE(traced.active);
    EXPECT_TRUE(traced.pressed);
    EXPECT_EQ(traced.iconID, 136);
    // The right edge is exclusive: 243 + 32 = 275. The invalidated rectangle below adds one pixel
    // on each side for the frame.
    EXPECT_EQ(traced.left, 243);
    EXPECT_EQ(traced.right, 275);
    ASSERT_FALSE(view.invalidated.empty());
    EXPECT_EQ(view.invalidated.back(), (Rect{242, 2, 276, 36}));
    // The update has to come before the release, or the pressed face would not be seen while the
    // button is held.
    EXPECT_GE(view.updates, 1);
    session.Release(At(250, 10, false));
    EXPECT_EQ(document->now.tool, toolCircle);
}

TEST_F(ToolBar, PressingTheCurrentToolRunsTheSwitchAgain) {
    UseFakeTools();
    ToolSelect(*document, toolText);
    // Drops the events of the ToolSelect above, so what remains comes from the click.
    fake::events.clear();
    Click({45, 10});
    EXPECT_EQ(fake::Only({"active"}), (Events{"active 1 0", "active 1 1"}));
}

// The button hands its command back to whoever runs the press, once, and only when the
// release is over it.
TEST_F(ToolBar, SendEmailIsChosenOnlyOnAReleaseOverIt) {
    Click({610, 20});
    EXPECT_EQ(session.TakeChosenCommand(), commandSendEmail);
    // Taking the command also clears it, so a second read gives 0.
    EXPECT_EQ(session.TakeChosenCommand(), 0);
    Click({610, 20}, {{500, 20}});
    EXPECT_EQ(session.TakeChosenCommand(), 0);
    Click({120, 10});
    EXPECT_EQ(session.TakeChosenCommand(), 0);
}

TEST_F(ToolBar, TheSendEmailButtonItselfChangesNothing) {
    // A copy, because the comparison after the click needs the bytes as they were before it.
    const std::vector<uint8_t> before = document->now.back.data;
    Click({610, 20});
    // The button was traced and is raised again; nothing else happened.
    EXPECT_FALSE(document->bar.tracedButton.active);
    EXPECT_FALSE(session.Active());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(document->windowDirty);
    EXPECT_EQ(document->now.back.data, before);
    EXPECT_EQ(document->now.tool, toolSelect);
    ASSERT_FALSE(view.invalidated.empty());
    const int left = document->bar.buttonStart;
    EXPECT_EQ(view.invalidated.back(), (Rect{left - 1, 2, left + 33, 36}));
}

TEST_F(ToolBar, AToggleOptionButtonReusesTheTrace) {
    ToolButtonInit(*document, buttonTransparent, nullptr);
    // The click flips this from 0 to 1. The second click ends at y 50, below the button, so the
    // value must still be 1 afterwards.
    preferences.selectTransparent = 0;
    Click({320, 10});
    EXPECT_EQ(preferences.selectTransparent, 1);
    Click({320, 10}, {{320, 50}});
    EXPECT_EQ(preferences.selectTransparent, 1);
}

TEST_F(ToolBar, PressesBetweenButtonsOrBelowThemDoNothing) {
    ToolButtonInit(*document, buttonTransparent, nullptr);
    ToolButtonInit(*document, buttonTransparent, nullptr);
    // The two option buttons cover 315 to 346 and 348 to 379, so x 347 is the gap. The other
    // points are just below a button, right of the option buttons, and between Select and Text.
    for (Point p : {Point{347, 10}, Point{320, 36}, Point{500, 10}, Point{37, 10}}) {
        EXPECT_FALSE(session.Press(*document, At(p.x, p.y))) << p.x << "," << p.y;
    }
    EXPECT_EQ(document->now.tool, toolSelect);
}

TEST_F(ToolBar, PlacingOfEachPartOfTheStrip) {
    ToolButtonInit(*document, buttonTransparent, nullptr);
    ToolButtonInit(*document, buttonCompounds, &preferences.drawParam);
    preferences.selectTransparent = 0;
    struct Case {
        Point point;
        // Pointer, title index and detail index packed into one number; 0 means that nothing is
        // there.
        uint32_t placing;
    };
    const Case cases[] = {
        {{120, 10}, Placing(cursorHand, 9, 10)},    // Pencil
        {{3, 34}, Placing(cursorHand, 1, 2)},       // Select, bottom-left pixel
        {{120, 36}, Placing(cursorArrow, 24, 25)},  // help area
        {{610, 50}, Placing(cursorArrow, 24, 25)},  // help area beats Send Email
        {{610, 20}, Placing(cursorHand, 22, 23)},   // Send Email
        {{639, 2}, Placing(cursorHand, 22, 23)},    // right of it, still x > buttonStart
        {{320, 20}, Placing(cursorHand, 105, 107)}, // Transparent, opaque
        {{347, 20}, 0},                             // the gap between the option buttons
        {{350, 35}, Placing(cursorHand, 128, 129)}, // Compounds, y not tested
        {{500, 20}, 0},
        {{36, 20}, 0}, // between two tool buttons
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolBarPlacing(*document, c.point), c.placing) << c.point.x << "," << c.point.y;
}

TEST_F(ToolBar, MovingBetweenOptionButtonsEmptiesTheHelpAndShowsTheArrow) {
    ToolButtonInit(*document, buttonTransparent, nullptr);
    ToolButtonInit(*document, buttonTransparent, nullptr);
    ASSERT_TRUE(DocumentRefreshPointer(*document, {320, 20}));
    EXPECT_EQ(view.pointer, int(cursorHand));
    EXPECT_EQ(document->bar.titleIndex, 105);
    // The gap has placing 0, yet the call still returns true: it shows the arrow and replaces the
    // pair 105, 107 with zeros.
    ASSERT_TRUE(DocumentRefreshPointer(*document, {347, 20}));
    EXPECT_EQ(view.pointer, int(cursorArrow));
    EXPECT_EQ(document->bar.titleIndex, 0);
    EXPECT_EQ(document->bar.detailIndex, 0);
    // Stays true with both indexes 0, which tells an emptied help area from that of a new
    // document.
    EXPECT_TRUE(document->bar.placingShown);
}

TEST_F(ToolBar, ButtonInitAppendsOneAfterAnother) {
    EXPECT_EQ(ToolButtonInit(*document, buttonCharacter, &preferences.bigTextAuto), 0u);
    EXPECT_EQ(ToolButtonInit(*document, buttonBigTextFont, nullptr), 0u);
    EXPECT_EQ(ToolButtonInit(*document, buttonShapeSize, &preferences.drawParam), 0u);
    ASSERT_EQ(document->bar.optionButtons.size(), 3u);
    const ToolButton& font = *document->bar.optionButtons[1];
    // Each button starts one pixel after the previous right edge: 315 + 32 = 347, then 348 + 96 =
    // 444, then 445 + 32 = 477. buttonEnd is the next free left edge, 478.
    EXPECT_EQ(font.left, 348);
    EXPECT_EQ(font.right, 444);
    EXPECT_EQ(font.buttonClass, buttonBigTextFont);
    EXPECT_EQ(document->bar.optionButtons[2]->left, 445);
    EXPECT_EQ(document->bar.optionButtons[2]->pointer, &preferences.drawParam);
    EXPECT_EQ(document->bar.buttonEnd, 478);
    EXPECT_EQ(view.invalidated,
              (std::vector<Rect>{{314, 2, 348, 36}, {347, 2, 445, 36}, {444, 2, 478, 36}}));
}

TEST_F(ToolBar, ButtonInitRefusesAnUnknownClass) {
    // numButtonClasses is one past the last valid class. The refusal reports an error and a
    // message and leaves the strip as it was.
    EXPECT_NE(ToolButtonInit(*document, numButtonClasses, nullptr), 0u);
    EXPECT_TRUE(document->bar.optionButtons.empty());
    EXPECT_EQ(document->bar.buttonEnd, firstOptionLeft);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(ToolBar, ButtonsKillInvalidatesTheirStripAndReturnsTo315) {
    ToolButtonInit(*document, buttonCharacter, nullptr);
    ToolButtonInit(*document, buttonShapeSize, &preferences.drawParam);
    view.Clear();
    ToolButtonsKill(*document);
    EXPECT_TRUE(document->bar.optionButtons.empty());
    EXPECT_EQ(document->bar.buttonEnd, 315);
    // From one pixel left of 315 to one pixel right of the old buttonEnd, 381, so the range must
    // be taken before buttonEnd is reset.
    EXPECT_EQ(view.invalidated, (std::vector<Rect>{{314, 2, 382, 36}}));

    // With no buttons only the 2-pixel strip around buttonEnd is marked.
    view.Clear();
    ToolButtonsKill(*document);
    EXPECT_EQ(view.invalidated, (std::vector<Rect>{{314, 2, 316, 36}}));
}

TEST_F(ToolBar, ButtonInvalMarksOneButton) {
    ToolButtonInit(*document, buttonCharacter, nullptr);
    ToolButtonInit(*document, buttonBigTextFont, nullptr);
    view.Clear();
    ToolButtonInval(*document, 1);
    EXPECT_EQ(view.invalidated, (std::vector<Rect>{{347, 2, 445, 36}}));
    view.Clear();
    // With two buttons, index 2 is the first one out of range; it and -1 are ignored.
    ToolButtonInval(*document, 2);
    ToolButtonInval(*document, -1);
    EXPECT_TRUE(view.invalidated.empty());
}
