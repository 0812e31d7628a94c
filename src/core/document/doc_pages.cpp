#include "document/document.h"

#include "base/messages.h"
#include "document/doc_history.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

Error DocPageExtend(Document& document, bool front, int height) {
    Page& page = front ? document.now.front : document.now.back;
    if (height <= page.height) return 0;
    // Rows are counted in 16 bits; a taller page would wrap round to a wrong size.
    if (height > INT16_MAX) return ReportError(EOVERFLOW);
    Error error = PageResize(page, page.width, static_cast<int16_t>(height));
    if (error) return error;
    if (!front) document.history->BlockMoved(document);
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
// Whether `count` cells are all empty.
bool AllEmpty(const uint8_t* cells, size_t count) {
    static constexpr uint8_t empty[4096] = {};
    for (; count > sizeof empty; cells += sizeof empty, count -= sizeof empty)
        if (std::memcmp(cells, empty, sizeof empty) != 0) return false;
    return std::memcmp(cells, empty, count) == 0;
}

// Merges the front page into the back page as PageMerge does, and tells the history which rows
// it wrote. Under the two see-through modes a row of empty cells writes nothing, so only the
// rows between such rows are merged: a stroke floats as a page the size of the drawing, and
// this way only the rows it crossed are touched and recorded.
void MergeFront(Document& document) {
    DocState& now = document.now;
    const Page& front = now.front;
    const uint8_t mode = now.transparency;
    if (mode >= ignoreFront) return;
    const size_t width = static_cast<size_t>(std::max<int16_t>(front.width, 0));
    const bool seeThrough = mode == nullTransparent || mode == spaceTransparent;
    if (!seeThrough || width == 0 ||
        front.data.size() < width * std::max<int16_t>(front.height, 0)) {
        PageMerge(now.back, front, now.floatCol, now.floatRow, mode);
        DocHistoryNoteRows(document, now.floatRow, now.floatRow + front.height);
        return;
    }
    // Rows of a whole block at a time while they are empty: most of a stroke's page is.
    const size_t block = std::max<size_t>(1, 4096 / width);
    auto emptyRows = [&](int row, int count) {
        return AllEmpty(front.Cells() + row * width, static_cast<size_t>(count) * width);
    };
    int row = 0;
    const int height = front.height;
    while (row < height) {
        const int count = std::min<int>(static_cast<int>(block), height - row);
        if (emptyRows(row, count)) {
            row += count;
            continue;
        }
        while (emptyRows(row, 1)) ++row;
        int end = row + 1;
        while (end < height && !emptyRows(end, 1)) ++end;
        const int atRow = now.floatRow + row;
        if (atRow > INT16_MAX) break;
        PageDataBlit(now.back.Cells(), now.back.width, now.back.height, now.floatCol,
                     static_cast<int16_t>(atRow), front.Cells(), front.width,
                     static_cast<int16_t>(end), 0, static_cast<int16_t>(row), mode);
        DocHistoryNoteRows(document, atRow, now.floatRow + end);
        row = end;
    }
}

// Whether putting the floating page down or dropping it changes anything.
bool SomethingFloats(const DocState& now) {
    return now.floating || !now.front.data.empty() || !now.handle.empty() || now.object;
}

} // namespace

Error DocFrontPageDrop(Document& document, bool freeUp, bool keepFront) {
    DocState& now = document.now;
    if ((keepFront || freeUp) && SomethingFloats(now)) DocHistoryBeforeFloatingChange(document);
    DocInvalFrontRect(document);
    Error error = 0;
    if (keepFront) {
        // A page has at most 32767 rows: what floats below the last one is cut off, and the
        // user told, rather than the whole floating page refused (and lost by freeUp).
        const int reach = now.floatRow + now.front.height;
        const bool cut = reach > INT16_MAX && InkFromRow(now.front, INT16_MAX - now.floatRow);
        error = DocPageExtend(document, false, std::min<int>(reach, INT16_MAX));
        if (!error) {
            MergeFront(document);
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
