// The Select tool's heavy passes beside their anchors, in one run: Select All and lift of the
// largest drawing against a memcpy of it, and one pass of each drag against its budget.
#include "bench_pages.h"
#include "dib_builder.h"
#include "document/document.h"
#include "exchange/clip.h"
#include "page/cell_size.h"
#include "ports/view.h"
#include "prefs/fonts.h"
#include "prefs/picture_characters.h"
#include "prefs/picture_detail_prefs.h"
#include "prefs/preferences.h"
#include "tools/framework/drag.h"
#include "tools/select/selection.h"
#include "tools/select/tool_select.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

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
    CopyEveryIteration(state, target.data(), source.data(), pageBytes);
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

void Budget(benchmark::State& state, double milliseconds) {
    state.counters["budget_ms"] = milliseconds;
}

// The picture characters, as the display font's darkness would give them.
void PictureCharacters() {
    const char* set = " `'~!:;=*&%j3$S84UAR#@HNM";
    for (int g = 0; g < 256; ++g)
        grayChars[static_cast<size_t>(g)] = static_cast<uint8_t>(set[g * 25 / 256]);
    // Their darkness and shapes for Dither and Shapes: darker along the set, each with its ink
    // spread a little unevenly over the parts of its 8 x 16 cell.
    for (int i = 0; set[i]; ++i) {
        const auto code = static_cast<uint8_t>(set[i]);
        charPixels[code] = static_cast<int16_t>(i * 5);
        for (int p = 0; p < shapeParts; ++p)
            charShapes[code][static_cast<size_t>(p)] =
                static_cast<int16_t>(std::clamp(i * 5 / shapeParts + (p + i) % 3 - 1, 0, 16));
    }
}

// One pass of a Picture Selection's resize: a 2000 x 1500 photograph shown at 300 x 150 cells,
// its right edge going back and forth by one cell, so every pass draws it again from the source.
// The argument is the Picture Detail: 0 Tone, 1 Dither, 2 Shapes.
void BM_PictureResizePass_2000x1500_At300x150(benchmark::State& state) {
    Document document;
    QuietView view;
    Window(document, view);
    PictureCharacters();
    preferences = Preferences{};
    pictureDetail = PictureDetail{};
    pictureDetail.kind = static_cast<uint8_t>(state.range(0));
    Drawing(document.now.back, pageWidth, 400);
    const std::vector<uint8_t> photo = MakeDib24(2000, 1500, [](int x, int y) {
        return static_cast<uint32_t>(x * 255 / 1999) << 16 |
               static_cast<uint32_t>(y * 255 / 1499) << 8 |
               static_cast<uint32_t>(((x / 50 + y / 50) % 2) * 200 + 20);
    });
    DocState& now = document.now;
    now.floating = 1;
    now.format = formatBitmap;
    now.handle = photo;
    SelectRecalc(document, 300, 150);
    if (now.front.width != 300) state.SkipWithError("the picture was not drawn");
    int32_t x, y;
    DocCellToPos(document, 300, 10, x, y);
    DragSample press;
    press.point = Point{x - 1, y};
    DragPtr drag = SelectionResize(document, press, areaRight);
    DragSample sample = press;
    int pass = 0;
    for (auto _ : state) {
        sample.point.x = press.point.x + (pass++ % 2) * fontWidth;
        drag->Step(document, sample);
        benchmark::DoNotOptimize(now.front.data.data());
    }
    Budget(state, 3.0);
    pictureDetail = PictureDetail{};
}
BENCHMARK(BM_PictureResizePass_2000x1500_At300x150)
    ->Arg(detailTone)
    ->Arg(detailDither)
    ->Arg(detailShapes)
    ->Unit(benchmark::kMillisecond);

// One pass of a table column's width drag on a pasted table of 1000 rows: the record changed
// and the whole table drawn again.
void BM_TableColumnDragPass_1000Rows(benchmark::State& state) {
    Document document;
    QuietView view;
    Window(document, view);
    preferences = Preferences{};
    PageNew(document.now.back, pageWidth, 200);
    std::string text;
    for (int row = 0; row < 1000; ++row)
        text += "row " + std::to_string(row) + "\tnorth west\t" + std::to_string(row * 37) +
                "\tgreen and blue\r\n";
    SelectReceive(document, reinterpret_cast<const uint8_t*>(text.data()),
                  static_cast<uint32_t>(text.size()), cfText);
    int16_t column = -1;
    int32_t x = 0, y = 0;
    // The first column's border cell: the column ruler's start plus its width.
    for (int col = 0; col < document.now.front.width && column != 0; ++col) {
        DocCellToPos(document, col, 1, x, y);
        if (SelectArea(document, Point{x + 1, y + 1}, column) != 1) column = -1;
    }
    if (column != 0) state.SkipWithError("no table column border found");
    DragSample press;
    press.point = Point{x + 1, y + 1};
    DragPtr drag = SelectDragWidth(document, press, 0);
    DragSample sample = press;
    int pass = 0;
    for (auto _ : state) {
        sample.point.x = press.point.x + (pass++ % 2) * fontWidth;
        drag->Step(document, sample);
        benchmark::DoNotOptimize(document.now.front.data.data());
    }
    Budget(state, 5.0);
}
BENCHMARK(BM_TableColumnDragPass_1000Rows)->Unit(benchmark::kMillisecond);

// One pass of a move drag of a 500 x 1000 selection that changes its cell: the state change
// and the invalidated areas, the pointer going back and forth by one cell.
void BM_MoveDragPass_500x1000(benchmark::State& state) {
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
BENCHMARK(BM_MoveDragPass_500x1000)->Unit(benchmark::kMicrosecond);

} // namespace
