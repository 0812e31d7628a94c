/*
 * Measures turning text into a page and a page back into text, with a plain memory copy as the
 * yardstick for the second. The inputs come from fixed-seed generators and are built once, at
 * first use and before the timed loops, so every run converts the same bytes. Each benchmark
 * reports its throughput and its time per input byte, which lets inputs of different size be
 * compared.
 */
#include "convert/text.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A megabyte of prose: words of varied length, hard line breaks every few words (some lines
// longer than 74 columns), and now and then an empty line between paragraphs.
const std::vector<uint8_t>& Prose() {
    static const std::vector<uint8_t> text = [] {
        const char* words[] = {"the",     "quick",  "brown",       "fox",   "jumps", "over",
                               "lazy",    "dog",    "character",   "art",   "in",    "a",
                               "plain",   "text",   "mail",        "with",  "fixed", "width",
                               "fonts",   "page",   "drawing",     "of",    "and",   "to",
                               "letters", "lines",  "typewriter",  "block", "shade", "is",
                               "row",     "column", "picture",     "grey",  "dark",  "light",
                               "editor",  "e-mail", "conversion!", "it's",  "done.", "yes,"};
        const size_t wordCount = sizeof(words) / sizeof(words[0]);
        std::vector<uint8_t> prose;
        prose.reserve(1 << 20);
        uint32_t seed = 12345;
        // A linear congruential generator that wraps at 32 bits. The upper half is used because
        // the low bits of such a generator repeat after short periods.
        auto next = [&seed](uint32_t range) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % range;
        };
        while (prose.size() < (1u << 20)) {
            // Gives 3 to 20 words a line, as next(18) yields 0 to 17.
            const uint32_t lineWords = 3 + next(18);
            for (uint32_t w = 0; w < lineWords; ++w) {
                const char* word = words[next(wordCount)];
                prose.insert(prose.end(), word, word + std::strlen(word));
                if (w + 1 < lineWords) prose.push_back(' ');
            }
            prose.push_back('\r');
            prose.push_back('\n');
            // The comma keeps both bytes under the one condition, so an empty line is added whole
            // or not at all.
            if (next(8) == 0) prose.push_back('\r'), prose.push_back('\n');
        }
        // The last line usually runs past the megabyte; the cut makes the size exactly 1048576
        // bytes and may fall inside a word.
        prose.resize(1u << 20);
        return prose;
    }();
    return text;
}

// Shown as seconds per byte with a metric prefix ("2.5ns").
benchmark::Counter TimePerByte(size_t bytes) {
    // The rate flag scales the bytes by the iterations and divides by the elapsed time, and the
    // inversion turns bytes per second into seconds per byte. A megabyte converted in about 2.62
    // ms shows as 2.5ns.
    return benchmark::Counter(static_cast<double>(bytes),
                              benchmark::Counter::kIsIterationInvariantRate |
                                  benchmark::Counter::kInvert);
}

void BM_TextToPage(benchmark::State& state) {
    const std::vector<uint8_t>& text = Prose();
    const auto width = static_cast<int16_t>(state.range(0));
    const auto justify = static_cast<int>(state.range(1));
    int16_t rows = 0;
    for (auto _ : state) {
        // A new page for each pass, so the cost of building its storage is part of the figure.
        Page page;
        if (TextToPage(page, width, 0, justify, text.data(), static_cast<uint32_t>(text.size())))
            state.SkipWithError("TextToPage failed");
        rows = page.height;
        benchmark::DoNotOptimize(page.data.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["per_byte"] = TimePerByte(text.size());
    state.counters["rows"] = rows;
}
BENCHMARK(BM_TextToPage)
    ->ArgNames({"width", "justify"})
    ->Args({74, justLeft})
    ->Args({500, justLeft})
    ->Args({74, justJustify})
    ->Unit(benchmark::kMillisecond);

// A full-size document: 500 columns by 16000 rows, drawn on about half its cells.
const Page& BigPage() {
    static const Page page = [] {
        Page made;
        // A non-zero result means the page could not be made; it is then returned without being
        // filled.
        if (PageNew(made, 500, 16000)) return made;
        uint32_t seed = 99;
        for (uint8_t& cell : made.data) {
            seed = seed * 1664525u + 1013904223u;
            const uint32_t pick = seed >> 24;
            // The top byte picks the cell: 0 to 127 leaves it zero (half the cells), 128 to 159
            // gives a space (an eighth), and the rest a printable character from 33 to 126. For
            // example, 200 % 94 is 12, which gives 45, a hyphen.
            cell = pick < 128   ? 0
                   : pick < 160 ? uint8_t{' '}
                                : static_cast<uint8_t>(33 + pick % 94);
        }
        return made;
    }();
    return page;
}

void BM_PageToTextFiling(benchmark::State& state) {
    const Page& page = BigPage();
    uint32_t dataSize = 0;
    for (auto _ : state) {
        std::vector<uint8_t> text;
        if (PageToText(text, dataSize, page, true)) state.SkipWithError("PageToText failed");
        benchmark::DoNotOptimize(text.data());
    }
    // Counts the cells read, not the text produced, so the figure stands directly beside the
    // copy's.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.data.size()));
    state.counters["per_byte"] = TimePerByte(page.data.size());
}
BENCHMARK(BM_PageToTextFiling)->Unit(benchmark::kMillisecond);

// The yardstick for the one above: copying the same cells into a buffer of the text's size.
void BM_MemcpyPage(benchmark::State& state) {
    const Page& page = BigPage();
    // 8,000,000 cells, two more bytes for each of the 16000 rows, and one: 8,032,001 bytes. The
    // vector zeroes them here, so first touching the memory is not timed.
    std::vector<uint8_t> copy(page.data.size() + 2 * 16000 + 1);
    for (auto _ : state) {
        std::memcpy(copy.data(), page.data.data(), page.data.size());
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler assume the copied bytes are read, so it cannot drop the copy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.data.size()));
    state.counters["per_byte"] = TimePerByte(page.data.size());
}
BENCHMARK(BM_MemcpyPage)->Unit(benchmark::kMillisecond);

} // namespace
