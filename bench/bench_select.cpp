// The Select tool's heavy passes beside their anchors, in one run: Select All and lift of the
// largest drawing against a memcpy of it, and one pass of a move drag.
#include "document/document.h"
#include "page/cell_size.h"
#include "ports/view.h"
#include "tools/drag.h"
#include "tools/selection.h"
#include "tools/tool_select.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int16_t pageWidth = 500;
constexpr int16_t pageHeight = 16000;
constexpr size_t pageBytes = size_t{pageWidth} * pageHeight;

// A window that keeps nothing: the invalidations cost what they cost in the core.
class QuietView final : public ViewPort {
public:
    void Invalidate(const Rect& area) override { benchmark::DoNotOptimize(area); }
    void UpdateNow() override {}
    int ClientWidth() const override { return 1280; }
    int ClientHeight() const override { return 1000; }
};

void Drawing(Page& page, int16_t width, int16_t height) {
    PageNew(page, width, height);
    for (size_t i = 0; i < page.data.size(); ++i)
        page.data[i] = i % 7 == 0 ? 0 : static_cast<uint8_t>(' ' + i % 90);
}

void Window(Document& document, QuietView& view) {
    fontWidth = 8;
    fontHeight = 16;
    document.view.window = &view;
    document.view.textRect = Rect{26, 81, 1280, 1000};
    document.view.textColumns = 156;
    document.view.textRows = 57;
}

// The anchor: one memcpy of the page into memory already touched.
void BM_MemcpyLargestPage(benchmark::State& state) {
    std::vector<uint8_t> source(pageBytes, 'x'), target(pageBytes, 1);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), pageBytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pageBytes));
}
BENCHMARK(BM_MemcpyLargestPage)->Unit(benchmark::kMicrosecond);

// Select All of a 500 x 16000 drawing with nothing floating: the whole page lifted and the
// drawing blanked. The put-down between passes is not timed.
void BM_SelectAllAndLift(benchmark::State& state) {
    Document document;
    QuietView view;
    Window(document, view);
    Drawing(document.now.back, pageWidth, pageHeight);
    for (auto _ : state) {
        SelectSelAll(document);
        benchmark::DoNotOptimize(document.now.front.data.data());
        benchmark::ClobberMemory();
        state.PauseTiming();
        DocFrontPageDrop(document, true, true);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pageBytes));
}
BENCHMARK(BM_SelectAllAndLift)->Unit(benchmark::kMicrosecond);

// One pass of a move drag of a 500 x 1000 selection that changes its cell: the state change
// and the invalidated areas, the pointer going back and forth by one cell.
void BM_MoveDragPass(benchmark::State& state) {
    Document document;
    QuietView view;
    Window(document, view);
    Drawing(document.now.back, pageWidth, 2000);
    SelectLift(document, Rect{0, 0, 500, 1000});
    DragSample press;
    press.point = Point{200, 200};
    DragPtr drag = SelectionMoveDrag(document, press);
    DragSample sample = press;
    int pass = 0;
    for (auto _ : state) {
        sample.point.x = 200 + (pass++ % 2) * 8;
        drag->Step(document, sample);
        benchmark::DoNotOptimize(document.now.floatCol);
    }
}
BENCHMARK(BM_MoveDragPass)->Unit(benchmark::kMicrosecond);

} // namespace
