// Picture and table conversion as a Picture or Table Selection runs it: once at the paste and
// again on every pass of a resize or column drag. Each benchmark shows its budget beside it.
#include "convert/picture.h"
#include "convert/table.h"
#include "dib_builder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::array<uint8_t, 256> Ramp() {
    const char* set = " `'~!:;=*&%j3$S84UAR#@HNM";
    std::array<uint8_t, 256> chars{};
    for (int g = 0; g < 256; ++g)
        chars[static_cast<size_t>(g)] = static_cast<uint8_t>(set[g * 25 / 256]);
    return chars;
}

void Budget(benchmark::State& state, double milliseconds) {
    state.counters["budget_ms"] = milliseconds;
}

// A 24-bit photograph-sized picture: smooth shading with a pattern over it.
const std::vector<uint8_t>& Photo() {
    static const std::vector<uint8_t> dib = MakeDib24(2000, 1500, [](int x, int y) {
        const uint32_t r = static_cast<uint32_t>(x * 255 / 1999);
        const uint32_t g = static_cast<uint32_t>(y * 255 / 1499);
        const uint32_t b = static_cast<uint32_t>(((x / 50 + y / 50) % 2) * 200 + 20);
        return r << 16 | g << 8 | b;
    });
    return dib;
}

void Picture(benchmark::State& state, int width, int height, int squish) {
    const std::vector<uint8_t>& dib = Photo();
    const std::array<uint8_t, 256> chars = Ramp();
    Page page;
    for (auto _ : state) {
        PageNew(page, static_cast<int16_t>(width), static_cast<int16_t>(height));
        PictureOnPage(page, dib.data(), static_cast<uint32_t>(dib.size()), false, squish, chars);
        benchmark::DoNotOptimize(page.data.data());
    }
    Budget(state, 3.0);
}

void BM_PictureOnPage_2000x1500_Into300x150_Free(benchmark::State& state) {
    Picture(state, 300, 150, squishFree);
}
BENCHMARK(BM_PictureOnPage_2000x1500_Into300x150_Free)->Unit(benchmark::kMillisecond);

void BM_PictureOnPage_2000x1500_Into300x150_Direct(benchmark::State& state) {
    Picture(state, 300, 150, squishDirect);
}
BENCHMARK(BM_PictureOnPage_2000x1500_Into300x150_Direct)->Unit(benchmark::kMillisecond);

// The anchor's own floor: reading each of the 45 000 source pixels once, nothing else.
void BM_Anchor_Read45000SourcePixels(benchmark::State& state) {
    const std::vector<uint8_t>& dib = Photo();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 300; ++x)
                sum += dib[40 + static_cast<size_t>(y * 10) * 6000 + static_cast<size_t>(x) * 20];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Anchor_Read45000SourcePixels)->Unit(benchmark::kMillisecond);

// 10 000 rows of 5 columns, as a spreadsheet puts them on the clipboard.
const std::string& Tsv() {
    static const std::string text = [] {
        const char* words[] = {"north", "south", "east", "west",  "alpha", "beta",
                               "gamma", "delta", "red",  "green", "blue",  "cyan"};
        uint32_t seed = 7;
        auto next = [&seed](uint32_t range) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % range;
        };
        std::string t;
        for (int row = 0; row < 10000; ++row) {
            t += std::string(words[next(12)]) + " " + words[next(12)] + "\t";
            t += std::string(words[next(12)]) + "\t" + std::to_string(next(100000)) + "\t";
            t += std::to_string(next(1000)) + "." + std::to_string(10 + next(90)) + "\t";
            for (uint32_t w = 0, n = 1 + next(5); w < n; ++w)
                t += std::string(w ? " " : "") + words[next(12)];
            t += "\r\n";
        }
        return t;
    }();
    return text;
}

void Table(benchmark::State& state, int16_t maxWidth) {
    const std::string& text = Tsv();
    for (auto _ : state) {
        Error error = 0;
        auto table = TextToTable(error, reinterpret_cast<const uint8_t*>(text.data()),
                                 static_cast<uint32_t>(text.size()), maxWidth, allRules);
        Page page;
        TableToPage(page, *table, allRules, endTitleRules);
        benchmark::DoNotOptimize(page.data.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    Budget(state, 15.0);
}

// Fitted into 74 columns: most cells wrap onto two or three lines.
void BM_Table_10000Rows5Columns_Into74(benchmark::State& state) {
    Table(state, 74);
}
BENCHMARK(BM_Table_10000Rows5Columns_Into74)->Unit(benchmark::kMillisecond);

// Room enough: every cell on one line.
void BM_Table_10000Rows5Columns_Natural(benchmark::State& state) {
    Table(state, 500);
}
BENCHMARK(BM_Table_10000Rows5Columns_Natural)->Unit(benchmark::kMillisecond);

} // namespace
