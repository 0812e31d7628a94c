// Big Text through the system's font engine: a 600-character paragraph at 24 pixels into a
// 74-column rectangle, as one keystroke in the Big Text tool rebuilds it.
#include "bench_fonts.h"
#include "prefs/preferences.h"
#include "tools/text/big_text_page.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Paragraph(size_t length) {
    const std::string words = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do "
                              "eiusmod tempor incididunt ut labore et dolore magna aliqua. ";
    std::string text;
    while (text.size() < length) text += words;
    text.resize(length);
    return text;
}

void BM_BigTextParagraph(benchmark::State& state) {
    SystemFonts();
    preferences = Preferences{};
    const std::string text = Paragraph(600);
    const bool bold = state.range(0) != 0;
    Page page;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BigTextToPage(page, 74, 0, "Arial", 24, bold, false,
                                               reinterpret_cast<const uint8_t*>(text.data()),
                                               static_cast<uint32_t>(text.size()), 0));
    }
    state.counters["rows"] = page.height;
}
BENCHMARK(BM_BigTextParagraph)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
