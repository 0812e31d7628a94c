// The faces of the option buttons, drawn while the bar paints.
#include "base/cp1252.h"
#include "base/strings.h"
#include "convert/text.h"
#include "ports/draw_context.h"
#include "prefs/preferences.h"
#include "tools/framework/tool_bar.h"
#include "tools/options/option_buttons.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The button a drag holds down, by position and class: a node of the list is never kept.
struct PressedOption {
    // While this is false the other two fields mean nothing: OptionButtonPressed tests it first,
    // so a button at left 0 is not taken for pressed.
    bool active = false;
    int16_t left = 0;
    int16_t buttonClass = 0;
};
// Shared by the drags, which set it through SetOptionButtonPressed, and the face drawing, which
// reads it through OptionButtonPressed. It holds one button at a time, so a new press replaces the
// last.
PressedOption pressedOption;

// Text of a fixed preferences field, up to its null (or the field's end).
template <size_t N> std::string FieldText(const std::array<char, N>& field) {
    // The length is bounded by N because a completely filled field has no null to stop at.
    return std::string(field.data(), strnlen(field.data(), N));
}

// The longest beginning of `text` whose character widths add up to no more than `limit`.
std::string FittingStart(const DrawContext& context, const std::string& text, const FontSpec& font,
                         int limit) {
    // Widths are added one byte at a time, so the text must be in a single-byte encoding. With a
    // limit of 40 and characters 15 wide the totals run 15, 30, 45, and two characters are kept.
    // Empty text comes back empty.
    int total = 0;
    size_t count = 0;
    while (count < text.size()) {
        total += context.TextWidth(text.substr(count, 1), font);
        if (total > limit) break;
        ++count;
    }
    return text.substr(0, count);
}

// Gives a string number for StringText, not the text itself. Both flags are tested first, or bold
// italic would be reported as plain bold.
int StyleString(bool bold, bool italic) {
    if (bold && italic) return 104; // "Bd It"
    if (bold) return 102;
    if (italic) return 103;
    return 101;
}

// Whether rule i (0 to 4) of the Table Ruling face is drawn in `mode`.
bool RuleShown(uint8_t mode, int i) {
    // Rules 0 and 4 are the outer ones and rule 1 comes just after the first, so mode 2 adds a
    // single line to mode 1. Mode 0, like a value above 3, draws no rule.
    switch (mode) {
    case 1:
        return i == 0 || i == 4; // endRules
    case 2:
        return i == 0 || i == 1 || i == 4; // endTitleRules
    case 3:
        return true; // allRules
    default:
        return false;
    }
}
} // namespace

void DrawCentred(DrawContext& context, int centre, int top, const std::string& text,
                 const FontSpec& font) {
    // The half width is rounded down: text 15 wide about centre 40 starts at 33. The width must be
    // measured in the same font that draws the text, or it would sit off centre.
    const int width = context.TextWidth(text, font);
    context.DrawText(centre - width / 2, top, text, font, context.System(SystemColour::buttonText));
}

// Copies the position and class out of the button, and null clears the record. Nothing is
// repainted here; the caller has to invalidate the face afterwards, as OptionDrag does in Repaint
// and Release.
void SetOptionButtonPressed(const ToolButton* button) {
    pressedOption =
        button ? PressedOption{true, button->left, button->buttonClass} : PressedOption{};
}

// Compares values, not addresses, so a button built anew at the same place with the same class
// still counts as pressed.
bool OptionButtonPressed(const ToolButton& button) {
    return pressedOption.active && pressedOption.left == button.left &&
           pressedOption.buttonClass == button.buttonClass;
}

IconId PictureSquishIcon(int squish) {
    // The cases 0 to 2 match those in PictureSquishPlacing; a new mode has to be added to both.
    switch (squish) {
    case 0:
        return iconSquishDirect;
    case 1:
        return iconSquishProportional;
    case 2:
        return iconSquishFree;
    default:
        return iconNone;
    }
}

namespace {
// Icon for a justification value; iconNone for one outside justLeft to justJustify.
IconId JustificationIcon(int value) {
    switch (value) {
    case justLeft:
        return iconJustifyLeft;
    case justCentre:
        return iconJustifyCentre;
    case justRight:
        return iconJustifyRight;
    case justJustify:
        return iconJustifyFull;
    default:
        return iconNone;
    }
}
} // namespace

void TransparentDraw(DrawContext& context, const ToolButton& button) {
    const IconId icon = preferences.selectTransparent != 0 ? iconTransparent : iconOpaque;
    ToolDrawButton(context, icon, button.left, button.right, false);
}

void CharacterDraw(DrawContext& context, const ToolButton& button) {
    // The button's pointer leads to the automatic flag and may be null, in which case the chosen
    // character is shown as if the flag were off.
    const uint8_t* autoFlag = static_cast<const uint8_t*>(button.pointer);
    if (autoFlag && *autoFlag) {
        ToolDrawButton(context, iconAutoCharacter, button.left, button.right, false);
        return;
    }
    // The empty face goes down first because the character is drawn over it.
    ToolDrawButton(context, iconNone, button.left, button.right, false);
    // An empty cell as draw character shows as a blank.
    if (preferences.toolCharacter == 0) return;
    const FontSpec font{FieldText(preferences.displayFont), 24, 700};
    // The character goes out as a one-byte string, the single-byte form that FittingStart and the
    // Big Text name also use.
    DrawCentred(context, OptionMiddle(button), 7,
                std::string(1, static_cast<char>(preferences.toolCharacter)), font);
}

