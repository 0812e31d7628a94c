// Any bytes on the clipboard as text, a packed bitmap or the private page record, pasted into a
// drawing with the Select or the Text tool through the Paste command, perhaps followed by an
// effect on what floats; what floats then copies and pastes back the same; and Undo gives back
// the drawing as it was.
#include "fuzz_ports.h"

#include "document/document.h"
#include "edit/clip_commands.h"
#include "edit/edit_commands.h"
#include "edit/effects.h"
#include "exchange/clip.h"
#include "files/doc_files.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"
#include "tools/framework/tool.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

bool PageWhole(const Page& page) {
    return page.width >= 0 && page.height >= 0 &&
           page.data.size() == size_t(page.width) * size_t(page.height);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    CountingMessages messages;
    MemoryClipboard clipboard;
    preferences = Preferences{};
    // A ramp of characters for pictures, as the darkness tables would give.
    for (int gray = 0; gray < 256; ++gray) grayChars[gray] = static_cast<uint8_t>(33 + gray % 90);

    const ClipKind kinds[] = {ClipKind::text, ClipKind::bitmap, ClipKind::page};
    const ClipKind kind = kinds[data[0] % 3];
    const bool textTool = data[0] & 0x10;
    preferences.pictureSquish = data[1] % 3;
    preferences.allowNonASCII = data[1] & 4;
    preferences.horiRuleMode = (data[1] >> 3) & 3;
    preferences.vertRuleMode = (data[1] >> 5) & 3;
    preferences.defaultWidth = 60;
    preferences.defaultHeight = 20;
    clipboard.data[kind].assign(data + 2, data + size);

    if (InitClipFormats() != 0) return 0;
    Error error = 0;
    Document* document = DocumentNew(error);
    FUZZ_CHECK(document);
    document->now.back.At(3, 2) = 'x';
    document->last.back = document->now.back;
    const Page before = document->now.back;
    ToolSelect(*document, textTool ? toolText : toolSelect);

    DocumentPasteCommand(*document);
    FUZZ_CHECK(theDocument.get() == document);
    FUZZ_CHECK(PageWhole(document->now.back) && PageWhole(document->now.front));
    FUZZ_CHECK(document->now.back.width == before.width);
    // A paste that did something is one step: Undo brings the drawing back, and Undo again
    // what was pasted (undo swaps the two states).
    if (document->windowDirty) {
        const Page pasted = document->now.front;
        DocumentUndo(*document);
        FUZZ_CHECK(document->now.back.width == before.width);
        FUZZ_CHECK(document->now.back.data == before.data);
        DocumentUndo(*document);
        FUZZ_CHECK(document->now.front.data == pasted.data);
    }

    // An effect on what floats is one more step of its own.
    const int16_t effects[] = {effectFlipHorizontal, effectFlipVertical, effectRotateRight,
                               effectRotateLeft,     effectRotate180,    effectExplode,
                               effectImplode,        effectInvert};
    if (data[0] & 0x20 && DocumentTransform(*document, effectQuery)) {
        const Page pasted = document->now.front;
        const int16_t effect = effects[(data[0] >> 6 | (data[1] & 0x80) >> 5) & 7];
        DocumentTransform(*document, effect);
        FUZZ_CHECK(PageWhole(document->now.front));
        if (effect == effectRotateRight || effect == effectRotateLeft)
            FUZZ_CHECK(document->now.front.width == pasted.height ||
                       document->now.front.data == pasted.data);
        const Page changed = document->now.front;
        DocumentUndo(*document);
        FUZZ_CHECK(document->now.front.width == pasted.width);
        FUZZ_CHECK(document->now.front.data == pasted.data);
        DocumentUndo(*document);
        FUZZ_CHECK(document->now.front.data == changed.data);
    }

    // What floats, copied, pastes back the same (through the private record, which a paste
    // takes unless the text holds a tab and reads as a table).
    if (document->now.floating && document->now.tool == toolSelect &&
        DocumentCopyCommand(*document) == 0) {
        const Page copied = document->now.front;
        FUZZ_CHECK(clipboard.data.count(ClipKind::page) && clipboard.data.count(ClipKind::text));
        const std::vector<uint8_t>& text = clipboard.data[ClipKind::text];
        if (std::find(text.begin(), text.end(), uint8_t{9}) == text.end()) {
            DocumentPasteCommand(*document);
            FUZZ_CHECK(document->now.floating);
            FUZZ_CHECK(document->now.front.width == copied.width);
            FUZZ_CHECK(document->now.front.data == copied.data);
        }
    }
    if (document->now.floating) {
        // The floating page lands where it can be put down.
        FUZZ_CHECK(DocFrontPageDrop(*document, false, true) == 0 || messages.shown > 0);
        FUZZ_CHECK(PageWhole(document->now.back));
    }
    theDocument.reset();
    return 0;
}
