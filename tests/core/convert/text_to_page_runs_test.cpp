// The wrapping finds each line's end from the width and a step back to the last space; it must
// break exactly where stepping byte by byte through the rules does, and fill the rows as the
// rules do, for every justification and limit.
#include "convert/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The line ends, one byte at a time.
std::vector<uint32_t> StepwiseLineEnds(const std::string& text, int width, size_t limit) {
    std::vector<uint32_t> ends;
    int64_t lineChars = 0, wordChars = 0;
    for (uint32_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        if (byte == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ends.push_back(i + 1);
            if (ends.size() == limit) return ends;
            lineChars = wordChars = 0;
        } else if (byte == ' ') {
            wordChars = 0;
            ++lineChars;
        } else {
            if (lineChars >= width) {
                if (wordChars >= width) wordChars = 0;
                ends.push_back(i - static_cast<uint32_t>(wordChars));
                if (ends.size() == limit) return ends;
                lineChars = wordChars;
            }
            ++lineChars;
            ++wordChars;
        }
    }
    ends.push_back(static_cast<uint32_t>(text.size()));
    return ends;
}

// The cells the rules give for those line ends, row after row.
std::string StepwiseCells(const std::string& text, int width, int height, int justify) {
    const size_t limit = std::max<size_t>(
        height > 0 ? static_cast<size_t>(height) : std::min<size_t>(text.size(), maxTextLines), 1);
    const std::vector<uint32_t> ends = StepwiseLineEnds(text, width, limit);
    const size_t columns = static_cast<size_t>(std::max(width, 0));
    std::string cells(columns * ends.size(), '\0');
    uint32_t start = 0;
    for (size_t line = 0; line < ends.size(); ++line) {
        std::string part = text.substr(start, std::min<size_t>(ends[line] - start, columns));
        start = ends[line];
        bool lastLine = line + 1 == ends.size();
        while (!part.empty() &&
               (part.back() == ' ' || part.back() == '\r' || part.back() == '\n')) {
            if (part.back() != ' ') lastLine = true;
            part.pop_back();
        }
        char* row = cells.data() + line * columns;
        const int length = static_cast<int>(part.size());
        const int spaces = static_cast<int>(std::count(part.begin(), part.end(), ' '));
        const uint8_t mode = static_cast<uint8_t>(justify);
        if (mode == justJustify && !lastLine && spaces > 0) {
            int justCount = 0;
            for (char c : part) {
                if (c == ' ') {
                    justCount += width - length;
                    while (justCount >= spaces) {
                        justCount -= spaces;
                        *row++ = ' ';
                    }
                }
                *row++ = c;
            }
            continue;
        }
        int shift = 0;
        if (mode == justCentre) shift = (width - length) / 2;
        if (mode == justRight) shift = width - length;
        std::copy(part.begin(), part.end(), row + shift);
    }
    return cells;
}

struct Random {
    uint32_t seed;
    uint32_t operator()(uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    }
};

// Words, runs of spaces, every kind of break, tabs, bytes beyond ASCII and now and then a word
// longer than any width tried.
std::string RandomText(Random& next, uint32_t pieces) {
    const char* parts[] = {"a",  "bc",   "def",   "word",   " ",    " ",    "  ",
                           "\r", "\n",   "\r\n",  "\t",     "\xe9", "\xff", "\x80x",
                           "\0", "  \r", " \r\n", "\r\r\n", "\n\r"};
    std::string text;
    for (uint32_t i = 0; i < pieces; ++i) {
        const uint32_t pick = next(sizeof parts / sizeof parts[0]);
        if (next(30) == 0) text += std::string(next(600), static_cast<char>('k' + next(3)));
        if (next(40) == 0) text += std::string(next(200), ' ');
        text += pick == 14 ? std::string(1, '\0') : std::string(parts[pick]);
    }
    return text;
}

std::string Cells(const Page& page) {
    return {page.data.begin(), page.data.end()};
}

TEST(TextToPageRuns, FillsThePageAsSteppingThroughTheRulesDoes) {
    Random next{99};
    const int widths[] = {0, 1, 2, 3, 7, 73, 74, 75, 500};
    const int justifications[] = {justLeft, justCentre, justRight, justJustify, 0x103, 7};
    for (int round = 0; round < 300; ++round) {
        const std::string text = RandomText(next, next(400));
        for (int width : widths)
            for (int justify : justifications) {
                // Mostly no limit; sometimes one that the text reaches.
                const int height = next(4) == 0 ? static_cast<int>(next(40)) : 0;
                Page page;
                ASSERT_EQ(TextToPage(page, static_cast<int16_t>(width),
                                     static_cast<int16_t>(height), justify,
                                     reinterpret_cast<const uint8_t*>(text.data()),
                                     static_cast<uint32_t>(text.size())),
                          0u);
                const std::string expected = StepwiseCells(text, width, height, justify);
                ASSERT_EQ(page.width, width);
                ASSERT_EQ(static_cast<size_t>(page.height) * static_cast<size_t>(width),
                          expected.size())
                    << "round " << round << " width " << width << " height " << height;
                ASSERT_EQ(Cells(page), expected)
                    << "round " << round << " width " << width << " justify " << justify;
            }
    }
}

// Lines in one piece far longer than the width, and the text ending just before, at and after
// the width, where the look past the width meets the end of the text.
TEST(TextToPageRuns, EndsOfTheTextAroundTheWidth) {
    for (int width : {1, 2, 5, 74}) {
        for (size_t size = 0; size < 3 * static_cast<size_t>(width) + 3; ++size)
            for (const char* tail : {"", " ", "  ", "\r", "\r\n", "x", " x"}) {
                std::string text(size, 'w');
                for (size_t i = 3; i < size; i += 7) text[i] = ' ';
                text += tail;
                for (int justify : {justLeft, justJustify}) {
                    Page page;
                    ASSERT_EQ(TextToPage(page, static_cast<int16_t>(width), 0, justify,
                                         reinterpret_cast<const uint8_t*>(text.data()),
                                         static_cast<uint32_t>(text.size())),
                              0u);
                    ASSERT_EQ(Cells(page), StepwiseCells(text, width, 0, justify))
                        << "width " << width << " text \"" << text << "\"";
                }
            }
    }
}

} // namespace
