// Any bytes on the clipboard as text, a packed bitmap or the private page record, pasted into a
// drawing with the Select or the Text tool through the Paste command, perhaps followed by an
// effect on what floats; then Undo gives back the drawing as it was.
#include "fuzz_ports.h"

#include "document/document.h"
#include "edit/clip_commands.h"
#include "edit/edit_commands.h"
#include "edit/effects.h"
#include "exchange/clip.h"
#include "files/doc_files.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"
#include "tools/tool.h"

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
    MemoryClipStore clipboard;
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
    clipboard.blocks[kind].assign(data + 2, data + size);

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
    // An effect on what floats is one more step: Undo brings back what was pasted.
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
        DocumentUndo(*document);
        FUZZ_CHECK(document->now.front.width == pasted.width);
        FUZZ_CHECK(document->now.front.data == pasted.data);
        DocumentUndo(*document);
    }
    if (document->now.floating) {
        // The floating page lands where it can be put down.
        FUZZ_CHECK(DocFrontPageDrop(*document, false, true) == 0 || messages.shown > 0);
    }
    // A paste that did something is one step; Undo brings the drawing back.
    if (document->windowDirty) {
        DocumentUndo(*document);
        FUZZ_CHECK(document->now.back.width == before.width);
        FUZZ_CHECK(
            std::equal(before.data.begin(), before.data.end(), document->now.back.data.begin()));
    }
    theDocument.reset();
    return 0;
}
