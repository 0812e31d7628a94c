// The faces of the option buttons.
#include "option_fixture.h"

#include "convert/text.h"
#include "recording_draw_context.h"

#include <cstring>
#include <functional>

namespace {

// Also keeps the whole font of every text, italic included.
class FontKeepingContext final : public DrawContext {
public:
    Colour System(SystemColour colour) const override { return inner.System(colour); }
    void FillRect(const Rect& area, Colour colour) override { inner.FillRect(area, colour); }
    void FrameRect(const Rect& area, Colour colour) override { inner.FrameRect(area, colour); }
    void Line(Point from, Point to, Colour colour) override { inner.Line(from, to, colour); }
    void FillEllipse(const Rect& area, Colour colour) override { inner.FillEllipse(area, colour); }
    bool DrawIcon(int iconID, int x, int y) override { return inner.DrawIcon(iconID, x, y); }
    int DrawText(int x, int y, const std::string& text, const FontSpec& font,
                 Colour colour) override {
        // The font is kept before the call is passed on, so fonts[i] belongs to the i-th "text"
        // call of `inner`; tests pair the two by index.
        fonts.push_back(font);
        return inner.DrawText(x, y, text, font, colour);
    }
    int TextWidth(const std::string& text, const FontSpec& font) const override {
        return inner.TextWidth(text, font);
    }
    RecordingDrawContext inner;
    std::vector<FontSpec> fonts;
};

// Draws one button at a time into `context`, which holds just the latest face. A test calls Face()
// first and then reads other calls of the same drawing through Black() or context.inner; the next
// Face() wipes them.
class DrawTest : public OptionButtonTest {
protected:
    // What the button's class draws, raised as the bar paints it.
    std::vector<std::string> Face(const ToolButton& button, const std::string& prefix) {
        // A fresh context drops the calls and fonts of the previous face, which would otherwise
        // pile up from case to case.
        context = FontKeepingContext{};
        buttons[button.buttonClass].drawProc(context, button);
        return context.inner.Calls(prefix);
    }
    // The calls drawn in black that start with `prefix`.
    std::vector<std::string> Black(const std::string& prefix) const {
        std::vector<std::string> found;
        // The size test must come first: size() is unsigned, so for a call shorter than " black"
        // the subtraction would wrap round and compare() would throw std::out_of_range.
        for (const std::string& call : context.inner.Calls(prefix))
            if (call.size() > 6 && call.compare(call.size() - 6, 6, " black") == 0)
                found.push_back(call);
        return found;
    }
    FontKeepingContext context;
};

using Calls = std::vector<std::string>;

// Each case sets one preference and expects the icon chosen for that value. A selectTransparent of
// 2 still shows the transparent icon, while a scaling of 3 or a justification of 4 has no icon and
// leaves the bare raised button.
TEST_F(DrawTest, IconFacesFollowTheirSetting) {
    // Buttons are placed left to right as they are added, 32 pixels wide with one between. The
    // references stay valid while more are added, because the bar's list holds pointers to its
    // buttons.
    ToolButton& transparent = AddButton(buttonTransparent);      // 315
    ToolButton& squish = AddButton(buttonPictureSquish);         // 348
    ToolButton& compounds = AddButton(buttonCompounds, nullptr); // 381
    ToolButton& justify = AddJustification(textJustParams);      // 414
    struct Case {
        const char* name;
        std::function<void()> set;
        const ToolButton& button;
        Calls icons;
    } cases[] = {
        {"opaque", [] { preferences.selectTransparent = 0; }, transparent, {"icon 256 315,3"}},
        {"transparent", [] { preferences.selectTransparent = 2; }, transparent, {"icon 257 315,3"}},
        {"direct", [] { preferences.pictureSquish = 0; }, squish, {"icon 263 348,3"}},
        {"proportional", [] { preferences.pictureSquish = 1; }, squish, {"icon 264 348,3"}},
        {"free", [] { preferences.pictureSquish = 2; }, squish, {"icon 267 348,3"}},
        {"no such scaling", [] { preferences.pictureSquish = 3; }, squish, {}},
        {"compounds on", [] { preferences.compounds = 1; }, compounds, {"icon 265 381,3"}},
        {"compounds off", [] { preferences.compounds = 0; }, compounds, {"icon 266 381,3"}},
        {"left", [] { preferences.textJustification = justLeft; }, justify, {"icon 259 414,3"}},
        {"justified",
         [] { preferences.textJustification = justJustify; },
         justify,
         {"icon 262 414,3"}},
        {"no such justification", [] { preferences.textJustification = 4; }, justify, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_EQ(Face(c.button, "icon"), c.icons);
        // Every face is a raised button in its black frame.
        const int left = c.button.left;
        // The frame lies one pixel outside the button, with exclusive right and bottom: for left
        // 315 it is 314,2 to 348,36 around a face of 315,3 to 347,35.
        EXPECT_EQ(context.inner.Calls("frame"), Calls{"frame " + std::to_string(left - 1) + ",2," +
                                                      std::to_string(left + 33) + ",36 black"});
        EXPECT_EQ(
            context.inner.Calls("line " + std::to_string(left) + ",3-"),
            (Calls{"line " + std::to_string(left) + ",3-" + std::to_string(left) + ",34 light",
                   "line " + std::to_string(left) + ",3-" + std::to_string(left + 31) +
                       ",3 light"}));
    }
}

// A button given a flag shows icon 258 while the flag is set and the character otherwise; one made
// with a null pointer has no flag and shows the character.
TEST_F(DrawTest, CharacterShowsAutoOrTheDrawCharacterInTheDisplayFont) {
    ToolButton& automatic = AddButton(buttonCharacter, &preferences.pencilAuto);
    ToolButton& bucket = AddButton(buttonCharacter, nullptr);
    preferences.toolCharacter = 'x';

    preferences.pencilAuto = 1;
    EXPECT_EQ(Face(automatic, "icon"), Calls{"icon 258 315,3"});
    EXPECT_TRUE(context.inner.Calls("text").empty());

    preferences.pencilAuto = 0;
    EXPECT_TRUE(Face(automatic, "icon").empty());
    // Centred on 331 (6 pixels wide in the double), its top at y 7.
    EXPECT_EQ(context.inner.Calls("text"), Calls{"text 328,7 'x' Courier New/24/700 black"});

    EXPECT_EQ(Face(bucket, "text"), Calls{"text 361,7 'x' Courier New/24/700 black"});

    std::strcpy(preferences.displayFont.data(), "Liberation Mono");
    EXPECT_EQ(Face(bucket, "text"), Calls{"text 361,7 'x' Liberation Mono/24/700 black"});
}

// The name is centred on the whole width, the size and style on the two halves of 48 pixels below
// it. 'Arial' takes 30 pixels and starts at 363 - 15 = 348, '12' at 339 - 6 = 333 and 'Plain' at
// 387 - 15 = 372.
TEST_F(DrawTest, BigTextFontShowsNameSizeAndStyle) {
    ToolButton& button = AddButton(buttonBigTextFont); // 315 to 411, middle 363
    std::strcpy(preferences.bigTextFont.data(), "Arial");
    preferences.bigTextSize = 12;
    preferences.bigTextBold = 0;
    preferences.bigTextItalic = 0;
    EXPECT_TRUE(Face(button, "icon").empty());
    EXPECT_EQ(context.inner.Calls("text"),
              (Calls{"text 348,5 'Arial' Arial/12/400 black",
                     "text 333,19 '12' MS Sans Serif/9/400 black",       // on 339
                     "text 372,19 'Plain' MS Sans Serif/9/400 black"})); // on 387

    // The style text is itself drawn in the chosen weight and slant, and with both set it is
    // shortened to 'Bd It'.
    struct Style {
        uint8_t bold;
        uint8_t italic;
        const char* text;
    } styles[] = {{1, 0, "Bold"}, {0, 1, "Italic"}, {1, 1, "Bd It"}};
    for (const Style& style : styles) {
        SCOPED_TRACE(style.text);
        preferences.bigTextBold = style.bold;
        preferences.bigTextItalic = style.italic;
        const Calls texts = Face(button, "text");
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_NE(texts[2].find(std::string("'") + style.text + "'"), std::string::npos);
        ASSERT_EQ(context.fonts.size(), 3u);
        EXPECT_EQ(context.fonts[2].weight, style.bold ? 700 : 400);
        EXPECT_EQ(context.fonts[2].italic, style.italic != 0);
        // The size is drawn plain.
        EXPECT_EQ(context.fonts[1], (FontSpec{"MS Sans Serif", 9, 400, false}));
    }
}

// The drawn text is cut, not the name in the font spec: 26 letters would need 156 pixels, so 16
// are kept and the text starts at the left edge, 363 - 48 = 315.
TEST_F(DrawTest, BigTextFontNameIsCutToTheButtonsWidth) {
    ToolButton& button = AddButton(buttonBigTextFont);
    // 6 pixels a byte in the double: 16 bytes fill the 96 pixels exactly.
    std::strcpy(preferences.bigTextFont.data(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const Calls texts = Face(button, "text");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "text 315,5 'ABCDEFGHIJKLMNOP' ABCDEFGHIJKLMNOPQRSTUVWXYZ/12/400 black");
}

TEST_F(DrawTest, BigTextFontNameIsShownInTheCodePageOfTheFaces) {
    ToolButton& button = AddButton(buttonBigTextFont);
    // The literal is split because b and e are hexadecimal digits and would otherwise be read as
    // part of the escape.
    std::strcpy(preferences.bigTextFont.data(), "\xC3\x9C"
                                                "ber"); // "Über" in UTF-8
    const Calls texts = Face(button, "text");
    ASSERT_FALSE(texts.empty());
    // The two UTF-8 bytes of the first letter become the one byte DC on the face, so four bytes
    // are measured, 24 pixels, and the text starts at 363 - 12 = 351. The font is still asked for
    // by its UTF-8 name.
    EXPECT_EQ(texts[0], "text 351,5 '\xDC"
                        "ber' \xC3\x9C"
                        "ber/12/400 black");
}

// The pen spans 2 * size + 1 pixels about 331,19: size 5 gives 326 to 337 and size 12 gives 319 to
// 344, the ends being exclusive. An ellipse needs both penRound and penOffersShape, and a pen of 1
// is a filled square even with both.
TEST_F(DrawTest, ShapeSizeShowsThePenAroundTheMiddle) {
    ToolButton& button = AddButton(buttonShapeSize, &preferences.drawParam); // middle 331
    struct Case {
        uint16_t param;
        const char* shape;
    } cases[] = {
        {1 | penRound | penOffersShape, "fill 330,18,333,21 black"}, // always 3 across
        {1, "fill 330,18,333,21 black"},
        {5 | penRound | penOffersShape, "ellipse 326,14,337,25 black"},
        {5 | penRound, "fill 326,14,337,25 black"}, // round only where shapes are offered
        {12 | penOffersShape, "fill 319,7,344,32 black"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        preferences.drawParam = c.param;
        Face(button, "");
        Calls pen = Black("fill");
        for (const std::string& call : Black("ellipse")) pen.push_back(call);
        EXPECT_EQ(pen, Calls{c.shape});
    }
}

// Grid lines lie 6 pixels apart from x 319 and from y 7. horiRuleMode picks the vertical lines and
// vertRuleMode the horizontal ones. The calls are compared in drawing order, which at each grid
// step has the vertical line before the horizontal one.
TEST_F(DrawTest, RuleModeDrawsTheChosenRulesOverTheGrid) {
    ToolButton& button = AddButton(buttonRuleMode); // 315
    preferences.horiRuleMode = 3;                   // all five columns' rules
    preferences.vertRuleMode = 2;                   // first, second and last row rules
    EXPECT_EQ(Face(button, "icon"), Calls{"icon 268 315,3"});
    EXPECT_EQ(Black("line"), (Calls{"line 319,7-319,31 black", "line 319,7-343,7 black",
                                    "line 325,7-325,31 black", "line 319,13-343,13 black",
                                    "line 331,7-331,31 black", "line 337,7-337,31 black",
                                    "line 343,7-343,31 black", "line 319,31-343,31 black"}));

    preferences.horiRuleMode = 1;
    preferences.vertRuleMode = 0;
    Face(button, "");
    EXPECT_EQ(Black("line"), (Calls{"line 319,7-319,31 black", "line 343,7-343,31 black"}));
}

TEST_F(DrawTest, ADragClassIsDrawnPressedOnlyWhileItsPressLasts) {
    ToolButton& rules = AddButton(buttonRuleMode);
    ToolButton& shape = AddButton(buttonShapeSize, &preferences.drawParam);
    auto bevelTop = [&](const ToolButton& button) {
        const Calls lines = Face(button, "line " + std::to_string(button.left) + ",3-" +
                                             std::to_string(button.right - 1) + ",3");
        // A missing line gives an empty string, so the comparison fails with a message and the
        // empty vector is not indexed.
        return lines.empty() ? std::string() : lines[0];
    };
    PressOn(shape);
    EXPECT_EQ(bevelTop(shape), "line 348,3-379,3 dark");
    EXPECT_EQ(bevelTop(rules), "line 315,3-346,3 light");
    Release();
    EXPECT_EQ(bevelTop(shape), "line 348,3-379,3 light");
}

} // namespace
