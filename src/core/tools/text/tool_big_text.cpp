#include "tools/text/tool_big_text.h"

#include "document/document.h"
#include "prefs/preferences.h"
#include "tools/framework/character_key.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "tools/text/big_text_page.h"
#include "tools/text/tool_text.h"

#include <cstring>
#include <string>
#include <utility>

void BigTextKey(Document& document, int8_t keyChar) {
    if (document.now.floating)
        TextKey(document, keyChar);
    else
        CharacterKey(document, &preferences.bigTextAuto, keyChar);
}

void BigTextButtons(Document& document, bool activated) {
    if (!activated) {
        ToolButtonsKill(document);
        return;
    }
    if (ToolButtonInit(document, buttonCharacter, &preferences.bigTextAuto)) return;
    if (ToolButtonInit(document, buttonTransparent, nullptr)) return;
    if (ToolButtonInit(document, buttonJustification, const_cast<JustParams*>(&bigTextJustParams)))
        return;
    ToolButtonInit(document, buttonBigTextFont, nullptr);
}

void BigTextRecalc(Document& document, int16_t width, int16_t) {
    DocState& now = document.now;
    if (!now.floating) return;
    now.transparency = preferences.selectTransparent ? nullTransparent : opaque;
    const std::array<char, 32>& name = preferences.bigTextFont;
    const std::string face(name.data(), strnlen(name.data(), name.size()));
    const uint8_t character = preferences.bigTextAuto ? 0 : preferences.toolCharacter;
    Page page;
    if (BigTextToPage(page, width, preferences.bigTextJustification, face, preferences.bigTextSize,
                      preferences.bigTextBold != 0, preferences.bigTextItalic != 0,
                      now.handle.data(), now.used, character))
        return;
    DocInvalFrontRect(document);
    now.front = std::move(page);
    DocInvalFrontRect(document);
}
