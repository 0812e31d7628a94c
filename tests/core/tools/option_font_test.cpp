// The Big Text Font button: the font, size and style parts, and its font dialog.
#include "option_fixture.h"

#include "ports/font_chooser_port.h"
#include "prefs/fonts.h"

#include <cstring>
#include <optional>

namespace {

// A font dialog double: records what it was opened with and answers as told.
class ScriptedChooser final : public FontChooserPort {
public:
    // Registers itself as the port for its own lifetime. As a member of the test class it is in
    // place before SetUp and is still there when TearDown cancels the session.
    ScriptedChooser() { SetFontChooserPort(this); }
    ~ScriptedChooser() override { SetFontChooserPort(nullptr); }
    std::optional<FontChoice> Choose(const FontChoice& initial) override {
        opened.push_back(initial);
        return answer;
    }
    std::vector<FontChoice> opened;
    // Left empty, this stands for a dialog the user cancelled.
    std::optional<FontChoice> answer;
};

std::string BigTextFont() {
    return preferences.bigTextFont.data();
}

// The fill leaves nothing of a longer earlier name behind the new one, and copying at most size -
// 1 bytes keeps the last byte zero as the terminator.
void SetBigTextFont(const char* name) {
    preferences.bigTextFont.fill(0);
    std::strncpy(preferences.bigTextFont.data(), name, preferences.bigTextFont.size() - 1);
}

class BigTextFontTest : public OptionButtonTest {
protected:
    // Replaces the global font catalogue by four known names, so that the index arithmetic of the
    // tests is fixed: Arial 0, Courier New 1, Georgia 2, Times New Roman 3. numFonts is a separate
    // global and has to be set along with fontData.
    void SetUp() override {
        OptionButtonTest::SetUp();
        savedFonts = fontData;
        savedNumFonts = numFonts;
        fontData.clear();
        for (const char* name : {"Arial", "Courier New", "Georgia", "Times New Roman"}) {
            FontData entry;
            std::strncpy(entry.name.data(), name, entry.name.size() - 1);
            fontData.push_back(entry);
        }
        numFonts = static_cast<int16_t>(fontData.size());
        document().now.tool = toolBigText;
        button = &AddButton(buttonBigTextFont);
    }
    void TearDown() override {
        fontData = savedFonts;
        numFonts = savedNumFonts;
        OptionButtonTest::TearDown();
    }

    // The three parts of the face: the name above y 19, size and style below it.
    static constexpr int fontY = 10;
    static constexpr int lowerY = 25;
    // Offsets from the button's left edge, one in each half of its 96 pixels.
    static constexpr int sizeX = 10;
    static constexpr int styleX = 80;

    ToolButton* button = nullptr;
    ScriptedChooser chooser;
    std::vector<FontData> savedFonts;
    int16_t savedNumFonts = 0;
};

TEST_F(BigTextFontTest, IsNinetySixPixelsWide) {
    EXPECT_EQ(button->left, 315);
    EXPECT_EQ(button->right, 411);
}

// The change is dx / 4 rounded toward zero, added to the size at the press and then limited: -3
// gives 0 and -5 gives -1, so 12 becomes 11; 6 - 5 = 1 is raised to 4, and 120 + 100 = 220 is
// lowered to 127. The floating page is rebuilt once if the size ended up different.
TEST_F(BigTextFontTest, SizeStepsEveryFourPixelsAndStopsAtFourAnd127) {
    struct Case {
        int32_t start;
        int dx;
        int32_t expected;
    } cases[] = {{6, -20, 4}, {12, 8, 14}, {12, -3, 12}, {12, -5, 11}, {120, 400, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.dx));
        preferences.bigTextSize = c.start;
        recalcCalls = 0;
        Gesture(*button, {Point{c.dx, 0}}, sizeX, lowerY);
        EXPECT_EQ(preferences.bigTextSize, c.expected);
        EXPECT_EQ(recalcCalls, c.expected != c.start ? 1 : 0);
    }
}

// Steps count from the press, not from the last sample: 40 pixels make 22, and 0 makes 12 again.
// The rebuild depends on the final size, not on whether it changed on the way.
TEST_F(BigTextFontTest, SizeDraggedAwayAndBackRebuildsNothing) {
    preferences.bigTextSize = 12;
    Gesture(*button, {Point{40, 0}, Point{0, 0}}, sizeX, lowerY);
    EXPECT_EQ(preferences.bigTextSize, 12);
    EXPECT_EQ(recalcCalls, 0);
}

