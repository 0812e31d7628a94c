// Any bytes opened as a document file, then the round trip: the document saved and opened again
// gives the same cells in as many rows, and saved again, the same bytes.
#include "fuzz_ports.h"

#include "document/document.h"
#include "files/doc_files.h"
#include "prefs/preferences.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The first two bytes choose the wrap width and whether the file is one of our own.
struct Choice {
    const char* path;
    int16_t defaultWidth;
};

Choice Choose(const uint8_t* data, size_t size) {
    if (size < 2) return {"drawing.txt", 74};
    if (data[0] & 1) return {"drawing.TLM", 74};
    return {"drawing.txt", static_cast<int16_t>(1 + data[1] % ownFileWidth)};
}

// A row as it reads back: a line feed in the run of blanks that ends the row's text is taken for
// a line end and dropped when the file is opened again, so it comes back as a space.
std::vector<uint8_t> AsReadBack(const Page& page, int row) {
    std::vector<uint8_t> cells(page.data.begin() + size_t(row) * page.width,
                               page.data.begin() + size_t(row + 1) * page.width);
    for (auto cell = cells.rbegin(); cell != cells.rend() && (*cell == ' ' || *cell == '\n');
         ++cell)
        *cell = ' ';
    return cells;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CountingMessages messages;
    MemoryFiles files;
    const Choice choice = Choose(data, size);
    preferences.defaultWidth = choice.defaultWidth;
    const size_t skip = size < 2 ? 0 : 2;
    files.files[choice.path].assign(data + skip, data + size);

    if (DocumentOpen(choice.path) != 0) {
        theDocument.reset();
        return 0;
    }
    FUZZ_CHECK(theDocument);
    const Page first = theDocument->now.back;
    FUZZ_CHECK(first.width >= 1 && first.width <= ownFileWidth && first.height >= 1);
    FUZZ_CHECK(first.data.size() == size_t(first.width) * size_t(first.height));
    // An opened document holds no empty cell.
    for (uint8_t cell : first.data) FUZZ_CHECK(cell != 0);

    theDocument->windowDirty = true;
    FUZZ_CHECK(DocumentSave(*theDocument) == 0);
    FUZZ_CHECK(!theDocument->windowDirty);
    const std::vector<uint8_t> saved = files.files[choice.path];
    FUZZ_CHECK(DocumentOpen(choice.path) == 0);
    const Page& second = theDocument->now.back;
    FUZZ_CHECK(second.width == first.width);
    FUZZ_CHECK(second.height == first.height);
    bool sameCells = true;
    for (int row = 0; row < first.height; ++row) {
        const std::vector<uint8_t> readBack = AsReadBack(first, row);
        FUZZ_CHECK(readBack == AsReadBack(second, row));
        sameCells = sameCells && std::equal(readBack.begin(), readBack.end(),
                                            first.data.begin() + size_t(row) * first.width);
    }
    // Unless a row's trailing blanks held a line feed, the file comes back byte for byte.
    theDocument->windowDirty = true;
    FUZZ_CHECK(DocumentSave(*theDocument) == 0);
    FUZZ_CHECK(!sameCells || files.files[choice.path] == saved);
    theDocument.reset();
    return 0;
}
