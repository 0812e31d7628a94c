// The history of steps on the largest drawing, beside its anchors in the same run: a memcpy of
// the page (the yardstick of the undo snapshot and of a whole-page step) and what a step of one
// cell may cost (0.1 ms).
#include "bench_pages.h"
#include "document/doc_history.h"
#include "document/document.h"
#include "edit/clip_commands.h"
#include "edit/edit_commands.h"
#include "edit/effects.h"
#include "page/cell_size.h"
#include "ports/view.h"
#include "prefs/fonts.h"
#include "prefs/history_budget.h"
#include "prefs/preferences.h"
#include "tools/framework/drag.h"
#include "tools/framework/tool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int areaLeft = 26, areaTop = 81;

// The largest drawing, full of characters, in a window, with the Pencil drawing a character
// that the drawing does not hold (so every stamp changes its cell).
std::unique_ptr<Document> LargestDrawing(QuietView& view) {
    fontWidth = 8;
    fontHeight = 16;
    preferences.pencilParam = 1 | penRound | penOffersShape;
    preferences.pencilAuto = 0;
    preferences.toolCharacter = '~';
    auto document = std::make_unique<Document>();
    document->view.window = &view;
    document->view.textRect = Rect{areaLeft, areaTop, 1280, 1000};
    document->view.textColumns = 156;
    document->view.textRows = 57;
    document->now.back = MixedPage(pageWidth, pageHeight);
    document->now.tool = toolPencil;
    DocStateCopy(document->now, document->last);
    return document;
}

// A Pencil stroke through the cells given (the view shows the top of the page), as the drag
// session runs it: the press, a step for each cell, the release.
void Stroke(Document& document, const std::vector<std::pair<int, int>>& cells) {
    static uint32_t ticks = 1000;
    auto sample = [&](int col, int row, bool down) {
        return DragSample{Point{areaLeft + col * 8 + 4, areaTop + row * 16 + 8}, down, false, false,
                          ticks += 10};
    };
    DragSample first = sample(cells.front().first, cells.front().second, true);
    DragPtr drag = tools[toolPencil].mouseProc(document, first);
    if (!drag) return;
    drag->Step(document, first);
    for (const auto& [col, row] : cells) drag->Step(document, sample(col, row, true));
    drag->Finish(document, sample(cells.back().first, cells.back().second, false));
}

void Click(Document& document, int col, int row) {
    Stroke(document, {{col, row}});
}

// The anchor: one memcpy of the page into memory already touched.
void BM_MemcpyPage(benchmark::State& state) {
    const Page source = MixedPage(pageWidth, pageHeight);
    std::vector<uint8_t> target(pageBytes, 1);
    CopyEveryIteration(state, target.data(), source.data.data(), pageBytes);
}
BENCHMARK(BM_MemcpyPage)->Unit(benchmark::kMicrosecond);

// Recording the step a Pencil click made: what the history does for it at the next action,
// step or Undo. The click itself is not timed. `stepBytes` is what the step holds; one changed
// row is 500 bytes.
void BM_RecordPencilClick(benchmark::State& state) {
    QuietView view;
    std::unique_ptr<Document> document = LargestDrawing(view);
    DocHistory& history = *document->history;
    int click = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Click(*document, click % 150, (click / 150) % 50);
        ++click;
        const size_t before = history.Bytes();
        state.ResumeTiming();
        history.Settle(*document);
        state.PauseTiming();
        bytes = history.Bytes() - before;
        state.ResumeTiming();
    }
    state.counters["stepBytes"] = static_cast<double>(bytes);
}
// The click before each recording takes far longer than the recording: a fixed count of them.
BENCHMARK(BM_RecordPencilClick)->Unit(benchmark::kMicrosecond)->Iterations(300);

// 1000 strokes of six cells each over the drawing, every one a step: what the whole history
// holds afterwards (`historyBytes`), against the page's 8 MB (`pageBytes`).
void BM_ThousandPencilStrokes(benchmark::State& state) {
    QuietView view;
    size_t bytes = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Document> document = LargestDrawing(view);
        state.ResumeTiming();
        for (int stroke = 0; stroke < 1000; ++stroke) {
            // Each stroke in cells of its own, so that every one is a change.
            const int col = (stroke % 25) * 6, row = stroke / 25;
            Stroke(*document, {{col, row},
                               {col + 1, row},
                               {col + 2, row + 1},
                               {col + 3, row + 2},
                               {col + 4, row + 2},
                               {col + 5, row + 3}});
        }
        document->history->Settle(*document);
        bytes = document->history->Bytes();
        steps = document->history->Steps();
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["historyBytes"] = static_cast<double>(bytes);
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["pageBytes"] = static_cast<double>(pageBytes);
}
BENCHMARK(BM_ThousandPencilStrokes)->Unit(benchmark::kMillisecond)->Iterations(1);

