// Pointer and help of the option buttons.
#include "prefs/preferences.h"
#include "tools/framework/tool.h"
#include "tools/options/option_buttons.h"

uint32_t TransparentPlacing(Document&, const ToolButton&, Point) {
    return Placing(cursorHand, 105, preferences.selectTransparent != 0 ? 106 : 107);
}

uint32_t CharacterPlacing(Document&, const ToolButton& button, Point) {
    const uint8_t* autoFlag = static_cast<const uint8_t*>(button.pointer);
    // A button without a flag gets its own help, 111, and the test must come before the flag is
    // read.
    if (!autoFlag) return Placing(cursorHand, 108, 111);
    return Placing(cursorHand, 108, *autoFlag ? 109 : 110);
}

uint32_t JustificationPlacing(Document&, const ToolButton&, Point) {
    return Placing(cursorSizeWE, 112, 113);
}

uint32_t BigTextFontPlacing(Document&, const ToolButton& button, Point localPoint) {
    // These tests follow the same order and limits as BigTextFontMouse, so the pointer announces
    // the drag a press would start. Change both together, or the pointer will promise the wrong
    // one.
    if (localPoint.y < optionLowerTop) return Placing(cursorSizeWE, 114, 115);
    if (localPoint.x < OptionMiddle(button)) return Placing(cursorSizeWE, 116, 117);
    return Placing(cursorSizeAll, 118, 119);
}

uint32_t PictureSquishPlacing(Document&, const ToolButton&, Point) {
    switch (preferences.pictureSquish) {
    case 0:
        return Placing(cursorHand, 120, 121);
    case 1:
        return Placing(cursorHand, 120, 122);
    case 2:
        return Placing(cursorHand, 120, 123);
    default:
        // A setting outside 0 to 2, for which PictureSquishIcon gives no icon, passes 0 as the
        // last number.
        return Placing(cursorHand, 120, 0);
    }
}

uint32_t ShapeSizePlacing(Document&, const ToolButton& button, Point) {
    const uint16_t* param = static_cast<const uint16_t*>(button.pointer);
    // ShapeSizeDrag reads vertical travel only when penOffersShape is set, so only then is the
    // four-way pointer shown. A null parameter gets the sideways one.
    if (param && (*param & penOffersShape)) return Placing(cursorSizeAll, 124, 125);
    return Placing(cursorSizeWE, 126, 127);
}

uint32_t CompoundsPlacing(Document&, const ToolButton&, Point) {
    return Placing(cursorHand, 128, preferences.compounds != 0 ? 129 : 130);
}

uint32_t RuleModePlacing(Document&, const ToolButton&, Point) {
    return Placing(cursorSizeAll, 131, 132);
}
