#include "ports/qt_fonts.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// One application for the whole run, on the offscreen platform unless one was chosen.
QtFonts& Fonts() {
    static int argc = 1;
    static char name[] = "bench_app_darkness";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    static QtFonts fonts;
    SetFontsPort(&fonts);
    return fonts;
}

// What start-up and a change of the display font cost: the cell and the darkness of all 256
// codes in the default display font, then the picture character table.
void BM_DisplayFontDarkness(benchmark::State& state) {
    Fonts();
    preferences = Preferences{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalculateFontGrays());
        CalculateGrayChars();
    }
}
BENCHMARK(BM_DisplayFontDarkness)->Unit(benchmark::kMillisecond);

// The largest display size the preferences allow.
void BM_DisplayFontDarknessAt14Points(benchmark::State& state) {
    Fonts();
    preferences = Preferences{};
    preferences.displaySize = 14;
    for (auto _ : state) benchmark::DoNotOptimize(CalculateFontGrays());
    preferences = Preferences{};
}
BENCHMARK(BM_DisplayFontDarknessAt14Points)->Unit(benchmark::kMillisecond);

// The catalogue of every installed family, made once at start-up.
void BM_FontCatalogue(benchmark::State& state) {
    Fonts();
    for (auto _ : state) benchmark::DoNotOptimize(CalculateFontNames());
}
BENCHMARK(BM_FontCatalogue)->Unit(benchmark::kMillisecond);

} // namespace
