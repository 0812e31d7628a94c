// What keeping a recovery record costs the window thread each time it is written, on the
// largest drawing the Dimensions dialog makes (500 x 16000 cells) with a floating page: the
// whole write (capture, stored form, fingerprint, QSaveFile, fsync) beside what it costs when
// nothing changed since the last record (capture and fingerprint only), and beside a plain copy
// of the page's cells as the anchor.
#include "bench_pages.h"
#include "document/document.h"
#include "recovery/recovery_keeper.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "bench_app_recovery";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QCoreApplication> app = [] {
        QCoreApplication::setApplicationName(QStringLiteral("TyploomBench"));
        return std::make_unique<QCoreApplication>(argc, argv);
    }();
    return *app;
}

void LargestDocument() {
    auto document = std::make_unique<Document>();
    PageNew(document->now.back, pageWidth, pageHeight);
    for (size_t i = 0; i < document->now.back.data.size(); ++i)
        document->now.back.data[i] = static_cast<uint8_t>(" .:-=+*#%@"[i % 10]);
    PageNew(document->now.front, 40, 20);
    std::memset(document->now.front.Cells(), 'x', document->now.front.data.size());
    document->now.floating = 1;
    document->now.floatCol = 100;
    document->now.floatRow = 8000;
    document->windowDirty = true;
    std::strcpy(document->file.data(), "/home/ann/large drawing.txt");
    document->windowFiled = true;
    theDocument = std::move(document);
}

void BM_RecordWritten(benchmark::State& state) {
    App();
    QTemporaryDir folder;
    LargestDocument();
    RecoveryKeeper keeper(folder.path());
    uint8_t cell = 'a';
    for (auto _ : state) {
        // One changed cell: the record is written again.
        theDocument->now.back.data[0] = cell++;
        keeper.UpdateNow();
    }
    state.SetBytesProcessed(state.iterations() * int64_t{pageWidth} * pageHeight);
    theDocument->windowDirty = false;
    theDocument.reset();
}
BENCHMARK(BM_RecordWritten)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RecordUnchanged(benchmark::State& state) {
    App();
    QTemporaryDir folder;
    LargestDocument();
    RecoveryKeeper keeper(folder.path());
    keeper.UpdateNow();
    for (auto _ : state) keeper.UpdateNow();
    state.SetBytesProcessed(state.iterations() * int64_t{pageWidth} * pageHeight);
    theDocument->windowDirty = false;
    theDocument.reset();
}
BENCHMARK(BM_RecordUnchanged)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The anchor: copying the drawing's cells once.
void BM_PageCopy(benchmark::State& state) {
    std::vector<uint8_t> cells(size_t(pageWidth) * pageHeight, '.');
    std::vector<uint8_t> copy;
    for (auto _ : state) {
        copy = cells;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t{pageWidth} * pageHeight);
}
BENCHMARK(BM_PageCopy)->Unit(benchmark::kMillisecond);

} // namespace
