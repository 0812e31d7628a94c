// Pasting an object into the Select tool, and rebuilding a selection from its source.
#include "base/messages.h"
#include "convert/text.h"
#include "document/document.h"
#include "exchange/clip.h"
#include "page/cell_size.h"
#include "prefs/preferences.h"
#include "tools/select/select_sources.h"
#include "tools/select/tool_select.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>

namespace {

uint8_t TransparencyFor(int16_t format) {
    const bool transparent = preferences.selectTransparent != 0;
    switch (format) {
    case formatTable:
        return transparent ? nullTransparent : opaque;
    case formatMetafile:
    case formatBitmap:
        return transparent ? spaceTransparent : nullTransparent;
    default:
        return transparent ? spaceTransparent : opaque;
    }
}

// Fits a picture of width x height into the room offered, keeping its proportions; one that
// fits keeps its size. Like ScaleSize, but for pictures whose sizes pass 16 bits.
void FitPicture(int32_t width, int32_t height, int16_t& roomWidth, int16_t& roomHeight) {
    if (width <= roomWidth && height <= roomHeight) {
        roomWidth = static_cast<int16_t>(std::max(width, 0));
        roomHeight = static_cast<int16_t>(std::max(height, 0));
        return;
    }
    const float ratio =
        std::min(static_cast<float>(roomWidth) / width, static_cast<float>(roomHeight) / height);
    auto round = [](float value, int16_t room) {
        return static_cast<int16_t>(std::clamp<long>(std::lround(value), 0, room));
    };
    roomWidth = round(static_cast<float>(width) * ratio, roomWidth);
    roomHeight = round(static_cast<float>(height) * ratio, roomHeight);
}

// What a paste floats, made before the document is touched so that bad input changes nothing.
struct Pasted {
    Page front;
    int16_t format = formatNone;
    std::vector<uint8_t> handle;
    std::unique_ptr<SourceObject> object;
};

Error CopyBytes(std::vector<uint8_t>& into, const uint8_t* data, uint32_t size) {
    try {
        into.assign(data, data + size);
    } catch (const std::bad_alloc&) {
        return ReportError(ENOMEM);
    }
    return 0;
}

Error PastePicture(Pasted& pasted, const uint8_t* data, uint32_t size, bool vector,
                   int16_t roomWidth, int16_t roomHeight) {
    int32_t width = 0, height = 0;
    Error error = SelectPictureSize(data, size, vector, width, height);
    if (error) return error;
    // Cells are taller than wide: keep a column per pixel, scale rows by fontWidth / fontHeight.
    if (preferences.pictureSquish != 0 && fontHeight > 0)
        height = static_cast<int32_t>(static_cast<int64_t>(height) * fontWidth / fontHeight);
    FitPicture(width, height, roomWidth, roomHeight);
    error = CopyBytes(pasted.handle, data, size);
    if (error) return error;
    pasted.format = vector ? formatMetafile : formatBitmap;
    error = PageNew(pasted.front, roomWidth, roomHeight);
    if (error) return error;
    return SelectPictureDraw(pasted.front, pasted.handle, vector);
}

Error PasteTable(Pasted& pasted, const uint8_t* data, uint32_t size, int16_t roomWidth) {
    std::vector<uint8_t> text;
    if (!preferences.allowNonASCII) {
        Error error = CopyBytes(text, data, size);
        if (error) return error;
        TextTranslate(text.data(), size);
        data = text.data();
    }
    Error error = SelectTableMake(pasted.object, data, size, roomWidth);
    if (error) return error;
    pasted.format = formatTable;
    return SelectTableDraw(pasted.front, *pasted.object);
}

} // namespace

void SelectRecalc(Document& document, int16_t width, int16_t height) {
    SelectRebuild(document, width, height);
}

Error SelectRebuild(Document& document, int16_t width, int16_t height) {
    DocState& now = document.now;
    if (!now.floating) return 0;
    DocInvalFrontRect(document);
    now.transparency = TransparencyFor(now.format);
    Page rebuilt;
    Error error = 0;
    switch (now.format) {
    case formatMetafile:
    case formatBitmap:
        error = PageNew(rebuilt, width, height);
        if (!error) error = SelectPictureDraw(rebuilt, now.handle, now.format == formatMetafile);
        break;
    case formatTable:
        error = now.object ? SelectTableDraw(rebuilt, *now.object) : ReportError(EINVAL);
        break;
    default:
        return 0;
    }
    // A failed rebuild keeps the page that was there.
    if (!error) now.front = std::move(rebuilt);
    DocInvalFrontRect(document);
    return error;
}

void SelectReceive(Document& document, const uint8_t* data, uint32_t dataSize, int format) {
    DocState& now = document.now;
    const int16_t atCol = document.view.scrollCol, atRow = document.view.scrollRow;
    const int16_t roomWidth = static_cast<int16_t>(std::max(now.back.width - atCol, 0));
    // Down to the last row a page can have (32767 rows), wherever the view is scrolled: the
    // view may start as far down as row 16000, the page grows as what floats is dropped.
    const int16_t roomHeight = static_cast<int16_t>(std::max(INT16_MAX - atRow, 0));

    Pasted pasted;
    Error error = 0;
    if (format != 0 && format == pageClipFormat) {
        error = PageFromClip(pasted.front, data, dataSize);
    } else if (format == cfDib || format == cfEnhMetaFile) {
        error =
            PastePicture(pasted, data, dataSize, format == cfEnhMetaFile, roomWidth, roomHeight);
    } else if (format == cfText) {
        error = PasteTable(pasted, data, dataSize, roomWidth);
    } else {
        error = ReportError(EINVAL);
    }
    if (error) return;

    if (DocBeginAction(document)) return;
    if (now.floating) {
        SelectTemp(document, TempShow::hide, nullptr);
        DocFrontPageDrop(document, true, true);
    }
    now.floatCol = atCol;
    now.floatRow = atRow;
    now.front = std::move(pasted.front);
    now.format = pasted.format;
    now.handle = std::move(pasted.handle);
    now.object = std::move(pasted.object);
    now.transparency = TransparencyFor(now.format);
    now.floating = 1;
    document.view.penStyle = penStyleNull;
    DocInvalFrontRect(document);
    SelectTemp(document, TempShow::show, nullptr);
    SelectButtons(document, false);
    SelectButtons(document, true);
}
