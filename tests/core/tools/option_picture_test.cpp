// The Picture Selection's Picture Detail buttons: the detail and invert clicked, the levels and
// gamma dragged, their faces and help; and a floating picture converted again from its source
// by each, through the Paste command and the bar's own press.
#include "option_fixture.h"
#include "paste_fixture.h"

#include "convert/picture.h"
#include "convert/picture_detail.h"
#include "dib_builder.h"
#include "prefs/picture_characters.h"
#include "prefs/picture_detail_prefs.h"
#include "recording_draw_context.h"
#include "tools/options/option_picture.h"
#include "tools/select/tool_select.h"

namespace {

// Works the picture buttons with no picture at all: the counting recalculation of the fixture
// shows when a conversion would have run.
class PictureButtonTest : public OptionButtonTest {
protected:
    void SetUp() override {
        OptionButtonTest::SetUp();
        // The detail settings are a global outside the saved preferences, so this class resets
        // them itself, before and after each test.
        pictureDetail = PictureDetail{};
        document().now.tool = toolSelect;
    }
    void TearDown() override {
        pictureDetail = PictureDetail{};
        OptionButtonTest::TearDown();
    }
    // Draws the face into a recording context and takes the text between the first two quotes of
    // each recorded call. Quotes at positions 5 and 10 give 10 - 5 - 1 = 4 characters, as for
    // B+30.
    std::vector<std::string> Texts(const ToolButton& button) {
        RecordingDrawContext context;
        buttons[button.buttonClass].drawProc(context, button);
        std::vector<std::string> texts;
        for (const std::string& call : context.Calls("text")) {
            const size_t open = call.find('\'');
            texts.push_back(call.substr(open + 1, call.find('\'', open + 1) - open - 1));
        }
        return texts;
    }
    // The icons drawn on the face, "icon N" without their place.
    std::vector<std::string> Icons(const ToolButton& button) {
        RecordingDrawContext context;
        buttons[button.buttonClass].drawProc(context, button);
        std::vector<std::string> icons;
        // The search starts at position 5, just past "icon ", and so finds the space after the
        // number: "icon 270" is kept and the place behind it dropped.
        for (const std::string& call : context.Calls("icon"))
            icons.push_back(call.substr(0, call.find(' ', 5)));
        return icons;
    }
    // A placing holds a title and a detail; this returns the detail, the part that follows the
    // button's state.
    uint32_t Help(const ToolButton& button) {
        return PlacingDetail(
            buttons[button.buttonClass].placingProc(document(), button, Point{10, 10}));
    }
};

TEST_F(PictureButtonTest, DetailClicksStepToneDitherShapesAndRebuildEachTime) {
    ToolButton& button = AddButton(buttonPictureDetail);
    const struct {
        uint8_t kind;
        const char* icon;
        uint32_t help;
    } steps[] = {{detailDither, "icon 270", 135},
                 {detailShapes, "icon 271", 136},
                 {detailTone, "icon 269", 134}};
    // The starting state is Tone, which the third click comes back to.
    EXPECT_EQ(Icons(button), std::vector<std::string>{"icon 269"});
    EXPECT_EQ(Help(button), 134u);
    int clicks = 0;
    for (const auto& step : steps) {
        Click(button);
        EXPECT_EQ(pictureDetail.kind, step.kind);
        // Exactly one rebuild for each click.
        EXPECT_EQ(recalcCalls, ++clicks);
        EXPECT_EQ(Icons(button), std::vector<std::string>{step.icon});
        EXPECT_EQ(Help(button), step.help);
        // The title stays the same through all three kinds, while the detail above changes.
        EXPECT_EQ(PlacingTitle(PictureDetailPlacing(document(), button, Point{})), 133u);
    }
    // Released away from the button: nothing changes.
    Gesture(button, {Point{100, 0}});
    EXPECT_EQ(pictureDetail.kind, detailTone);
    EXPECT_EQ(recalcCalls, clicks);
}

TEST_F(PictureButtonTest, InvertClickTogglesAndRebuilds) {
    ToolButton& button = AddButton(buttonPictureInvert);
    EXPECT_EQ(Help(button), 138u);
    Click(button);
    EXPECT_EQ(pictureDetail.invert, 1);
    EXPECT_EQ(Icons(button), std::vector<std::string>{"icon 273"});
    // Icon and help both name the state the button is in after the click, so a second click brings
    // the first pair back.
    EXPECT_EQ(Help(button), 139u);
    Click(button);
    EXPECT_EQ(pictureDetail.invert, 0);
    EXPECT_EQ(Icons(button), std::vector<std::string>{"icon 272"});
    EXPECT_EQ(recalcCalls, 2);
}

TEST_F(PictureButtonTest, LevelsDragSetsBrightnessAcrossAndContrastUpWithinTheirLimits) {
    ToolButton& button = AddButton(buttonPictureLevels);
    const struct {
        // The offsets are pixels from the press, each worth one unit. Up is positive for contrast,
        // so a dy of -20 gives +20, and both values are held to -100 to 100: 90 + 40 ends at 100.
        int brightness, contrast, dx, dy, expectedBrightness, expectedContrast;
    } cases[] = {
        {0, 0, 30, -20, 30, 20}, {0, 0, -45, 12, -45, -12},       {90, -95, 40, 40, 100, -100},
        {10, 10, 0, 0, 10, 10},  {0, 0, -1000, -1000, -100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        pictureDetail.brightness = static_cast<int16_t>(c.brightness);
        pictureDetail.contrast = static_cast<int16_t>(c.contrast);
        recalcCalls = 0;
        // Each move is measured from the press, not from the last move. A drag of 15 and then 30
        // pixels must end at 30, not 45.
        Gesture(button, {Point{c.dx / 2, c.dy / 2}, Point{c.dx, c.dy}});
        EXPECT_EQ(pictureDetail.brightness, c.expectedBrightness);
        EXPECT_EQ(pictureDetail.contrast, c.expectedContrast);
        // Converted again at each change while the drag goes on, not only at its end.
        const bool moved = c.expectedBrightness != c.brightness || c.expectedContrast != c.contrast;
        // A gesture that leaves both values as they were must not convert the picture again.
        EXPECT_EQ(recalcCalls > 0, moved);
    }
    pictureDetail.brightness = 30;
    pictureDetail.contrast = -5;
    // The face writes the sign of positive values too.
    EXPECT_EQ(Texts(button), (std::vector<std::string>{"B+30", "C-5"}));
    EXPECT_EQ(PlacingTitle(PictureLevelsPlacing(document(), button, Point{})), 140u);
    EXPECT_EQ(Help(button), 141u);
}

TEST_F(PictureButtonTest, GammaDoublesEveryHundredPixelsWithinItsLimits) {
    ToolButton& button = AddButton(buttonPictureGamma);
    const struct {
        // The result is start x 2^(dx / 100), held to 10 to 1000. Fifty pixels give 100 x 1.414,
        // which comes out as 141, and 2000 pixels would multiply by 2^20, far past the upper
        // limit.
        int start, dx, expected;
    } cases[] = {{100, 100, 200}, {100, -100, 50},   {100, 50, 141},
                 {150, 0, 150},   {100, 2000, 1000}, {100, -2000, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.dx));
        pictureDetail.gamma = static_cast<int16_t>(c.start);
        Gesture(button, {Point{c.dx, 0}});
        EXPECT_EQ(pictureDetail.gamma, c.expected);
    }
    pictureDetail.gamma = 75;
    // Gamma is kept in hundredths, so 75 reads 0.75.
    EXPECT_EQ(Texts(button), (std::vector<std::string>{"G", "0.75"}));
    EXPECT_EQ(Help(button), 143u);
}

// A picture pasted into the Select tool and converted again by the buttons.
class PictureSelectionDetailTest : public PasteTest {
protected:
    PictureSelectionDetailTest() : PasteTest('#') {}
    void SetUp() override {
        PasteTest::SetUp();
        pictureDetail = PictureDetail{};
        // The character tables are globals that the setup overwrites, so copies are kept for
        // TearDown.
        savedPixels = charPixels;
        savedShapes = charShapes;
        // Blank and '#', the one twice as dark in its lower half.
        preferences.grayscaleCharacters = Preferences::TextField<256>(" #");
        charPixels[' '] = 0;
        // The same darkness as the parts of its shape added up: 4 x 4 + 4 x 12 = 64.
        charPixels['#'] = 64;
        charShapes[' '].fill(0);
        charShapes['#'] = {4, 4, 4, 4, 12, 12, 12, 12};
    }
    void TearDown() override {
        pictureDetail = PictureDetail{};
        // Put back before the base class tears down its own part.
        charPixels = savedPixels;
        charShapes = savedShapes;
        PasteTest::TearDown();
    }
    // The front page a conversion of the kept source gives at its size under `detail`.
    std::vector<std::string> Expected(const PictureDetail& detail) {
        const DocState& now = document->now;
        Page page;
        EXPECT_EQ(PageNew(page, now.front.width, now.front.height), 0u);
        EXPECT_EQ(PictureOnPageDetailed(page, now.handle.data(),
                                        static_cast<uint32_t>(now.handle.size()), false,
                                        preferences.pictureSquish, MakePictureCharacters(), detail),
                  0u);
        return PageRows(page);
    }
    const ToolButton& Button(int16_t buttonClass) {
        for (const auto& button : document->bar.optionButtons)
            if (button->buttonClass == buttonClass) return *button;
        // The failure is recorded without stopping, as a reference must be returned. The first
        // button is the fallback, so the bar must have at least one.
        ADD_FAILURE() << "no button of class " << buttonClass;
        return *document->bar.optionButtons.front();
    }
    // Ten pixels in from the button's left edge, at height 10 of the bar, where a canvas press
    // reaches the button.
    Point On(const ToolButton& button) const { return Point{button.left + 10, 10}; }

