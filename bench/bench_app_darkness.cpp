#include "bench_fonts.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"

#include <benchmark/benchmark.h>

namespace {

// What start-up and a change of the display font cost: the cell and the darkness of all 256
// codes in the default display font, then the picture character table.
void BM_DisplayFontDarkness(benchmark::State& state) {
    SystemFonts();
    preferences = Preferences{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalculateFontGrays());
        CalculateGrayChars();
    }
}
BENCHMARK(BM_DisplayFontDarkness)->Unit(benchmark::kMillisecond);

// The largest display size the preferences allow.
void BM_DisplayFontDarknessAt14Points(benchmark::State& state) {
    SystemFonts();
    preferences = Preferences{};
    preferences.displaySize = 14;
    for (auto _ : state) benchmark::DoNotOptimize(CalculateFontGrays());
    preferences = Preferences{};
}
BENCHMARK(BM_DisplayFontDarknessAt14Points)->Unit(benchmark::kMillisecond);

// The catalogue of every installed family, made once at start-up.
void BM_FontCatalogue(benchmark::State& state) {
    SystemFonts();
    for (auto _ : state) benchmark::DoNotOptimize(CalculateFontNames());
}
BENCHMARK(BM_FontCatalogue)->Unit(benchmark::kMillisecond);

} // namespace
