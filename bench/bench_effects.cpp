// The Effects on a 500 x 500 selection, against a memcpy of the same cells in the same run.
#include "bench_pages.h"
#include "edit/effects.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int16_t side = 500;

void BM_EffectMemcpy(benchmark::State& state) {
    const Page source = MixedPage(side, side);
    Page dest;
    PageNew(dest, side, side);
    CopyEveryIteration(state, dest.Cells(), source.Cells(), source.data.size());
}
BENCHMARK(BM_EffectMemcpy)->Unit(benchmark::kMicrosecond);

// As the command runs it: from the undo snapshot's copy of the floating page into the
// floating page. A flip or a turn writes over the page's own block; explode and implode change
// the size and make a new page each time.
void BM_PageTransform(benchmark::State& state) {
    const Page copy = MixedPage(side, side);
    const auto code = static_cast<int16_t>(state.range(0));
    const bool resizes = code == effectExplode || code == effectImplode;
    Page page = copy;
    for (auto _ : state) {
        if (resizes) {
            Page result;
            PageTransform(copy, code, result);
            benchmark::DoNotOptimize(result.data.data());
        } else {
            PageTransform(copy, code, page);
            benchmark::DoNotOptimize(page.data.data());
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PageTransform)
    ->ArgName("effect")
    ->Arg(effectFlipHorizontal)
    ->Arg(effectFlipVertical)
    ->Arg(effectRotateRight)
    ->Arg(effectRotateLeft)
    ->Arg(effectRotate180)
    ->Arg(effectExplode)
    ->Arg(effectImplode)
    ->Unit(benchmark::kMicrosecond);

void BM_PageInvert(benchmark::State& state) {
    Page page = MixedPage(side, side);
    std::array<uint8_t, 256> charGrays{}, grayChars{};
    for (int i = 0; i < 256; ++i) {
        charGrays[i] = static_cast<uint8_t>(i * 7);
        grayChars[i] = static_cast<uint8_t>(' ' + i % 64);
    }
    for (auto _ : state) {
        PageInvert(page, charGrays, grayChars);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PageInvert)->Unit(benchmark::kMicrosecond);

} // namespace
