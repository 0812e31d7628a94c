#include "document/document.h"

#include "base/messages.h"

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

namespace {
// Whether any row of `page` from `fromRow` on holds a character.
bool InkFromRow(const Page& page, int fromRow) {
    const size_t start = static_cast<size_t>(std::max(fromRow, 0)) * std::max<int>(page.width, 0);
    return std::any_of(page.data.begin() +
                           static_cast<std::ptrdiff_t>(std::min(start, page.data.size())),
                       page.data.end(), [](uint8_t cell) { return cell != 0 && cell != ' '; });
}
} // namespace

Error DocFrontPageDrop(Document& document, bool freeUp, bool keepFront) {
    DocState& now = document.now;
    DocInvalFrontRect(document);
    Error error = 0;
    if (keepFront) {
        // A page has at most 32767 rows: what floats below the last one is cut off, and the
        // user told, rather than the whole floating page refused (and lost by freeUp).
        const int reach = now.floatRow + now.front.height;
        const bool cut = reach > INT16_MAX && InkFromRow(now.front, INT16_MAX - now.floatRow);
        error = DocPageExtend(document, false, std::min<int>(reach, INT16_MAX));
        if (!error) {
            PageMerge(now.back, now.front, now.floatCol, now.floatRow, now.transparency);
            if (cut) ShowString(dropCutMessage);
        }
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
