// The Bucket's fill of the largest page, and one pass of a Pencil stroke with the largest pen.
#include "document/document.h"
#include "page/cell_size.h"
#include "ports/view.h"
#include "prefs/preferences.h"
#include "tools/bucket/tool_bucket.h"
#include "tools/framework/tool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// A view that drops what it is told, so the figures are the tools' alone.
class NullView final : public ViewPort {
public:
    void Invalidate(const Rect&) override {}
    void UpdateNow() override {}
    int ClientWidth() const override { return 1600; }
    int ClientHeight() const override { return 1000; }
};

// The yardstick for the Bucket: a plain scanline fill straight on the page's bytes, filling
// the blank cells around the seed with the same character (which must not be blank). It is
// what a fill costs without the one-bit map the Bucket floods.
void SpanFillBytes(Page& page, int seedCol, int seedRow, uint8_t character) {
    auto blank = [](uint8_t cell) { return cell == 0 || cell == ' '; };
    struct Seed {
        int col, row;
    };
    std::vector<Seed> stack{{seedCol, seedRow}};
    const int width = page.width, height = page.height;
    while (!stack.empty()) {
        const Seed seed = stack.back();
        stack.pop_back();
        uint8_t* row = &page.At(0, seed.row);
        if (!blank(row[seed.col])) continue;
        int left = seed.col, right = seed.col + 1;
        while (left > 0 && blank(row[left - 1])) --left;
        while (right < width && blank(row[right])) ++right;
        std::fill(row + left, row + right, character);
        for (int next : {seed.row - 1, seed.row + 1}) {
            if (next < 0 || next >= height) continue;
            const uint8_t* cells = &page.At(0, next);
            for (int col = left; col < right; ++col)
                if (blank(cells[col]) && (col == left || !blank(cells[col - 1])))
                    stack.push_back({col, next});
        }
    }
}

// The largest page, empty or as a comb of 250 teeth of '|' (each joined to the next at the
// top or the bottom), so a fill from the corner winds up and down every other column.
Page BucketPage(bool comb) {
    Page page;
    if (PageNew(page, 500, 16000)) return page;
    if (comb)
        for (int col = 1; col < page.width; col += 2)
            for (int row = col % 4 == 1 ? 0 : 1; row < page.height - (col % 4 == 1); ++row)
                page.At(col, row) = '|';
    return page;
}

template <bool bucket> void BucketFill(benchmark::State& state) {
    const bool comb = state.range(0) != 0;
    const Page start = BucketPage(comb);
    if (start.data.empty()) {
        state.SkipWithError("no page");
        return;
    }
    Page page;
    for (auto _ : state) {
        state.PauseTiming();
        page = start;
        state.ResumeTiming();
        if (bucket)
            FillOnPage(page, 0, 0, '#');
        else
            SpanFillBytes(page, 0, 0, '#');
        benchmark::DoNotOptimize(page.data.data());
    }
    if (bucket) {
        // The two must fill the same cells, or the comparison means nothing.
        Page yardstick = start;
        SpanFillBytes(yardstick, 0, 0, '#');
        if (yardstick.data != page.data) state.SkipWithError("the fills differ");
    }
}

void BM_FillOnPage(benchmark::State& state) {
    BucketFill<true>(state);
}
void BM_SpanFillBytes(benchmark::State& state) {
    BucketFill<false>(state);
}
BENCHMARK(BM_FillOnPage)->ArgName("comb")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpanFillBytes)->ArgName("comb")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
