#pragma once

#include "base/error.h"
#include "convert/text.h"
#include "page/page.h"

#include <cstdint>
#include <memory>
#include <vector>

// Turns tab-separated text into a ruled table of characters. Rows split at CR (a CR LF pair is
// one break; an LF on its own stays in the cell's text), cells at a tab or where the row ends.

// Where rules are drawn: horizontally (the horiRuleMode preference) the vertical rules beside
// the columns, vertically (vertRuleMode) the horizontal rules above and below the rows. Values
// above allRules are taken as allRules.
enum TableRules : uint8_t {
    noRules = 0,
    endRules = 1,      // at both ends
    endTitleRules = 2, // at both ends and after the first column or row
    allRules = 3,      // at both ends and between all columns or rows
};

struct TableColumn {
    int16_t width = 0;    // cells across the column's text, never below 1
    int16_t position = 0; // after TableToPage: the page column where the text area starts
    uint8_t justification = justCentre; // justLeft, justCentre or justRight
};

// The table a Table Selection keeps and redraws from: the counts, one entry per column and the
// text it was made from. A plain value: copying it copies everything (the editing state holds
// it by value in its source object, so undo copies it whole).
struct Table {
    int16_t columns = 0;
    int16_t rows = 0;
    uint32_t textSize = 0;
    std::vector<TableColumn> column; // `columns` entries
    std::vector<uint8_t> text;       // `textSize` bytes
};

// Makes the table of `dataSize` bytes of text, its columns as wide as their longest cell plus
// one and, when that is too wide, narrowed in proportion (each at least 1) to fit `maxWidth`
// cells with the rules of `ruleMode` (the horiRuleMode of the moment). Every column is centred.
// A last line with neither a tab nor a carriage return is not a row and is dropped.
//
// Null on failure, with `error` set and the failure reported once: memory running out, or more
// than 32767 columns or rows (message 431).
std::unique_ptr<Table> TextToTable(Error& error, const uint8_t* theText, uint32_t dataSize,
                                   int16_t maxWidth, int ruleMode);

// Makes `page` and draws the table into it with the given ruling modes: every cell wrapped and
// justified within its column (TextToPage), rows as tall as their tallest cell, rules of "-",
// "|" and "+" crossing in "+". Sets every column's `position`. The page is the table's width
// (the rules' overhead plus the column widths) and its height; a table without columns gives
// an empty page. Cells not covered hold 0.
//
// On failure nothing is left in `page` and the error has been reported once: memory running
// out, or a drawing beyond 32767 cells either way (message 431).
Error TableToPage(Page& page, Table& table, int horiMode, int vertMode);

// The cells the rules and gaps of `ruleMode` add to the column widths of a table of `columns`
// columns.
int32_t TableOverhead(int32_t columns, int ruleMode);