// The undo snapshot of the largest drawing, with the history recording beside it (here
// nothing changed between two snapshots), as bench_document measures it too.
void BM_UndoSnapshot(benchmark::State& state) {
    QuietView view;
    std::unique_ptr<Document> document = LargestDrawing(view);
    DocBeginAction(*document);
    for (auto _ : state) {
        Error error = DocBeginAction(*document);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(document->last.back.data.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pageBytes));
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMicrosecond);

// The snapshot right after a Pencil click, which records the click's step first.
void BM_UndoSnapshotAfterPencilClick(benchmark::State& state) {
    QuietView view;
    std::unique_ptr<Document> document = LargestDrawing(view);
    int click = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Click(*document, click % 150, (click / 150) % 50);
        ++click;
        state.ResumeTiming();
        Error error = DocBeginAction(*document);
        benchmark::DoNotOptimize(error);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pageBytes));
}
BENCHMARK(BM_UndoSnapshotAfterPencilClick)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Steps after a one-cell change (a Pencil click), each timed alone: 0 the first Step Back, which
// records the click; 1 the Step Forward after it; 2 a second Step Back, over an older click.
void BM_StepAfterOneCell(benchmark::State& state) {
    QuietView view;
    std::unique_ptr<Document> document = LargestDrawing(view);
    const int which = static_cast<int>(state.range(0));
    int click = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Click(*document, click % 150, (click / 150) % 50);
        Click(*document, (click + 1) % 150, (click / 150) % 50 + 1);
        click += 2;
        if (which >= 1) DocumentStepBack(*document);
        state.ResumeTiming();
        if (which == 1)
            DocumentStepForward(*document);
        else
            DocumentStepBack(*document);
        state.PauseTiming();
        // Back where the clicks ended, for the next round.
        while (DocumentCanStepForward(*document)) DocumentStepForward(*document);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StepAfterOneCell)
    ->ArgName("step")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

// Steps after a whole-page change: Select All, then Invert, on the largest drawing. 0 the first
// Step Back (over Invert, which it records), 1 the second (over Select All: the whole drawing
// comes back under nothing floating), 2 the Step Forward after the first, 3 the second Step
// Forward after two Step Backs.
void BM_StepAfterWholePage(benchmark::State& state) {
    QuietView view;
    const int which = static_cast<int>(state.range(0));
    // Invert turns the darker half of the characters light and the rest dark.
    for (int c = 0; c < 256; ++c) {
        charGrays[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
        grayChars[static_cast<size_t>(c)] = static_cast<uint8_t>(c < 128 ? ' ' : '#');
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Document> document = LargestDrawing(view);
        DocumentSelAll(*document);
        DocumentTransform(*document, effectInvert);
        if (which == 1 || which == 2 || which == 3) DocumentStepBack(*document);
        if (which == 3) DocumentStepBack(*document);
        if (which == 3) DocumentStepForward(*document);
        state.ResumeTiming();
        if (which <= 1)
            DocumentStepBack(*document);
        else
            DocumentStepForward(*document);
        benchmark::ClobberMemory();
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}
// The anchor of those steps in the conditions they run in: after the same setting up, one
// memcpy of the drawing into a block touched before it, as the spare block a step copies into.
void BM_MemcpyPageAfterWholePage(benchmark::State& state) {
    QuietView view;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<uint8_t> target(pageBytes, 1);
        std::unique_ptr<Document> document = LargestDrawing(view);
        DocumentSelAll(*document);
        DocumentTransform(*document, effectInvert);
        DocumentStepBack(*document);
        DocumentStepBack(*document);
        DocumentStepForward(*document);
        const std::vector<uint8_t>& source = document->last.back.data;
        state.ResumeTiming();
        std::memcpy(target.data(), source.data(), std::min(source.size(), target.size()));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemcpyPageAfterWholePage)->Unit(benchmark::kMicrosecond)->Iterations(30);

BENCHMARK(BM_StepAfterWholePage)
    ->ArgName("step")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(30);

} // namespace
