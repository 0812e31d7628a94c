// The Big Text tool through the canvas's entry points, with a fonts double of known glyphs.
#include "text_fixture.h"

#include "convert/text.h"
#include "tools/framework/tool_button.h"

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

class BigTextToolTest : public TextToolTest {
protected:
    // The base SetUp runs first, then the preferences and glyphs are set, and the tool is selected
    // last so that it starts with them in place.
    void SetUp() override {
        TextToolTest::SetUp();
        preferences.bigTextAuto = 1;
        preferences.bigTextJustification = justLeft;
        fonts.metrics = FontMetrics{3, 4, 4, 2};
        // H is three cells wide but advances by 4, which leaves an empty column before the next
        // letter. The i is one cell wide and advances by 2.
        fonts.advances.fill(4);
        fonts.glyphs['H'] = {"#.#", "###", "#.#"};
        fonts.glyphs['i'] = {"#", ".", "#"};
        fonts.advances['i'] = 2;
        // 233 is the byte 0xE9, which the non-ASCII test types.
        fonts.glyphs[233] = {"###", "##.", "###"};
        ToolSelect(*document, toolBigText);
    }
    FakeFonts fonts;
};

TEST_F(BigTextToolTest, ButtonsAreCharacterTransparentJustificationAndFont) {
    std::vector<int16_t> classes;
    for (const auto& button : document->bar.optionButtons) classes.push_back(button->buttonClass);
    EXPECT_EQ(classes, (std::vector<int16_t>{buttonCharacter, buttonTransparent,
                                             buttonJustification, buttonBigTextFont}));
    EXPECT_EQ(document->bar.optionButtons[0]->pointer, &preferences.bigTextAuto);
    EXPECT_EQ(document->bar.optionButtons[2]->pointer, &bigTextJustParams);
}

TEST_F(BigTextToolTest, WithoutARectangleKeysChooseTheDrawCharacter) {
    Type("#");
    // A printable key also turns the automatic character off, and Backspace turns it on again.
    // Neither key starts a floating page.
    EXPECT_EQ(preferences.toolCharacter, '#');
    EXPECT_EQ(preferences.bigTextAuto, 0);
    Type("\b");
    EXPECT_EQ(preferences.bigTextAuto, 1);
    EXPECT_EQ(document->now.floating, 0);
}

TEST_F(BigTextToolTest, ANewRectangleShowsOneEmptyLineOfTheFontsHeight) {
    Click(64, 1);
    ASSERT_EQ(document->now.floating, 1);
    EXPECT_EQ(Front(), Rows(3, std::string(10, '.')));
}

TEST_F(BigTextToolTest, TypedLettersAreDrawnWithThemselvesOrTheDrawCharacter) {
    Click(64, 1);
    Type("Hi");
    // H covers columns 0 to 2 and advances by 4, so the i stands in column 4.
    EXPECT_EQ(Front(), (Rows{"H.H.i.....", "HHH.......", "H.H.i....."}));
    preferences.bigTextAuto = 0;
    preferences.toolCharacter = '@';
    // The typed text stays; the recalculation draws it again with the changed preferences.
    ToolRecalculate();
    EXPECT_EQ(Front(), (Rows{"@.@.@.....", "@@@.......", "@.@.@....."}));
}

TEST_F(BigTextToolTest, EveryByteIsTextHereAndNonAsciiIsFoldedInTheCells) {
    Click(64, 1);
    Type("\xE9");
    EXPECT_TRUE(messages.shown.empty());
    // The buffer keeps the byte as it was typed. The fold to "e" shows in the drawn cells, while
    // the shape is still that of glyph 233.
    EXPECT_EQ(Buffer(), "\xE9");
    EXPECT_EQ(Front(), (Rows{"eee.......", "ee........", "eee......."}));
}

TEST_F(BigTextToolTest, EnterAddsALineAndBackspaceTakesItAway) {
    Click(64, 1);
    Type("H\r");
    // Two lines of three rows each. Backspace removes the line break and leaves one line.
    EXPECT_EQ(document->now.front.height, 6);
    Type("\b");
    EXPECT_EQ(document->now.front.height, 3);
}

TEST_F(BigTextToolTest, TheFontSettingsReachTheFontEngine) {
    Click(64, 1);
    preferences.bigTextFont = Preferences::TextField<32>("Serif Face");
    preferences.bigTextSize = 40;
    preferences.bigTextBold = 1;
    preferences.bigTextItalic = 1;
    // Requests made so far are dropped, so the one checked below comes from the recalculation.
    fonts.requests.clear();
    ToolRecalculate();
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // requested.
    ASSERT_FALSE(fonts.requests.empty());
    EXPECT_EQ(fonts.requests.back(), (FontRequest{"Serif Face", 40, true, true}));
}

TEST_F(BigTextToolTest, JustificationIndentsTheLetters) {
    Click(64, 1);
    Type("H");
    preferences.bigTextJustification = justRight;
    ToolRecalculate();
    // The line counts as wide as its advance, 4 with the empty column after H, so it is indented
    // by 10 - 4 = 6.
    EXPECT_EQ(Front()[0], "......H.H.");
}

TEST_F(BigTextToolTest, AFailedRenderingKeepsThePageThatWasThere) {
    Click(64, 1);
    Type("H");
    const Rows before = Front();
    // Without a fonts port the next letter can't be rendered: the old page must stay and one
    // message appear. The double is put back before the checks.
    SetFontsPort(nullptr);
    Type("i");
    SetFontsPort(&fonts);
    EXPECT_EQ(Front(), before);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(BigTextToolTest, TheBigTextIsPutDownWithTheTextToolsRules) {
    Click(64, 1);
    Type("H");
    // Choosing another tool merges the letters into the drawing, starting at the clicked cell in
    // column 64 of row 1.
    ToolSelect(*document, toolSelect);
    EXPECT_EQ(BackRow(1, 64, 4), "H H ");
    EXPECT_EQ(BackRow(2, 64, 4), "HHH ");
}

} // namespace
