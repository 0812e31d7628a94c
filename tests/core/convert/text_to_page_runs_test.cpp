// The wrapping takes runs of ordinary bytes several at a time; it must break exactly where
// stepping byte by byte through the rules does, wherever a run starts or ends within a word.
#include "convert/text.h"

#include "page_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The line ends, one byte at a time.
std::vector<uint32_t> StepwiseLineEnds(const std::string& text, int width) {
    std::vector<uint32_t> ends;
    int64_t lineChars = 0, wordChars = 0;
    for (uint32_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        if (byte == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ends.push_back(i + 1);
            lineChars = wordChars = 0;
        } else if (byte == ' ') {
            wordChars = 0;
            ++lineChars;
        } else {
            if (lineChars >= width) {
                if (wordChars >= width) wordChars = 0;
                ends.push_back(i - static_cast<uint32_t>(wordChars));
                lineChars = wordChars;
            }
            ++lineChars;
            ++wordChars;
        }
    }
    ends.push_back(static_cast<uint32_t>(text.size()));
    return ends;
}

// The page the rules give for those line ends, left-aligned.
std::vector<std::string> StepwiseRows(const std::string& text, int width) {
    std::vector<std::string> rows;
    uint32_t start = 0;
    for (uint32_t end : StepwiseLineEnds(text, width)) {
        std::string line = text.substr(start, std::min<uint32_t>(end - start, width));
        start = end;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        for (char& c : line)
            if (c == 0) c = '.';
        rows.push_back(line + std::string(static_cast<size_t>(width) - line.size(), '.'));
    }
    return rows;
}

TEST(TextToPageRuns, BreaksWhereSteppingThroughTheRulesDoes) {
    uint32_t seed = 99;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    const char pieces[] = {'a', 'b', 'c', 'd', 'e', ' ', ' ', '\r', '\n', '\t', 'x', 'y'};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const uint32_t length = next(90);
        for (uint32_t i = 0; i < length; ++i) {
            // Long words now and then, so runs cross many eight-byte steps.
            if (next(20) == 0) text += std::string(next(40), 'w');
            text += pieces[next(sizeof pieces)];
        }
        const int width = 1 + static_cast<int>(next(14));
        Page page;
        ASSERT_EQ(TextToPage(page, static_cast<int16_t>(width), 0, justLeft,
                             reinterpret_cast<const uint8_t*>(text.data()),
                             static_cast<uint32_t>(text.size())),
                  0u);
        ASSERT_EQ(PageRows(page), StepwiseRows(text, width)) << "width " << width;
    }
}

} // namespace
