#include "bench_pages.h"
#include "page/offscreen.h"
#include "page/page.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Memcpy(benchmark::State& state) {
    const Page source = MixedPage(pageWidth, pageHeight);
    Page dest;
    PageNew(dest, pageWidth, pageHeight);
    CopyEveryIteration(state, dest.Cells(), source.Cells(), source.data.size());
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

// Blits the whole page into another with its left edge at `destCol`, in the mode of the
// benchmark's argument.
void BlitPage(benchmark::State& state, int destCol) {
    const Page source = MixedPage(pageWidth, pageHeight);
    Page dest = MixedPage(pageWidth, pageHeight);
    const int transparency = static_cast<int>(state.range(0));
    for (auto _ : state) {
        PageDataBlit(dest.Cells(), dest.width, dest.height, destCol, 0, source.Cells(),
                     source.width, source.height, 0, 0, transparency);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.data.size()));
}

void EveryMode(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("mode")
        ->Arg(opaque)
        ->Arg(directCopy)
        ->Arg(nullTransparent)
        ->Arg(spaceTransparent)
        ->Unit(benchmark::kMicrosecond);
}

void BM_PageDataBlit(benchmark::State& state) {
    BlitPage(state, 0);
}
BENCHMARK(BM_PageDataBlit)->Apply(EveryMode);

// A window one column narrower than the page: every row is copied on its own.
void BM_PageDataBlitRows(benchmark::State& state) {
    BlitPage(state, 1);
}
BENCHMARK(BM_PageDataBlitRows)->Apply(EveryMode);

// The Bucket's raster for a whole 500 x 16000 page: one pixel per cell, 1 bit deep, all surface.
void BM_FloodFillEmptyPageRaster(benchmark::State& state) {
    Offscreen raster;
    MyCreateOffscreen(raster, pageWidth, pageHeight, 1);
    for (auto _ : state) {
        state.PauseTiming();
        OffscreenFillRect(raster, {0, 0, pageWidth, pageHeight}, offWhite);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            OffscreenFloodFill(raster, pageWidth / 2, pageHeight / 2, offWhite, offBlack));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloodFillEmptyPageRaster)->Unit(benchmark::kMicrosecond);

// The same raster as a comb of 250 teeth, so the fill winds up and down every other column.
void BM_FloodFillCombRaster(benchmark::State& state) {
    Offscreen comb;
    MyCreateOffscreen(comb, pageWidth, pageHeight, 1);
    for (int x = 1; x < pageWidth; x += 2)
        OffscreenFillRect(comb, {x, x % 4 == 1 ? 0 : 1, x + 1, pageHeight - (x % 4 == 1)},
                          offBlack);
    Offscreen raster;
    for (auto _ : state) {
        state.PauseTiming();
        raster = comb;
        state.ResumeTiming();
        benchmark::DoNotOptimize(OffscreenFloodFill(raster, 0, 0, offWhite, offBlack));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloodFillCombRaster)->Unit(benchmark::kMicrosecond);

} // namespace
