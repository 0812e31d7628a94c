// The buttons a click steps on: Transparent, Character, Picture Squish and Compounds.
#include "option_fixture.h"

#include "recording_draw_context.h"

namespace {

using ToggleTest = OptionButtonTest;

TEST_F(ToggleTest, TransparentClickTogglesAndRebuildsTheFloatingPage) {
    document().now.tool = toolText;
    ToolButton& button = AddButton(buttonTransparent);
    preferences.selectTransparent = 0;

    Click(button);
    EXPECT_EQ(preferences.selectTransparent, 1);
    EXPECT_EQ(recalcCalls, 1);
    EXPECT_TRUE(Invalidated(button));

    // Forgets the area marked by the first click, so that the check below can be met only by the
    // second.
    view.Clear();
    Click(button);
    EXPECT_EQ(preferences.selectTransparent, 0);
    EXPECT_EQ(recalcCalls, 2);
    EXPECT_TRUE(Invalidated(button));
}

// The press is at 10,10 of the button, so the moves end at x 50 and at y 40, both outside. The
// first move stays inside, which shows that it is the place of the release that counts.
TEST_F(ToggleTest, ReleaseOutsideTheButtonChangesNothing) {
    ToolButton& button = AddButton(buttonTransparent);
    preferences.selectTransparent = 0;
    // Out past the right edge, and out below the button (y 35 is outside).
    for (Point away : {Point{40, 0}, Point{0, 30}}) {
        Gesture(button, {Point{5, 5}, away});
        EXPECT_EQ(preferences.selectTransparent, 0);
    }
    EXPECT_EQ(recalcCalls, 0);
}

// While the button is held the preference is untouched and the bar draws a traced face with the
// state to come. Moving off the button takes that face away, and the release there changes
// nothing.
TEST_F(ToggleTest, HeldButtonShowsTheStateAReleaseWouldGive) {
    ToolButton& button = AddButton(buttonTransparent);
    preferences.selectTransparent = 0;
    PressOn(button);
    {
        RecordingDrawContext context;
        ToolBarDraw(document(), context, Rect{0, 0, 640, 57});
        // The traced face is drawn last over the button's own, pressed, with the next icon.
        EXPECT_EQ(context.Calls("icon 257").size(), 1u);
        EXPECT_EQ(context.Calls("icon 256").size(), 1u);
    }
    MoveBy(100, 0);
    {
        RecordingDrawContext context;
        ToolBarDraw(document(), context, Rect{0, 0, 640, 57});
        EXPECT_TRUE(context.Calls("icon 257").empty());
    }
    Release();
    EXPECT_EQ(preferences.selectTransparent, 0);
}

// The flag switched is the one the button was given, here bigTextAuto. Manual mode has no icon, so
// the traced button holds 0 on the way to it and 258 on the way back.
TEST_F(ToggleTest, CharacterClickTogglesTheToolsAutomaticFlag) {
    document().now.tool = toolBigText;
    ToolButton& button = AddButton(buttonCharacter, &preferences.bigTextAuto);
    preferences.bigTextAuto = 1;

    // While held, the manual state it would give shows as an empty face.
    PressOn(button);
    EXPECT_TRUE(document().bar.tracedButton.active);
    EXPECT_EQ(document().bar.tracedButton.iconID, 0);
    Release();
    EXPECT_EQ(preferences.bigTextAuto, 0);
    EXPECT_EQ(recalcCalls, 1);

    PressOn(button);
    EXPECT_EQ(document().bar.tracedButton.iconID, 258);
    Release();
    EXPECT_EQ(preferences.bigTextAuto, 1);
    EXPECT_EQ(recalcCalls, 2);
}

TEST_F(ToggleTest, CharacterRepaintsAfterEveryPressButRebuildsOnlyOnAChange) {
    ToolButton& button = AddButton(buttonCharacter, &preferences.lineAuto);
    preferences.lineAuto = 0;
    Gesture(button, {Point{60, 0}});
    EXPECT_EQ(preferences.lineAuto, 0);
    EXPECT_EQ(recalcCalls, 0);
    // The trace's own repaints aside, the release marks the button once more.
    size_t marks = 0;
    for (const Rect& area : view.invalidated)
        if (area == Rect{button.left - 1, 2, button.right + 1, 36}) ++marks;
    // A lower bound, so further repaints while the button is held do not fail the test.
    EXPECT_GE(marks, 3u);
}

// With no flag to switch the press is refused at once: no session is left running and no traced
// face is shown.
TEST_F(ToggleTest, CharacterWithoutAutomaticModeIgnoresPresses) {
    ToolButton& button = AddButton(buttonCharacter, nullptr);
    const Preferences before = preferences;
    PressOn(button);
    EXPECT_FALSE(session.Active());
    EXPECT_FALSE(document().bar.tracedButton.active);
    EXPECT_EQ(preferences, before);
    EXPECT_EQ(recalcCalls, 0);
}

// Four clicks from 0 go 1, 2, 0, 1, so the list includes the wrap after 2 and one step beyond it;
// each click rebuilds once.
TEST_F(ToggleTest, PictureScalingCyclesDirectProportionalFree) {
    document().now.tool = toolSelect;
    ToolButton& button = AddButton(buttonPictureSquish);
    preferences.pictureSquish = 0;
    const uint8_t expected[] = {1, 2, 0, 1};
    for (uint8_t squish : expected) {
        Click(button);
        EXPECT_EQ(preferences.pictureSquish, squish);
    }
    EXPECT_EQ(recalcCalls, 4);
}

// Values outside the known states go to 0 on the next click: 7 is not stepped to 8, nor 5 to 6,
// and the negative -3 is treated the same.
TEST_F(ToggleTest, TogglesAdvanceOddValuesToTheirFirstState) {
    ToolButton& squish = AddButton(buttonPictureSquish);
    ToolButton& compounds = AddButton(buttonCompounds, &preferences.drawParam);
    ToolButton& transparent = AddButton(buttonTransparent);
    preferences.pictureSquish = 7;
    preferences.compounds = 5;
    preferences.selectTransparent = -3;
    Click(squish);
    Click(compounds);
    Click(transparent);
    EXPECT_EQ(preferences.pictureSquish, 0);
    EXPECT_EQ(preferences.compounds, 0);
    EXPECT_EQ(preferences.selectTransparent, 0);
}

// The icon shown while held is that of the state to come: 266, off, while compounds is still 1.
// The button works on preferences.compounds although it is handed the address of drawParam.
TEST_F(ToggleTest, CompoundsToggleShowsTheOtherIconWhileHeld) {
    document().now.tool = toolLine;
    ToolButton& button = AddButton(buttonCompounds, &preferences.drawParam);
    const uint16_t pen = preferences.drawParam;
    preferences.compounds = 1;
    PressOn(button);
    EXPECT_EQ(document().bar.tracedButton.iconID, 266);
    Release();
    EXPECT_EQ(preferences.compounds, 0);
    PressOn(button);
    EXPECT_EQ(document().bar.tracedButton.iconID, 265);
    Release();
    EXPECT_EQ(preferences.compounds, 1);
    // The pen it is given is not its datum.
    EXPECT_EQ(preferences.drawParam, pen);
}

} // namespace
