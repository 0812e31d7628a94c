// Typing the draw character.
#include "option_fixture.h"

#include "base/strings.h"
#include "tools/framework/character_key.h"

namespace {

// Sends key codes straight to CharacterKey, with the automatic flag of whichever tool the test
// plays, or null for a tool without one.
class CharacterKeyTest : public OptionButtonTest {
protected:
    void SetUp() override {
        // Must come first: it saves the preferences that TearDown puts back, and they have to be
        // saved before the changes below.
        OptionButtonTest::SetUp();
        preferences.toolCharacter = '*';
        preferences.allowNonASCII = 0;
    }
    // The tool's first option button, the Character button.
    ToolButton& MakeCharacterButton(uint8_t* autoFlag) {
        // The button list holds pointers, so this reference stays valid when the second button is
        // added.
        ToolButton& button = AddButton(buttonCharacter, autoFlag);
        AddButton(buttonShapeSize, &preferences.pencilParam);
        // Adding buttons may record areas of its own; clearing them leaves just what the key
        // invalidates.
        view.Clear();
        return button;
    }
    void Key(uint8_t* autoFlag, int code) {
        // Codes above 127 turn negative here, 200 into -56, and must still come out as 200 in the
        // preference.
        CharacterKey(document(), autoFlag, static_cast<int8_t>(code));
    }
};

TEST_F(CharacterKeyTest, TypedLetterBecomesTheDrawCharacterAndTheToolGoesManual) {
    document().now.tool = toolPencil;
    preferences.pencilAuto = 1;
    ToolButton& button = MakeCharacterButton(&preferences.pencilAuto);
    Key(&preferences.pencilAuto, 'x');
    EXPECT_EQ(preferences.toolCharacter, 'x');
    // The key clears the flag through the pointer, since in automatic mode the typed character
    // would not be used.
    EXPECT_EQ(preferences.pencilAuto, 0);
    EXPECT_TRUE(Invalidated(button));
    EXPECT_EQ(recalcCalls, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CharacterKeyTest, BackspaceReturnsToAutomatic) {
    preferences.lineAuto = 0;
    ToolButton& button = MakeCharacterButton(&preferences.lineAuto);
    Key(&preferences.lineAuto, 8);
    EXPECT_EQ(preferences.lineAuto, 1);
    // Going back to automatic keeps the draw character for the next time the tool is manual.
    EXPECT_EQ(preferences.toolCharacter, '*');
    EXPECT_TRUE(Invalidated(button));
    EXPECT_EQ(recalcCalls, 1);
}

TEST_F(CharacterKeyTest, OnlyPrintableAsciiIsTakenUnlessNonAsciiIsAllowed) {
    struct Case {
        int code;
        bool allowed;
        uint8_t expected; // '*' where refused
    } cases[] = {
        {32, false, 32}, {127, false, 127}, {27, false, '*'}, {128, false, '*'}, {200, false, '*'},
        {0, false, '*'}, {200, true, 200},  {7, true, 7},     {27, true, 27},
    };
    MakeCharacterButton(&preferences.circleAuto);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The cases share one document and one set of preferences, so each starts from the same
        // state.
        preferences.toolCharacter = '*';
        preferences.circleAuto = 1;
        preferences.allowNonASCII = c.allowed ? 1 : 0;
        messages.shown.clear();
        recalcCalls = 0;
        Key(&preferences.circleAuto, c.code);
        EXPECT_EQ(preferences.toolCharacter, c.expected);
        // Both ends of the range count, 32 and 127. A refused key must leave the flag, the
        // character and the floating page alone and show one error.
        const bool taken = c.allowed || (c.code >= 32 && c.code <= 127);
        EXPECT_EQ(preferences.circleAuto, taken ? 0 : 1);
        EXPECT_EQ(recalcCalls, taken ? 1 : 0);
        if (taken) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].icon, AlertIcon::error);
            EXPECT_EQ(messages.shown[0].text, StringText(401));
        }
    }
}

TEST_F(CharacterKeyTest, BackspaceWithoutAutomaticModeIsAnOrdinaryKey) {
    document().now.tool = toolBucket;
    MakeCharacterButton(nullptr);
    // With no flag to set, code 8 falls to the range check and is refused as below 32.
    Key(nullptr, 8);
    EXPECT_EQ(preferences.toolCharacter, '*');
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, StringText(401));

    preferences.allowNonASCII = 1;
    Key(nullptr, 8);
    // Once other codes are allowed, 8 itself becomes the character.
    EXPECT_EQ(preferences.toolCharacter, 8);

    Key(nullptr, 'o');
    EXPECT_EQ(preferences.toolCharacter, 'o');
}

TEST_F(CharacterKeyTest, ArrowsScrollTheViewAndLeaveTheCharacterAlone) {
    // Wider than the 20 columns in view, so there is room to scroll.
    document().now.back.width = 100;
    document().view.textColumns = 20;
    document().view.textRows = 10;
    preferences.pencilAuto = 1;
    MakeCharacterButton(&preferences.pencilAuto);
    // Codes 28 to 31 lie below 32, so they have to be handled before the range check or they would
    // raise the error.
    Key(&preferences.pencilAuto, 29);
    Key(&preferences.pencilAuto, 31);
    EXPECT_EQ(document().view.scrollCol, 1);
    EXPECT_EQ(document().view.scrollRow, 1);
    // These two undo the column and the row scrolled above.
    Key(&preferences.pencilAuto, 28);
    Key(&preferences.pencilAuto, 30);
    EXPECT_EQ(document().view.scrollCol, 0);
    EXPECT_EQ(document().view.scrollRow, 0);
    EXPECT_EQ(preferences.toolCharacter, '*');
    EXPECT_EQ(preferences.pencilAuto, 1);
    EXPECT_EQ(recalcCalls, 0);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
