/*
 * Builds a table record from text with tabs between cells and carriage returns after rows.
 * TextToTable goes over the text twice, first to count columns and rows so the record can be
 * sized, then to measure the widest cell of each column. If the widths and the cells taken by
 * rules and gaps pass maxWidth, the columns are shrunk in proportion. The bytes are kept unchanged
 * in the record, and TableToPage splits them again.
 */
#include "convert/table.h"

#include "base/messages.h"
#include "convert/table_text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <new>

namespace {

// Steps over a carriage return at `i` and the line feed that may follow it.
uint32_t PastBreak(const uint8_t* text, uint32_t size, uint32_t i) {
    ++i;
    if (i < size && text[i] == lineFeed) ++i;
    return i;
}

} // namespace

// Counts the cells TableToPage adds around the column widths, so it must change along with the
// layout there. Three columns cost 2, 6, 8 or 10 cells, from noRules up to allRules.
int32_t TableOverhead(int32_t columns, int ruleMode) {
    switch (RuleMode(ruleMode)) {
    case noRules:
        return columns - 1;
    case endRules:
        return columns + 3;
    case endTitleRules:
        return columns + 5;
    default:
        return 3 * columns + 1;
    }
}

std::unique_ptr<Table> TextToTable(Error& error, const uint8_t* theText, uint32_t dataSize,
                                   int16_t maxWidth, int ruleMode) {
    error = 0;
    if (!theText) dataSize = 0;

    // Counted wide: a text may hold more of either than the record's 16 bits.
    int64_t columns = 0, rows = 0, tabs = 0;
    for (uint32_t i = 0; i < dataSize;) {
        if (theText[i] == carriageReturn) {
            columns = std::max(columns, tabs + 1);
            tabs = 0;
            ++rows;
            i = PastBreak(theText, dataSize, i);
            continue;
        }
        if (theText[i] == tab) ++tabs;
        ++i;
    }
    // A last line without a carriage return counts as a row only if it holds a tab.
    if (tabs > 0) columns = std::max(columns, tabs + 1), ++rows;
    if (columns > INT16_MAX || rows > INT16_MAX) {
        ShowString(tooLargeTable);
        error = EOVERFLOW;
        return nullptr;
    }

    std::unique_ptr<Table> table;
    try {
        table = std::make_unique<Table>();
        table->column.resize(static_cast<size_t>(columns));
        table->text.assign(theText, theText + dataSize);
    } catch (const std::bad_alloc&) {
        error = ReportError(ENOMEM);
        return nullptr;
    }
    table->columns = static_cast<int16_t>(columns);
    table->rows = static_cast<int16_t>(rows);
    table->textSize = dataSize;

    // Natural widths, one more than the longest cell: wide until fitted.
    std::vector<int64_t> width(static_cast<size_t>(columns), 0);
    size_t c = 0;
    int64_t n = 1;
    auto endCell = [&] {
        width[c] = std::max(width[c], n);
        n = 1;
    };
    for (uint32_t i = 0; i < dataSize;) {
        const uint8_t byte = theText[i];
        if (byte == tab) {
            endCell();
            ++c;
            ++i;
        } else if (byte == carriageReturn) {
            endCell();
            c = 0;
            i = PastBreak(theText, dataSize, i);
        } else {
            ++n;
            ++i;
        }
    }
    // Same condition as in the count above. Text with neither tab nor carriage return has no
    // columns, and ending a cell then would write outside the empty width list.
    if (c > 0) endCell();

    std::vector<int64_t> position(width.size());
    int64_t total = 0;
    for (size_t k = 0; k < width.size(); ++k) position[k] = total += width[k];

    const int64_t available =
        int64_t{maxWidth} - TableOverhead(static_cast<int32_t>(columns), ruleMode);
    if (total > available) {
        // Scaling the running right edges instead of the widths keeps rounding losses from adding
        // up. Widths 11, 21 and 31 have edges 11, 32 and 63; with 30 cells available these become
        // 5, 15 and 30, so the widths are 5, 10 and 15. With no room at all, each column still
        // gets width 1. Without columns the loops are empty, so a total of 0 is never divided by.
        for (int64_t& p : position) p = p * available / total;
        for (size_t k = 0; k < width.size(); ++k)
            width[k] = std::max<int64_t>(1, k == 0 ? position[0] : position[k] - position[k - 1]);
    }
    // Fitted, every width is at most the room there is, so it fits its 16 bits.
    for (size_t k = 0; k < width.size(); ++k) {
        TableColumn& column = table->column[k];
        column.width = static_cast<int16_t>(std::min<int64_t>(width[k], INT16_MAX));
        // This is the column's right edge without rules or gaps; TableToPage replaces it with the
        // cell where the column's text starts.
        column.position =
            static_cast<int16_t>(std::clamp<int64_t>(position[k], INT16_MIN, INT16_MAX));
        column.justification = justCentre;
    }
    return table;
}
