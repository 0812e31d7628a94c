#include "bench_pages.h"
#include "document/document.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> Pattern() {
    std::vector<uint8_t> cells(pageBytes);
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<uint8_t>(' ' + i % 90);
    return cells;
}

// The undo snapshot before each change of the largest page the Dimensions dialog makes.
void BM_DocBeginAction(benchmark::State& state) {
    Document document;
    document.now.back.width = pageWidth;
    document.now.back.height = pageHeight;
    document.now.back.data = Pattern();
    DocBeginAction(document); // the first snapshot allocates; every later one reuses it
    for (auto _ : state) {
        Error error = DocBeginAction(document);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(document.last.back.data.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pageBytes));
}
BENCHMARK(BM_DocBeginAction)->Unit(benchmark::kMicrosecond);

// The floor: one memcpy of the same bytes into memory that is already touched.
void BM_MemcpySamePage(benchmark::State& state) {
    const std::vector<uint8_t> source = Pattern();
    std::vector<uint8_t> target(pageBytes, 1);
    CopyEveryIteration(state, target.data(), source.data(), pageBytes);
}
BENCHMARK(BM_MemcpySamePage)->Unit(benchmark::kMicrosecond);

} // namespace
