// Pointer and help over the option buttons.
#include "option_fixture.h"

#include <functional>

namespace {

using PlacingTest = OptionButtonTest;

// One row of the table: set puts the preferences into the state under test, then the pointer is
// placed over made[button] and the packed result is compared with placing. Preferences are shared
// by the rows and are not put back between them, so a row whose result depends on a preference has
// to set it itself.
struct PlacingCase {
    const char* name;
    std::function<void()> set;
    int button; // index among the buttons the test makes
    Point at;   // from the button's left edge
    uint32_t placing;
};

TEST_F(PlacingTest, EveryClassGivesItsPointerAndHelp) {
    // Room for all nine buttons left of Send Email.
    view.clientWidth = 1000;
    document().bar.buttonStart = 1000 - sendEmailFromRight;
    // The entries of a braced list are evaluated left to right, so the buttons are added in the
    // order written and the indices in the table below hold. Inserting a button in the middle
    // shifts the index of the ones after it.
    std::vector<ToolButton*> made = {
        &AddButton(buttonTransparent),                         // made[0]
        &AddButton(buttonCharacter, &preferences.pencilAuto),  // made[1]
        &AddButton(buttonCharacter, nullptr),                  // made[2]
        &AddJustification(textJustParams),                     // made[3]
        &AddButton(buttonBigTextFont),                         // made[4]
        &AddButton(buttonPictureSquish),                       // made[5]
        &AddButton(buttonShapeSize, &preferences.pencilParam), // made[6]
        &AddButton(buttonCompounds, &preferences.drawParam),   // made[7]
        &AddButton(buttonRuleMode),                            // made[8]
    };
    // The font rows pin the borders inside one button: at y 19, x 47 still gives the size and x 48
    // the style, while y 18 gives the name. For the shape button it is penOffersShape, not
    // penRound, that turns the sideways pointer into the four-way one.
    const PlacingCase cases[] = {
        {"transparent",
         [] { preferences.selectTransparent = 1; },
         0,
         {5, 5},
         Placing(cursorHand, 105, 106)},
        {"opaque",
         [] { preferences.selectTransparent = 0; },
         0,
         {5, 5},
         Placing(cursorHand, 105, 107)},
        {"automatic", [] { preferences.pencilAuto = 1; }, 1, {5, 5}, Placing(cursorHand, 108, 109)},
        {"manual", [] { preferences.pencilAuto = 0; }, 1, {5, 5}, Placing(cursorHand, 108, 110)},
        {"no automatic mode", [] {}, 2, {5, 5}, Placing(cursorHand, 108, 111)},
        {"justification", [] {}, 3, {5, 5}, Placing(cursorSizeWE, 112, 113)},
        {"font name", [] {}, 4, {80, 18}, Placing(cursorSizeWE, 114, 115)},
        {"font size", [] {}, 4, {47, 19}, Placing(cursorSizeWE, 116, 117)},
        {"font style", [] {}, 4, {48, 19}, Placing(cursorSizeAll, 118, 119)},
        {"direct", [] { preferences.pictureSquish = 0; }, 5, {5, 5}, Placing(cursorHand, 120, 121)},
        {"proportional",
         [] { preferences.pictureSquish = 1; },
         5,
         {5, 5},
         Placing(cursorHand, 120, 122)},
        {"free", [] { preferences.pictureSquish = 2; }, 5, {5, 5}, Placing(cursorHand, 120, 123)},
        {"shape and size",
         [] { preferences.pencilParam = 3 | penOffersShape; },
         6,
         {5, 5},
         Placing(cursorSizeAll, 124, 125)},
        {"size",
         [] { preferences.pencilParam = 3 | penRound; },
         6,
         {5, 5},
         Placing(cursorSizeWE, 126, 127)},
        {"compounds on",
         [] { preferences.compounds = 1; },
         7,
         {5, 5},
         Placing(cursorHand, 128, 129)},
        {"compounds off",
         [] { preferences.compounds = 0; },
         7,
         {5, 5},
         Placing(cursorHand, 128, 130)},
        {"table ruling", [] {}, 8, {5, 5}, Placing(cursorSizeAll, 131, 132)},
    };
    for (const PlacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        const ToolButton& button = *made[c.button];
        // Only x is counted from the button; y goes in unchanged, so it is a position in the bar
        // itself.
        EXPECT_EQ(ToolBarPlacing(document(), Point{button.left + c.at.x, c.at.y}), c.placing);
    }
}

// Checks that the packed value is really put to use: the three parts expected for a buttonRuleMode
// button in the table above must arrive separately, as the window's pointer and the bar's title
// and detail indices.
TEST_F(PlacingTest, HelpAreaFollowsThePointerOverAButton) {
    ToolButton& button = AddButton(buttonRuleMode);
    ToolBarSetCursor(document(), Point{button.left + 3, 20});
    EXPECT_EQ(view.pointer, static_cast<int>(cursorSizeAll));
    EXPECT_EQ(document().bar.titleIndex, 131);
    EXPECT_EQ(document().bar.detailIndex, 132);
}

} // namespace
