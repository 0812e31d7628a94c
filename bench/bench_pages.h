#pragma once

#include "page/page.h"
#include "ports/view.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

// The largest drawing the Dimensions dialog makes.
constexpr int16_t pageWidth = 500;
constexpr int16_t pageHeight = 16000;
constexpr size_t pageBytes = size_t{pageWidth} * pageHeight;

// A drawing-like mix of empty cells, spaces and characters, so every transparency rule works;
// the same cells on every run.
inline Page MixedPage(int16_t width, int16_t height) {
    Page page;
    PageNew(page, width, height);
    uint32_t state = 12345;
    for (auto& cell : page.data) {
        state = state * 1103515245u + 12345u;
        const uint32_t pick = (state >> 16) % 3;
        cell = pick == 0 ? 0 : pick == 1 ? ' ' : static_cast<uint8_t>('!' + (state >> 20) % 90);
    }
    return page;
}

// The anchor the page passes are set beside: `bytes` copied with memcpy on every iteration.
inline void CopyEveryIteration(benchmark::State& state, uint8_t* dest, const uint8_t* source,
                               size_t bytes) {
    for (auto _ : state) {
        std::memcpy(dest, source, bytes);
        benchmark::DoNotOptimize(dest);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// A window that keeps nothing: the invalidations cost what they cost in the core.
class QuietView final : public ViewPort {
public:
    void Invalidate(const Rect& area) override { benchmark::DoNotOptimize(area); }
    void UpdateNow() override {}
    int ClientWidth() const override { return 1280; }
    int ClientHeight() const override { return 1000; }
};
