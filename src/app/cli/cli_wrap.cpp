// typloom --wrap: text wrapped into a page and printed.
#include "app/cli/cli_command.h"
#include "app/cli/cli_io.h"
#include "convert/text.h"
#include "prefs/preferences.h"

#include <algorithm>

namespace {

constexpr int maxColumns = 500;
// A page holds at most maxTextLines rows, so the text is wrapped in pieces that end at a line
// break, each small enough that it can never need more (a lone LF gains a CR, so a piece of
// raw input is at most half of that). A break starts the wrapping afresh, so the pieces wrap
// as the whole would; and the text need not be held twice.
constexpr size_t pieceBytes = (maxTextLines - 1) / 2;

bool IsBreak(uint8_t byte) {
    return byte == '\r' || byte == '\n';
}

// Where the piece of raw input that starts at `start` ends: after the last break within
// pieceBytes, or after the first break past it when a single line is longer; never between
// a CR and its LF.
size_t PieceEnd(const uint8_t* raw, size_t size, size_t start) {
    if (size - start <= pieceBytes) return size;
    size_t end = start + pieceBytes;
    while (end > start && !IsBreak(raw[end - 1])) --end;
    if (end == start) {
        end = start + pieceBytes;
        while (end < size && !IsBreak(raw[end - 1])) ++end;
    }
    if (end < size && raw[end - 1] == '\r' && raw[end] == '\n') ++end;
    return end;
}

// A final line break ends the last line rather than starting an empty one.
void DropFinalBreak(std::vector<uint8_t>& text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
}

int RunWrap(const CliArgs& args, std::FILE* out) {
    int columns = 0, justify = 0;
    if (!CliNumber(args, "--columns", 1, maxColumns,
                   std::clamp<int>(preferences.defaultWidth, 1, maxColumns), columns) ||
        !CliChoice(args, "--justify", {"left", "centre", "right", "full"}, justLeft, justify))
        return 2;
    CliInput input;
    if (!input.Open(args.operand)) return 1;
    const uint8_t* raw = input.Data();
    const size_t size = input.Size();
    if (size == 0) return 0;
    const bool utf8 = CliIsUtf8(raw, size);

    std::vector<uint8_t> text;
    text.reserve(2 * pieceBytes + 2);
    for (size_t start = 0; start < size;) {
        const size_t end = PieceEnd(raw, size, start);
        const bool last = end == size;
        text.clear();
        CliAppendText(raw + start, end - start, utf8, text);
        if (last) DropFinalBreak(text);
        Page page;
        if (TextToPage(page, static_cast<int16_t>(columns), 0, justify, text.data(),
                       static_cast<uint32_t>(text.size())) != 0)
            return 1;
        if (page.height == maxTextLines) {
            std::fprintf(stderr, "typloom: a line of the text wraps into more than %d rows\n",
                         maxTextLines);
            return 1;
        }
        // A piece but the last ends with its break, which leaves an empty row: the next piece
        // begins there.
        if (!CliWritePage(out, page, args.crlf, 0, last ? page.height : page.height - 1)) return 1;
        start = end;
    }
    return 0;
}

} // namespace

CliCommand WrapCliCommand() {
    return {"--wrap",
            "FILE|-",
            "[--columns N] [--justify left|centre|right|full]",
            "text wrapped at N columns (1-500) and justified, each line the page's width",
            CliNeeds::nothing,
            {{"--columns", true}, {"--justify", true}},
            RunWrap};
}
