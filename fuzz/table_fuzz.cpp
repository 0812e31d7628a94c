// Any bytes as tab-separated text pasted as a table: made into a table and drawn with every
// ruling, in a page as wide as its columns and rules.
#include "fuzz_ports.h"

#include "convert/table.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    CountingMessages messages;
    const int16_t maxWidth = static_cast<int16_t>(1 + data[0] % 500);
    const int horiMode = data[1] & 3;
    const int vertMode = (data[1] >> 2) & 3;
    const std::vector<uint8_t> text(data + 2, data + size);

    Error error = 0;
    std::unique_ptr<Table> table =
        TextToTable(error, text.data(), static_cast<uint32_t>(text.size()), maxWidth, horiMode);
    if (!table) {
        FUZZ_CHECK(error != 0 && messages.shown == 1);
        return 0;
    }
    FUZZ_CHECK(error == 0 && messages.shown == 0);
    FUZZ_CHECK(table->columns >= 0 && table->rows >= 0);
    FUZZ_CHECK(table->column.size() == size_t(table->columns));
    FUZZ_CHECK(table->text.size() == table->textSize);
    int32_t widths = 0;
    for (const TableColumn& column : table->column) {
        FUZZ_CHECK(column.width >= 1);
        widths += column.width;
    }

    Page page;
    if (TableToPage(page, *table, horiMode, vertMode) != 0) {
        FUZZ_CHECK(messages.shown == 1 && page.data.empty());
        return 0;
    }
    FUZZ_CHECK(page.data.size() == size_t(page.width) * size_t(page.height));
    if (table->columns == 0) return 0;
    // One column with the title rule has no title rule to draw: two cells less.
    const int32_t unused = table->columns == 1 && horiMode == endTitleRules ? 2 : 0;
    FUZZ_CHECK(page.width == TableOverhead(table->columns, horiMode) + widths - unused);
    int previous = -1;
    for (const TableColumn& column : table->column) {
        FUZZ_CHECK(column.position > previous);
        FUZZ_CHECK(column.position + column.width <= page.width);
        previous = column.position;
    }
    for (uint8_t cell : page.data) FUZZ_CHECK(cell != '\t' && cell != '\r');
    return 0;
}
