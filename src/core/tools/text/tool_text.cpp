// The Text tool's keys, activation, buttons, rendering and placing.
#include "tools/text/tool_text.h"

#include "base/messages.h"
#include "convert/text.h"
#include "document/document.h"
#include "prefs/preferences.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "tools/select/selection.h"
#include "tools/select/tool_select.h"

#include <cerrno>
#include <cstdint>
#include <utility>

namespace {

constexpr int8_t keyBackspace = 8;
constexpr int8_t keyLineFeed = 10;
constexpr int8_t keyReturn = 13;
constexpr int8_t keyEscape = 27;
constexpr int notAsciiMessage = 401;

constexpr uint32_t textTitle = 5;
constexpr uint32_t bigTextTitle = 7;

bool Accepted(const Document& document, int8_t keyChar) {
    if (document.now.tool == toolBigText || preferences.allowNonASCII) return true;
    if (keyChar == keyReturn || keyChar == keyLineFeed) return true;
    // Bytes above 127 are negative here.
    return keyChar >= 32;
}

// Returns whether the byte was stored.
bool AppendByte(Document& document, int8_t keyChar) {
    if (!Accepted(document, keyChar)) {
        ShowString(notAsciiMessage, AlertIcon::error);
        return false;
    }
    DocState& now = document.now;
    if (now.used >= now.allocated || now.used >= now.handle.size()) {
        const size_t grown = static_cast<size_t>(now.used) + textBufferStep;
        if (grown > UINT32_MAX || Allocate(now.handle, grown)) {
            if (grown > UINT32_MAX) ReportError(ENOMEM);
            return false;
        }
        now.allocated = static_cast<uint32_t>(grown);
    }
    if (DocBeginAction(document)) return false;
    now.handle[now.used++] = static_cast<uint8_t>(keyChar);
    TextRebuild(document, now.front.width);
    return true;
}

void Backspace(Document& document) {
    DocState& now = document.now;
    if (now.used == 0) return;
    if (DocBeginAction(document)) return;
    const uint8_t removed = now.handle[--now.used];
    if (removed == '\n' && now.used > 0 && now.handle[now.used - 1] == '\r') --now.used;
    TextRebuild(document, now.front.width);
}

void Discard(Document& document) {
    if (DocBeginAction(document)) return;
    SelectTemp(document, TempShow::hide, nullptr);
    DocFrontPageDrop(document, true, false);
}

} // namespace

void TextKey(Document& document, int8_t keyChar) {
    if (!document.now.floating) {
        StandardKey(document, keyChar);
        return;
    }
    if (SelectionMoveKey(document, keyChar)) return;
    switch (keyChar) {
    case keyBackspace:
        Backspace(document);
        break;
    case 0:
    case keyEscape:
        Discard(document);
        break;
    default:
        // Enter stores the pair; a line feed follows only a stored carriage return.
        if (AppendByte(document, keyChar) && keyChar == keyReturn) TextKey(document, keyLineFeed);
        break;
    }
}

void TextActive(Document& document, bool activated) {
    if (activated) {
        document.now.floatCol = 0;
        document.now.floatRow = 0;
    } else if (document.now.floating) {
        DocFrontPageDrop(document, true, true);
    }
}

void TextButtons(Document& document, bool activated) {
    if (!activated) {
        ToolButtonsKill(document);
        return;
    }
    if (ToolButtonInit(document, buttonTransparent, nullptr)) return;
    ToolButtonInit(document, buttonJustification, const_cast<JustParams*>(&textJustParams));
}

void TextRecalc(Document& document, int16_t width, int16_t) {
    DocState& now = document.now;
    if (!now.floating) return;
    now.transparency = preferences.selectTransparent ? nullTransparent : opaque;
    Page page;
    if (TextToPage(page, width, 0, preferences.textJustification, now.handle.data(), now.used))
        return;
    DocInvalFrontRect(document);
    now.front = std::move(page);
    DocInvalFrontRect(document);
}

void TextRebuild(Document& document, int16_t width) {
    if (auto recalc = CurrentTool(document).recalcProc) recalc(document, width, 0);
}

uint32_t TextPlacing(Document& document, Point localPoint) {
    const uint32_t title = document.now.tool == toolText ? textTitle : bigTextTitle;
    switch (SelectionArea(document, localPoint, selectHoriEdges)) {
    case areaInside:
        return Placing(cursorSizeAll, title, 205);
    case areaLeft:
    case areaRight:
        return Placing(cursorSizeWE, title, 208);
    case areaOutside:
    case areaBelowPage:
        return Placing(cursorIBeam, title, document.now.floating ? 207 : 206);
    default:
        return Placing(cursorArrow, title, 0);
    }
}

Error TextRectNew(Document& document, const Rect& rect, uint32_t allocated) {
    DocState& now = document.now;
    Page page;
    if (Error error = PageNew(page, static_cast<int16_t>(rect.right - rect.left), 1)) return error;
    std::vector<uint8_t> buffer;
    if (Error error = Allocate(buffer, allocated)) return error;
    now.front = std::move(page);
    now.floatCol = static_cast<int16_t>(rect.left);
    now.floatRow = static_cast<int16_t>(rect.top);
    now.floating = 1;
    now.handle = std::move(buffer);
    now.format = formatText;
    now.used = 0;
    now.allocated = allocated;
    now.object.reset();
    SelectTemp(document, TempShow::show, nullptr);
    return 0;
}