// Across sets bold and down sets italic, each on its own once the pointer is more than 8 pixels
// from the press; nearer than that the present value is kept. One release after several changes
// makes one rebuild.
TEST_F(BigTextFontTest, StyleIsSetAcrossAndDownAndKeptFromPassToPass) {
    preferences.bigTextBold = 0;
    preferences.bigTextItalic = 0;
    PressOn(*button, styleX, lowerY);
    MoveBy(9, 0);
    EXPECT_EQ(preferences.bigTextBold, 1);
    EXPECT_EQ(preferences.bigTextItalic, 0);
    MoveBy(0, 9);
    EXPECT_EQ(preferences.bigTextBold, 1);
    EXPECT_EQ(preferences.bigTextItalic, 1);
    MoveBy(0, 0); // back at the press, both kept
    EXPECT_EQ(preferences.bigTextBold, 1);
    EXPECT_EQ(preferences.bigTextItalic, 1);
    MoveBy(-9, -8); // 8 is not past the threshold
    EXPECT_EQ(preferences.bigTextBold, 0);
    EXPECT_EQ(preferences.bigTextItalic, 1);
    Release();
    EXPECT_EQ(recalcCalls, 1);
}

TEST_F(BigTextFontTest, StyleBackWhereItStartedRebuildsNothing) {
    preferences.bigTextBold = 1;
    Gesture(*button, {Point{-9, 0}, Point{9, 0}}, styleX, lowerY);
    EXPECT_EQ(preferences.bigTextBold, 1);
    EXPECT_EQ(recalcCalls, 0);
}

// The index is the one at the press plus dx / 8, held within the catalogue: 8 gives 1 + 1,
// Georgia, while 800 gives 101 and stops at 3. At 7 pixels the index is unchanged and the name is
// not rewritten, so its lower case survives.
TEST_F(BigTextFontTest, FontStepsThroughTheCatalogueEveryEightPixels) {
    SetBigTextFont("courier new"); // found without regard to case: index 1
    PressOn(*button, 40, fontY);
    MoveBy(7, 0);
    EXPECT_EQ(BigTextFont(), "courier new");
    MoveBy(8, 0);
    EXPECT_EQ(BigTextFont(), "Georgia");
    MoveBy(800, 0);
    EXPECT_EQ(BigTextFont(), "Times New Roman");
    MoveBy(-800, 0);
    EXPECT_EQ(BigTextFont(), "Arial");
    Release();
    EXPECT_EQ(recalcCalls, 1);
    EXPECT_TRUE(chooser.opened.empty());
}

// An unknown name counts as index 0, so 17 / 8 = 2 steps lead to Georgia.
TEST_F(BigTextFontTest, FontNotInTheCatalogueStartsAtTheFirst) {
    SetBigTextFont("Nowhere Sans");
    Gesture(*button, {Point{17, 0}}, 40, fontY);
    EXPECT_EQ(BigTextFont(), "Georgia");
    EXPECT_EQ(recalcCalls, 1);
}

TEST_F(BigTextFontTest, FontBackAtTheStartRebuildsNothing) {
    SetBigTextFont("Georgia");
    Gesture(*button, {Point{8, 0}, Point{0, 0}}, 40, fontY);
    EXPECT_EQ(BigTextFont(), "Georgia");
    EXPECT_EQ(recalcCalls, 0);
}

// The dialog needs more than 500 ms: the tick at exactly 500 opens nothing, and the next sample,
// 10 ms later, does. Its 3 pixels are 3 / 8 = 0 font steps, so it does not break the hold.
TEST_F(BigTextFontTest, HoldingStillOnTheNameOpensTheDialogAfterHalfASecond) {
    SetBigTextFont("Arial");
    preferences.bigTextSize = 20;
    preferences.bigTextBold = 1;
    preferences.bigTextItalic = 0;
    chooser.answer = FontChoice{"Georgia", 30, false, true};
    PressOn(*button, 40, fontY);
    HoldUntil(500);
    EXPECT_TRUE(chooser.opened.empty());
    EXPECT_TRUE(view.updates > 0);
    MoveBy(3, 0); // a move that changes no font is still holding still
    ASSERT_EQ(chooser.opened.size(), 1u);
    EXPECT_EQ(chooser.opened[0], (FontChoice{"Arial", 20, true, false}));
    EXPECT_EQ(BigTextFont(), "Georgia");
    EXPECT_EQ(preferences.bigTextSize, 30);
    EXPECT_EQ(preferences.bigTextBold, 0);
    EXPECT_EQ(preferences.bigTextItalic, 1);
    EXPECT_EQ(recalcCalls, 1);
    EXPECT_TRUE(Invalidated(*button));

    // The press has ended: the rest of it changes nothing and opens nothing.
    MoveBy(40, 0);
    // The session is still active, as MoveBy asserts, so these ticks do run; they would open a
    // second dialog if the hold were still being timed.
    HoldUntil(2000);
    Release();
    EXPECT_EQ(BigTextFont(), "Georgia");
    EXPECT_EQ(chooser.opened.size(), 1u);
    EXPECT_EQ(recalcCalls, 1);
}

