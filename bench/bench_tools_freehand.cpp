// The Bucket's fill of the largest page, and one pass of a Pencil stroke with the largest pen.
#include "document/document.h"
#include "page/cell_size.h"
#include "ports/view.h"
#include "prefs/preferences.h"
#include "tools/tool.h"
#include "tools/tool_bucket.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// A view that drops what it is told, so the figures are the tools' alone.
class NullView final : public ViewPort {
public:
    void Invalidate(const Rect&) override {}
    void UpdateNow() override {}
    int ClientWidth() const override { return 1600; }
    int ClientHeight() const override { return 1000; }
};

void BM_FillOnPageEmptyLargestPage(benchmark::State& state) {
    Page page;
    if (PageNew(page, 500, 16000)) {
        state.SkipWithError("no page");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(page.data.begin(), page.data.end(), uint8_t{0});
        state.ResumeTiming();
        FillOnPage(page, 250, 8000, '#');
        benchmark::DoNotOptimize(page.data.data());
    }
}
BENCHMARK(BM_FillOnPageEmptyLargestPage)->Unit(benchmark::kMillisecond);

// One Step of a stroke that moves one cell, with a round pen of 12 columns.
void PencilStep(benchmark::State& state, bool automatic) {
    fontWidth = 8;
    fontHeight = 16;
    preferences.pencilParam = 12 | penRound | penOffersShape;
    preferences.pencilAuto = automatic ? 1 : 0;
    NullView view;
    Document document;
    document.view.window = &view;
    document.view.textRect = {26, 81, 1600, 1000};
    document.view.textColumns = 196;
    document.view.textRows = 57;
    if (PageNew(document.now.back, 200, 120)) {
        state.SkipWithError("no page");
        return;
    }
    document.now.tool = toolPencil;
    const Point a{26 + 100 * 8 + 4, 81 + 30 * 16 + 8}, b{a.x + 8, a.y};
    DragSample sample{a, true, false, false, 1000};
    DragPtr drag = tools[toolPencil].mouseProc(document, sample);
    if (!drag) {
        state.SkipWithError("no stroke");
        return;
    }
    drag->Step(document, sample);
    bool atB = false;
    for (auto _ : state) {
        atB = !atB;
        sample.point = atB ? b : a;
        sample.ticks += 10;
        drag->Step(document, sample);
    }
    drag->Finish(document, sample);
}

void BM_PencilStepRound12(benchmark::State& state) {
    PencilStep(state, false);
}
void BM_PencilStepRound12Automatic(benchmark::State& state) {
    PencilStep(state, true);
}
BENCHMARK(BM_PencilStepRound12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PencilStepRound12Automatic)->Unit(benchmark::kMicrosecond);

} // namespace
