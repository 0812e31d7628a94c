// Typing into a long text rectangle: every key takes the undo snapshot and wraps the whole
// buffer again.
#include "document/document.h"
#include "page/cell_size.h"
#include "prefs/preferences.h"
#include "tools/framework/tool.h"
#include "tools/text/tool_text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Text that wraps into `lines` rows of a 74-column rectangle: each paragraph fills one row.
std::string Paragraphs(int lines) {
    const std::string row =
        "The quick brown fox jumps over the lazy dog, and then it naps a bit.\r\n";
    std::string text;
    for (int i = 0; i < lines; ++i) text += row;
    return text;
}

void BM_TypeAtTheEndOf1000Lines(benchmark::State& state) {
    fontWidth = 8;
    fontHeight = 16;
    preferences = Preferences{};
    Document document;
    PageNew(document.now.back, 74, 24);
    document.now.tool = toolText;
    const std::string text = Paragraphs(999);
    TextReceive(document, reinterpret_cast<const uint8_t*>(text.data()),
                static_cast<uint32_t>(text.size()));
    TextKey(document, 'x');
    if (document.now.front.height != 1000) state.SkipWithError("not 1000 lines");
    for (auto _ : state) {
        TextKey(document, 'y');
        state.PauseTiming();
        --document.now.used;
        state.ResumeTiming();
    }
    state.counters["lines"] = document.now.front.height;
}
BENCHMARK(BM_TypeAtTheEndOf1000Lines)->Unit(benchmark::kMicrosecond);

} // namespace
