// Cut, Copy, Paste, Clear and Select All, routed to the tools.
#include "edit/clip_commands.h"

#include "base/messages.h"
#include "document/document.h"
#include "exchange/clip.h"
#include "tools/framework/tool.h"
#include "tools/select/tool_select.h"
#include "tools/text/tool_text.h"

#include <cstring>

namespace {

bool TextToolCurrent(const Document& document) {
    return document.now.tool == toolText || document.now.tool == toolBigText;
}

// The Text and Big Text tools' copy: their typed text as plain text, then the floating page
// as the private record.
Error TextToolCopy(Document& document, ClipBoard& clip) {
    return TextCopy(document, clip);
}

// Plain text without a tab goes to the Text tool (made current unless the Text or Big Text
// tool is).
void TextToolReceive(Document& document, const uint8_t* text, uint32_t size) {
    if (!TextToolCurrent(document)) ToolSelect(document, toolText);
    TextReceive(document, text, size);
}

// Plain text for the text tools; an empty text pastes nothing, and says so.
void ReceiveText(Document& document, const uint8_t* text, uint32_t size) {
    if (size == 0) {
        ShowAlert(AlertIcon::information, "The text on the clipboard is empty.");
        return;
    }
    TextToolReceive(document, text, size);
}

// Fetches `format`, hands it to the Select tool (made current first) and closes the clipboard.
void ReceiveObject(Document& document, ClipBoard& clip, int format) {
    Error error = 0;
    uint32_t size = 0;
    const uint8_t* data = ClipGet(error, clip, format, size);
    if (data) {
        if (document.now.tool != toolSelect) ToolSelect(document, toolSelect);
        SelectReceive(document, data, size, format);
    }
    ClipDone(clip);
}

} // namespace

bool DocumentCanCopy(const Document& document) {
    const int16_t tool = document.now.tool;
    return document.now.floating && (tool == toolSelect || tool == toolText || tool == toolBigText);
}

Error DocumentCopy(Document& document, ClipBoard& clip) {
    if (document.now.tool == toolSelect) return SelectCopy(document, clip);
    return TextToolCopy(document, clip);
}

void DocumentClear(Document& document) {
    const int16_t tool = document.now.tool;
    if (tool != toolSelect && tool != toolText && tool != toolBigText) return;
    if (auto key = CurrentTool(document).keyProc) key(document, 0);
}

bool DocumentTrack(Document&, ClipBoard& clip) {
    return ClipHas(clip, cfText) || ClipHas(clip, cfDib) || ClipHas(clip, cfEnhMetaFile) ||
           ClipHas(clip, pageClipFormat);
}

void DocumentReceive(Document& document, ClipBoard& clip) {
    const bool textTool = TextToolCurrent(document);
    if (ClipHas(clip, cfText)) {
        Error error = 0;
        uint32_t size = 0;
        const uint8_t* text = ClipGet(error, clip, cfText, size);
        if (!text) {
            ClipDone(clip);
            return;
        }
        if (size && std::memchr(text, 9, size)) {
            if (document.now.tool != toolSelect) ToolSelect(document, toolSelect);
            SelectReceive(document, text, size, cfText);
            ClipDone(clip);
            return;
        }
        if (textTool) {
            ReceiveText(document, text, size);
            ClipDone(clip);
            return;
        }
        ClipDone(clip);
    }
    if (ClipHas(clip, cfDib)) {
        ReceiveObject(document, clip, cfDib);
    } else if (ClipHas(clip, cfEnhMetaFile)) {
        ReceiveObject(document, clip, cfEnhMetaFile);
    } else if (ClipHas(clip, pageClipFormat)) {
        ReceiveObject(document, clip, pageClipFormat);
    } else if (ClipHas(clip, cfText)) {
        Error error = 0;
        uint32_t size = 0;
        if (const uint8_t* text = ClipGet(error, clip, cfText, size))
            ReceiveText(document, text, size);
        ClipDone(clip);
    }
}

void DocumentSelAll(Document& document) {
    if (document.now.tool != toolSelect) ToolSelect(document, toolSelect);
    SelectSelAll(document);
}

Error DocumentCopyCommand(Document& document) {
    ClipBoard clip;
    ClipInitBoard(clip);
    Error error = ClipClear(clip);
    if (error) return error;
    return DocumentCopy(document, clip);
}

void DocumentPasteCommand(Document& document) {
    ClipBoard clip;
    ClipInitBoard(clip);
    DocumentReceive(document, clip);
}

bool DocumentCanPaste(Document& document) {
    ClipBoard clip;
    ClipInitBoard(clip);
    return DocumentTrack(document, clip);
}
