#include "document/document.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

Error DocPageExtend(Document& document, bool front, int height) {
    Page& page = front ? document.now.front : document.now.back;
    if (height <= page.height) return 0;
    // Rows are counted in 16 bits; a taller page would wrap round to a wrong size.
    if (height > INT16_MAX) return ReportError(EOVERFLOW);
    Error error = PageResize(page, page.width, static_cast<int16_t>(height));
    if (error) return error;
    if (fontHeight > 0) {
        const int rows = (document.view.textRect.bottom - document.view.textRect.top) / fontHeight;
        document.view.textRows =
            static_cast<int16_t>(std::min<int>(rows, document.now.back.height));
    }
    return 0;
}

Error DocFrontPageDrop(Document& document, bool freeUp, bool keepFront) {
    DocState& now = document.now;
    DocInvalFrontRect(document);
    Error error = 0;
    if (keepFront) {
        error = DocPageExtend(document, false, now.floatRow + now.front.height);
        if (!error) PageMerge(now.back, now.front, now.floatCol, now.floatRow, now.transparency);
    }
    if (freeUp) {
        PageKill(now.front);
        std::vector<uint8_t>().swap(now.handle);
        now.object.reset();
        now.format = formatNone;
        // The text tools' counts describe the block just given back.
        now.used = 0;
        now.allocated = 0;
        now.floating = 0;
    }
    return error;
}
