// One pass of a Line, Circle or Rectangle drag whose end cell has changed: the shape page is
// rebuilt from scratch and floated. The shapes span 200 x 100 cells, over a drawing full of line
// characters so that the line's compounds are looked up everywhere.
#include "document/document.h"
#include "page/cell_size.h"
#include "prefs/preferences.h"
#include "tools/framework/drag.h"
#include "tools/framework/tool.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int16_t pageWidth = 260;
constexpr int16_t pageHeight = 130;
constexpr int startCol = 10;
constexpr int startRow = 10;

Point CellCentre(const Document& document, int col, int row) {
    return Point{document.view.textRect.left + col * fontWidth + fontWidth / 2,
                 document.view.textRect.top + row * fontHeight + fontHeight / 2};
}

void Prepare(Document& document) {
    fontWidth = 8;
    fontHeight = 16;
    PageNew(document.now.back, pageWidth, pageHeight);
    const char pattern[] = "-|/\\+X* ab";
    for (size_t i = 0; i < document.now.back.data.size(); ++i)
        document.now.back.data[i] = static_cast<uint8_t>(pattern[i % (sizeof pattern - 1)]);
    document.view.textRect = {26, 81, 26 + pageWidth * fontWidth, 81 + pageHeight * fontHeight};
    document.view.textColumns = pageWidth;
    document.view.textRows = pageHeight;
}

// state.range(0): the tool; state.range(1): the pen size. The line's extents are the differences
// of its end cells, the box shapes' the cells spanned, so their end cells differ by one.
void BM_ShapeRebuild(benchmark::State& state) {
    const auto tool = static_cast<int16_t>(state.range(0));
    preferences.drawParam = static_cast<uint16_t>(state.range(1));
    preferences.compounds = 1;
    preferences.lineAuto = preferences.circleAuto = preferences.rectangleAuto = 1;
    Document document;
    Prepare(document);
    document.now.tool = tool;

    DragSample sample;
    sample.point = CellCentre(document, startCol, startRow);
    DragPtr drag = ToolEntry(tool).mouseProc(document, sample);
    if (!drag) {
        state.SkipWithError("no drag");
        return;
    }
    const int span = tool == toolLine ? 0 : 1;
    const Point far[2] = {CellCentre(document, startCol + 200 - span, startRow + 100 - span),
                          CellCentre(document, startCol + 199 - span, startRow + 99 - span)};
    int which = 0;
    for (auto _ : state) {
        sample.point = far[which];
        which ^= 1;
        drag->Step(document, sample);
        benchmark::DoNotOptimize(document.now.front.data.data());
        benchmark::ClobberMemory();
    }
    drag->Finish(document, sample);
}

void ShapeArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"tool", "size"});
    for (int tool : {toolLine, toolCircle, toolRectangle})
        for (int size : {1, 12}) bench->Args({tool, size});
}
BENCHMARK(BM_ShapeRebuild)->Apply(ShapeArgs)->Unit(benchmark::kMicrosecond);

} // namespace
