/*
 * Converts between rows of text and a page's flat, row-by-row cell array, so that tests can write
 * and compare drawings as strings.
 */
#include "page_text.h"

#include <algorithm>

Page PageFromRows(const std::vector<std::string>& rows) {
    Page page;
    size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    page.width = static_cast<int16_t>(width);
    page.height = static_cast<int16_t>(rows.size());
    // Zero-filled first, so rows shorter than the widest end in empty cells: "ab" and "c" give
    // width 2 and cells 'a', 'b', 'c', 0.
    page.data.assign(width * rows.size(), 0);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            page.data[r * width + c] = rows[r][c] == '.' ? 0 : static_cast<uint8_t>(rows[r][c]);
    return page;
}

std::vector<std::string> PageRows(const Page& page) {
    std::vector<std::string> rows;
    for (int r = 0; r < page.height; ++r) {
        std::string row;
        for (int c = 0; c < page.width; ++c) {
            uint8_t cell = page.data[static_cast<size_t>(r) * page.width + c];
            // A cell that holds a real '.' reads back the same as an empty one.
            row += cell == 0 ? '.' : static_cast<char>(cell);
        }
        rows.push_back(row);
    }
    return rows;
}

std::string PagePicture(const Page& page) {
    std::string picture;
    for (const auto& row : PageRows(page)) picture += "|" + row + "|\n";
    return picture;
}