// A cancelled dialog is followed by a rebuild although the preferences are equal, unlike a drag
// that comes back to its start.
TEST_F(BigTextFontTest, CancelledDialogStillRepaintsAndRebuilds) {
    SetBigTextFont("Arial");
    const Preferences before = preferences;
    PressOn(*button, 40, fontY);
    HoldUntil(600);
    Release();
    EXPECT_EQ(chooser.opened.size(), 1u);
    EXPECT_EQ(preferences, before);
    EXPECT_EQ(recalcCalls, 1);
}

// Any font change during the press rules the dialog out for the rest of it. Comparing the font
// with the one at the press would not be enough, since the second move restores Courier New.
TEST_F(BigTextFontTest, NoDialogOnceTheFontHasChangedEvenBackToTheStart) {
    SetBigTextFont("Courier New");
    PressOn(*button, 40, fontY);
    MoveBy(8, 0);
    MoveBy(0, 0);
    HoldUntil(3000);
    Release();
    EXPECT_TRUE(chooser.opened.empty());
    EXPECT_EQ(BigTextFont(), "Courier New");
}

TEST_F(BigTextFontTest, OnlyTheFontPartOffersTheDialog) {
    PressOn(*button, sizeX, lowerY);
    HoldUntil(2000);
    Release();
    PressOn(*button, styleX, lowerY);
    HoldUntil(2000);
    Release();
    EXPECT_TRUE(chooser.opened.empty());
}

TEST_F(BigTextFontTest, DialogAnswersAreBroughtIntoRange) {
    SetBigTextFont("Arial");
    // A name that does not fit the 31 bytes of the field would name some other font.
    chooser.answer = FontChoice{std::string(40, 'x'), 300, true, true};
    PressOn(*button, 40, fontY);
    // 510 ms is the first 10 ms tick past the limit of 500.
    HoldUntil(510);
    Release();
    EXPECT_EQ(BigTextFont(), "Arial");
    EXPECT_EQ(preferences.bigTextSize, 127);
    EXPECT_EQ(preferences.bigTextBold, 1);
    EXPECT_EQ(preferences.bigTextItalic, 1);
    // The user is told why the face did not change.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, AlertIcon::warning);
    EXPECT_EQ(messages.shown[0].text,
              "The font \"" + std::string(40, 'x') +
                  "\" cannot be used for Big Text: its name is longer than 31 bytes. The Big "
                  "Text font stays \"Arial\"; the size and style you chose are used.");

    // Exactly 31 bytes fit, so this name is taken and no second message appears; the size of 1 is
    // raised to 4.
    chooser.answer = FontChoice{std::string(31, 'y'), 1, false, false};
    PressOn(*button, 40, fontY);
    HoldUntil(510);
    Release();
    EXPECT_EQ(BigTextFont(), std::string(31, 'y'));
    EXPECT_EQ(preferences.bigTextSize, 4);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(BigTextFontTest, WithoutADialogPortTheHoldCountsAsCancelled) {
    SetFontChooserPort(nullptr);
    const Preferences before = preferences;
    PressOn(*button, 40, fontY);
    HoldUntil(600);
    Release();
    EXPECT_EQ(preferences, before);
    EXPECT_EQ(recalcCalls, 1);
}

// With no names to step through, 30 pixels either way, three steps, must neither index the empty
// list nor count as a change.
TEST_F(BigTextFontTest, AnEmptyCatalogueLeavesTheFontAlone) {
    fontData.clear();
    numFonts = 0;
    SetBigTextFont("Arial");
    Gesture(*button, {Point{30, 0}, Point{-30, 0}}, 40, fontY);
    EXPECT_EQ(BigTextFont(), "Arial");
    EXPECT_EQ(recalcCalls, 0);
}

} // namespace
