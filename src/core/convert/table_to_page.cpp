/*
 * Renders a table record into a character page. TableToPage first turns the column widths into
 * positions, which fixes the page's width, then walks the text once, laying out each cell with
 * TextToPage and merging it in while the page grows downward. Vertical rules come last, once the
 * height is final. The column positions, and widths raised to at least 1, are written back into
 * the caller's table.
 */
#include "convert/table.h"

#include "base/messages.h"
#include "convert/table_text.h"
#include "page/plotting.h"

#include <algorithm>
#include <cerrno>
#include <climits>

namespace {

// Whether a rule follows column (or row) `index` of `count`.
bool RuleAfter(int mode, int index, int count) {
    switch (mode) {
    case endRules:
        return index == count - 1;
    case endTitleRules:
        return index == 0 || index == count - 1;
    case allRules:
        return true;
    default:
        return false;
    }
}

// Whether a rule stands before column `index` (the right end is ruled apart).
bool RuleBefore(int mode, int index) {
    // Must agree with RuleAfter for the column to the left: that one reserves the two extra cells,
    // and the rule is drawn into them at the column's position less 2.
    switch (mode) {
    case endRules:
        return index == 0;
    case endTitleRules:
        return index == 0 || index == 1;
    case allRules:
        return true;
    default:
        return false;
    }
}

Error Fail(Page& page, Error error) {
    PageKill(page);
    page.width = 0;
    page.height = 0;
    return error;
}

Error TooLarge(Page& page) {
    ShowString(tooLargeTable);
    return Fail(page, EOVERFLOW);
}

} // namespace

Error TableToPage(Page& page, Table& table, int horiMode, int vertMode) {
    horiMode = RuleMode(horiMode);
    vertMode = RuleMode(vertMode);
    const int columns = std::min<int>(table.columns, static_cast<int>(table.column.size()));
    const uint8_t* text = table.text.data();
    const uint32_t textSize =
        std::min<uint32_t>(table.textSize, static_cast<uint32_t>(table.text.size()));

    // With rules, cell 0 holds the left rule and cell 1 a blank. Under allRules, widths 5 and 3
    // give positions 2 and 10, rules at 0, 8 and 14, and a page 15 wide.
    int64_t x = horiMode == noRules ? 0 : 2;
    for (int c = 0; c < columns; ++c) {
        TableColumn& column = table.column[static_cast<size_t>(c)];
        column.width = std::max<int16_t>(column.width, 1);
        if (x > INT16_MAX) return TooLarge(page);
        column.position = static_cast<int16_t>(x);
        x += column.width + 1 + (RuleAfter(horiMode, c, columns) ? 2 : 0);
    }
    if (columns == 0) return PageNew(page, 0, 0);
    // x stands one cell past the page's last column, hence the 1 taken off here and below.
    if (x - 1 > INT16_MAX) return TooLarge(page);
    if (Error error = PageNew(page, static_cast<int16_t>(x - 1), 0)) return Fail(page, error);

    int32_t y = 0;
    if (vertMode != noRules) {
        if (Error error = HorizontalLine(page, 0)) return Fail(page, error);
        y = 1;
    }
    uint32_t at = 0;
    for (int r = 0; r < table.rows; ++r) {
        int32_t tallest = 0;
        for (int c = 0; c < columns && at <= textSize; ++c) {
            uint32_t end = at;
            while (end < textSize && text[end] != tab && text[end] != carriageReturn) ++end;
            const TableColumn& column = table.column[static_cast<size_t>(c)];
            Page cellPage;
            if (Error error = TextToPage(cellPage, column.width, 0, column.justification, text + at,
                                         end - at))
                return Fail(page, error);
            const bool rowEnds = end >= textSize || text[end] == carriageReturn;
            // One past textSize marks the text as used up and stops the loop. Equal to textSize
            // still yields one empty cell, so "a", tab at the very end gives two cells.
            at = end >= textSize    ? textSize + 1
                 : text[end] == tab ? end + 1
                                    : end + 1 + (end + 1 < textSize && text[end + 1] == lineFeed);
            if (y + cellPage.height > INT16_MAX) return TooLarge(page);
            if (y + cellPage.height > page.height) {
                if (Error error =
                        PageResize(page, page.width, static_cast<int16_t>(y + cellPage.height)))
                    return Fail(page, error);
            }
            tallest = std::max<int32_t>(tallest, cellPage.height);
            PageMerge(page, cellPage, column.position, static_cast<int16_t>(y), directCopy);
            if (rowEnds) break;
        }
        y += tallest;
        if (RuleAfter(vertMode, r, table.rows)) {
            // The rule takes row y itself, so y + 1 rows must still fit in 16 bits.
            if (y >= INT16_MAX) return TooLarge(page);
            if (Error error = HorizontalLine(page, static_cast<int16_t>(y)))
                return Fail(page, error);
            ++y;
        }
    }

    for (int c = 0; c < columns; ++c)
        if (RuleBefore(horiMode, c))
            VerticalLine(page,
                         static_cast<int16_t>(table.column[static_cast<size_t>(c)].position - 2));
    if (horiMode != noRules) VerticalLine(page, static_cast<int16_t>(page.width - 1));
    return 0;
}
