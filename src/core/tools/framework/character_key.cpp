#include "tools/framework/character_key.h"

#include "base/messages.h"
#include "prefs/preferences.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"

namespace {
constexpr int8_t keyBackspace = 8;
// Tools with a Character option keep it in their first option slot.
constexpr int characterButton = 0;
} // namespace

void CharacterKey(Document& document, uint8_t* autoChar, int8_t keyChar) {
    if (keyChar >= 28 && keyChar <= 31) {
        StandardKey(document, keyChar);
        return;
    }
    if (keyChar == keyBackspace && autoChar) {
        *autoChar = 1;
        ToolButtonInval(document, characterButton);
        ToolRecalculate();
        return;
    }
    // Codes above 127 are negative here, so they fall outside the range.
    if (preferences.allowNonASCII || keyChar >= 32) {
        if (autoChar) *autoChar = 0;
        preferences.toolCharacter = static_cast<uint8_t>(keyChar);
        ToolButtonInval(document, characterButton);
        ToolRecalculate();
        return;
    }
    ShowString(401, AlertIcon::error);
}