    std::array<int16_t, 256> savedPixels{};
    std::array<std::array<int16_t, shapeParts>, 256> savedShapes{};
};

TEST_F(PictureSelectionDetailTest, EachButtonConvertsThePictureAgainFromItsSource) {
    Show(PageLines(24, std::string(74, ' ')));
    preferences.pictureSquish = squishDirect;
    // A horizontal gradient of 30 x 12 pixels.
    Paste(ClipKind::bitmap, MakeDib24(30, 12, [](int x, int) {
              // Runs from 255 at column 0 down to 255 - 29 x 255 / 29 = 0 at column 29. The next
              // line puts the same value in all three colour bytes, which makes it grey.
              const auto v = static_cast<uint32_t>(255 - x * 255 / 29);
              return v << 16 | v << 8 | v;
          }));
    ASSERT_EQ(document->now.floating, 1);
    // One column for each of the 30 pixels.
    ASSERT_EQ(document->now.front.width, 30);
    // Kept for the last check, when the settings are plain again.
    const std::vector<std::string> tone = PageRows(document->now.front);

    Gesture({On(Button(buttonPictureDetail))});
    EXPECT_EQ(pictureDetail.kind, detailDither);
    EXPECT_EQ(PageRows(document->now.front), Expected(pictureDetail));
    // The two kinds must differ on this picture, or the comparison above would also pass if the
    // click had converted nothing.
    EXPECT_NE(PageRows(document->now.front), tone);

    Gesture({On(Button(buttonPictureInvert))});
    EXPECT_EQ(pictureDetail.invert, 1);
    // The settings add up from here on: this picture is both dithered and inverted.
    EXPECT_EQ(PageRows(document->now.front), Expected(pictureDetail));

    // Each step of a levels drag shows its picture at once.
    const Point levels = On(Button(buttonPictureLevels));
    Press(levels);
    // No release yet, so the comparison below sees the picture in the middle of the drag.
    Move(Point{levels.x + 40, levels.y});
    EXPECT_EQ(pictureDetail.brightness, 40);
    EXPECT_EQ(PageRows(document->now.front), Expected(pictureDetail));
    Release();

    const Point gamma = On(Button(buttonPictureGamma));
    Gesture({gamma, Point{gamma.x - 100, gamma.y}});
    // A hundred pixels to the left halve the starting 100.
    EXPECT_EQ(pictureDetail.gamma, 50);
    EXPECT_EQ(PageRows(document->now.front), Expected(pictureDetail));

    // Back to plain Tone: the picture as it was pasted.
    pictureDetail = PictureDetail{};
    // Setting the global does not touch the page by itself; the buttons ask for the rebuild, and
    // here the test has to. Getting the first picture back shows that the conversions in between
    // lost nothing.
    ToolRecalculate();
    EXPECT_EQ(PageRows(document->now.front), tone);
}

} // namespace
