/*
 * Turns a press on the page into one fill and supplies the tool's key, option button and pointer
 * help. A plain press is mapped to a cell, opens an action, floods `now.back`, then marks history
 * and screen. With Control it samples a character instead and redraws the button that shows it.
 * Both ways finish within the press, so no drag is handed back.
 */
#include "tools/bucket/tool_bucket.h"

#include "document/doc_history.h"
#include "document/document.h"
#include "ports/view.h"
#include "prefs/preferences.h"
#include "tools/framework/character_key.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "tools/freehand/tool_sample.h"

namespace {
constexpr uint32_t bucketTitle = 13;
constexpr uint32_t bucketDetail = 211;
constexpr int characterButton = 0;
} // namespace

void BucketKey(Document& document, int8_t keyChar) {
    CharacterKey(document, nullptr, keyChar);
}

DragPtr BucketMouse(Document& document, const DragSample& press) {
    if (press.control) {
        SampleMouse(document, press.point);
        ToolButtonInval(document, characterButton);
        return nullptr;
    }
    int16_t col, row;
    // A click beside the page fills nothing.
    if (!DocPosToCell(document, press.point.x, press.point.y, col, row, 0)) return nullptr;
    if (DocBeginAction(document)) return nullptr;
    Page& back = document.now.back;
    FillOnPage(back, col, row, preferences.toolCharacter);
    // The fill does not report which rows it reached, so the whole page is noted and redrawn.
    DocHistoryNoteRows(document, 0, back.height);
    DocInvalArea(document, 0, 0, back.width, back.height);
    return nullptr;
}

void BucketButtons(Document& document, bool activated) {
    if (activated)
        ToolButtonInit(document, buttonCharacter, nullptr);
    else
        ToolButtonsKill(document);
}

uint32_t BucketPlacing(Document& document, Point localPoint) {
    if (document.view.window && document.view.window->ControlDown())
        return SamplePlacing(document, localPoint);
    return Placing(cursorBucket, bucketTitle, bucketDetail);
}
