// The option buttons that a click steps to their next state: Transparent, Character,
// Picture Squish and Compounds. A press follows the pointer through the bar's button trace,
// which shows the state a release would give; only a release over the button changes it.
#include "prefs/preferences.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "tools/options/option_buttons.h"

#include <cstdint>
#include <functional>

DragPtr ToggleTrace(Document& document, const ToolButton& button, IconId iconNow, IconId iconNext,
                    std::function<void()> advance) {
    const int left = button.left;
    const int right = button.right;
    return ToolTraceButton(document, iconNow, iconNext, left, right,
                           [left, right, advance](Document& doc, bool over) {
                               if (!over) return;
                               advance();
                               ToolInvalRect(doc, left, right);
                               ToolRecalculate();
                           });
}

namespace {
IconId TransparentIcon(int16_t transparent) {
    return transparent != 0 ? iconTransparent : iconOpaque;
}

IconId CompoundsIcon(uint8_t compounds) {
    return compounds != 0 ? iconCompoundsOn : iconCompoundsOff;
}
} // namespace

DragPtr TransparentMouse(Document& document, ToolButton& button, const DragSample&) {
    const int16_t next = preferences.selectTransparent == 0 ? 1 : 0;
    return ToggleTrace(
        document, button, TransparentIcon(preferences.selectTransparent), TransparentIcon(next),
        [] { preferences.selectTransparent = preferences.selectTransparent == 0 ? 1 : 0; });
}

DragPtr CharacterMouse(Document& document, ToolButton& button, const DragSample&) {
    uint8_t* autoFlag = static_cast<uint8_t*>(button.pointer);
    // The Bucket's button has no automatic mode to toggle.
    if (!autoFlag) return nullptr;
    // The manual face shows no icon: the draw character is only drawn by CharacterDraw.
    const IconId iconNow = *autoFlag ? iconAutoCharacter : iconNone;
    const IconId iconNext = *autoFlag ? iconNone : iconAutoCharacter;
    const int left = button.left;
    const int right = button.right;
    return ToolTraceButton(document, iconNow, iconNext, left, right,
                           [autoFlag, left, right](Document& doc, bool over) {
                               if (over) *autoFlag = *autoFlag == 0 ? 1 : 0;
                               // The character reappears on the face even without a change.
                               ToolInvalRect(doc, left, right);
                               if (over) ToolRecalculate();
                           });
}

DragPtr PictureSquishMouse(Document& document, ToolButton& button, const DragSample&) {
    const uint8_t squish = preferences.pictureSquish;
    const uint8_t next = squish < 2 ? static_cast<uint8_t>(squish + 1) : 0;
    return ToggleTrace(document, button, PictureSquishIcon(squish), PictureSquishIcon(next), [] {
        const uint8_t value = preferences.pictureSquish;
        preferences.pictureSquish = value < 2 ? value + 1 : 0;
    });
}

DragPtr CompoundsMouse(Document& document, ToolButton& button, const DragSample&) {
    const uint8_t next = preferences.compounds == 0 ? 1 : 0;
    return ToggleTrace(document, button, CompoundsIcon(preferences.compounds), CompoundsIcon(next),
                       [] { preferences.compounds = preferences.compounds == 0 ? 1 : 0; });
}