void JustificationDraw(DrawContext& context, const ToolButton& button) {
    JustificationMyDraw(context, button, OptionButtonPressed(button));
}

// The pressed state is an argument, so this can draw either look whatever the shared record says;
// JustificationDraw passes the recorded state. A button without parameters, or without a value to
// point at, gets a blank face.
void JustificationMyDraw(DrawContext& context, const ToolButton& button, bool pressed) {
    const JustParams* params = static_cast<const JustParams*>(button.pointer);
    const IconId icon =
        params && params->justPointer ? JustificationIcon(*params->justPointer) : iconNone;
    ToolDrawButton(context, icon, button.left, button.right, pressed);
}

void BigTextFontDraw(DrawContext& context, const ToolButton& button) {
    BigTextFontMyDraw(context, button, OptionButtonPressed(button));
}

void BigTextFontMyDraw(DrawContext& context, const ToolButton& button, bool pressed) {
    ToolDrawButton(context, iconNone, button.left, button.right, pressed);
    // The face name is UTF-8, as the catalogue holds it; the text drawn is Windows-1252.
    const FontSpec nameFont{FieldText(preferences.bigTextFont), 12, 400};
    // Conversion has to come before the cut: FittingStart takes single bytes, and on UTF-8 it
    // could split a character in two. The font itself keeps the unconverted name in nameFont.face.
    const std::vector<uint8_t> shown = Utf8ToCp1252(nameFont.face);
    const std::string name = FittingStart(context, std::string(shown.begin(), shown.end()),
                                          nameFont, button.right - button.left);
    DrawCentred(context, OptionMiddle(button), 5, name, nameFont);

    const FontSpec sizeFont{"MS Sans Serif", 9, 400};
    // Size and style are centred at one quarter and three quarters of the button. With left 100
    // and right 140 that is (300 + 140) / 4 = 110 for the size and (100 + 420) / 4 = 130 for the
    // style.
    DrawCentred(context, (3 * button.left + button.right) / 4, optionLowerTop,
                std::to_string(preferences.bigTextSize), sizeFont);
    const bool bold = preferences.bigTextBold != 0;
    const bool italic = preferences.bigTextItalic != 0;
    // The style label is drawn in the weight and slant it names, so it doubles as a sample.
    const FontSpec styleFont{"MS Sans Serif", 9, bold ? 700 : 400, italic};
    DrawCentred(context, (button.left + 3 * button.right) / 4, optionLowerTop,
                StringText(StyleString(bold, italic)), styleFont);
}

void PictureSquishDraw(DrawContext& context, const ToolButton& button) {
    ToolDrawButton(context, PictureSquishIcon(preferences.pictureSquish), button.left, button.right,
                   false);
}

void ShapeSizeDraw(DrawContext& context, const ToolButton& button) {
    ShapeSizeMyDraw(context, button, OptionButtonPressed(button));
}

void ShapeSizeMyDraw(DrawContext& context, const ToolButton& button, bool pressed) {
    ToolDrawButton(context, iconNone, button.left, button.right, pressed);
    const uint16_t* param = static_cast<const uint16_t*>(button.pointer);
    if (!param) return;
    // The parameter packs the size together with the penRound and penOffersShape bits, so they
    // must be masked off before it is used as a length.
    const int size = *param & penSizeMask;
    const int centre = OptionMiddle(button);
    // The extra 1 on the right and bottom makes the width odd and keeps the centre in the middle:
    // size 3 about centre 50 runs from 47 to 54, a width of 7.
    const Rect pen{centre - size, optionLowerTop - size, centre + size + 1,
                   optionLowerTop + size + 1};
    // A pen of size 1 looks the same either way, so it always shows as a square.
    const uint16_t roundOffered = penRound | penOffersShape;
    // Both bits must be set for a circle. A penRound bit left in a parameter that does not offer
    // the shape is ignored and the pen shows square.
    if (size > 1 && (*param & roundOffered) == roundOffered)
        context.FillEllipse(pen, context.System(SystemColour::buttonText));
    else
        context.FillRect(pen, context.System(SystemColour::buttonText));
}

void CompoundsDraw(DrawContext& context, const ToolButton& button) {
    // Any nonzero setting counts as on, the same test CompoundsPlacing uses to choose its help.
    const IconId icon = preferences.compounds != 0 ? iconCompoundsOn : iconCompoundsOff;
    ToolDrawButton(context, icon, button.left, button.right, false);
}

void RuleModeDraw(DrawContext& context, const ToolButton& button) {
    RuleModeMyDraw(context, button, OptionButtonPressed(button));
}

void RuleModeMyDraw(DrawContext& context, const ToolButton& button, bool pressed) {
    // The grid icon must be drawn before the loop, which lays the chosen rules over it.
    ToolDrawButton(context, iconRuleGrid, button.left, button.right, pressed);
    for (int i = 0; i < 5; ++i) {
        if (RuleShown(preferences.horiRuleMode, i)) {
            // horiRuleMode picks positions across the button, so its rules are upright lines.
            // Rules 0 to 4 fall at 4, 10, 16, 22 and 28 from the left edge, and each runs from 7
            // to 31, the full height spanned by the other set.
            const int x = button.left + 4 + 6 * i;
            context.Line({x, 7}, {x, 31}, context.System(SystemColour::buttonText));
        }
        if (RuleShown(preferences.vertRuleMode, i)) {
            // vertRuleMode picks positions down the button, so its rules lie flat, at y 7, 13, 19,
            // 25 and 31.
            const int y = 7 + 6 * i;
            context.Line({button.left + 4, y}, {button.left + 28, y},
                         context.System(SystemColour::buttonText));
        }
    }
}
