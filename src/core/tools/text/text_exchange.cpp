// Copy and paste of the text tools' rectangle.
#include "convert/text.h"
#include "document/document.h"
#include "exchange/clip.h"
#include "prefs/preferences.h"
#include "tools/select/tool_select.h"
#include "tools/text/tool_text.h"

#include <cerrno>
#include <cstring>

Error TextCopy(Document& document, ClipBoard& clip) {
    const DocState& now = document.now;
    if (Error error = ClipAdd(clip, cfText, now.handle.data(), now.used, false)) return error;
    return PageAddToClip(now.front, clip, true);
}

void TextReceive(Document& document, const uint8_t* text, uint32_t textSize) {
    if (textSize > 0 && !text) return;
    if (DocBeginAction(document)) return;
    DocState& now = document.now;
    const bool appending = now.floating && now.format == formatText;
    const uint64_t wanted = (appending ? uint64_t{now.used} : 0) + textSize + textBufferStep;
    if (wanted > UINT32_MAX) {
        ReportError(ENOMEM);
        return;
    }
    const auto allocated = static_cast<uint32_t>(wanted);
    int16_t width = now.front.width;
    if (appending) {
        if (Allocate(now.handle, allocated)) return;
        now.allocated = allocated;
    } else {
        // Whatever else floats goes into the drawing first, as any new rectangle does.
        if (now.floating && DocFrontPageDrop(document, true, true)) return;
        const Rect rect{document.view.scrollCol, document.view.scrollRow,
                        document.view.scrollCol + now.back.width, document.view.scrollRow + 1};
        document.view.penStyle = penStyleNull;
        if (TextRectNew(document, rect, allocated)) return;
        width = now.back.width;
    }
    uint8_t* added = now.handle.data() + now.used;
    if (textSize > 0) std::memcpy(added, text, textSize);
    if (!preferences.allowNonASCII) TextTranslate(added, textSize);
    now.used += textSize;
    TextRebuild(document, width);
}
