// What keeping a recovery record costs on the largest drawing the Dimensions dialog makes
// (500 x 16000 cells).
//
// The window's side: the longest wait of input events (pointer moves every 2 ms, a Pencil click
// every 100 ms) in a real window while records are written after each click, beside the very
// same input with recording off. The record is written on a thread of its own; the window only
// copies the drawing, which RecordCapture measures beside a plain copy of the cells (the anchor).
//
// The writer's side: a whole write (capture, stored form, fingerprint, QSaveFile, fsync), and
// what it costs when nothing changed since the last record.
#include "app/ports/qt_fonts.h"
#include "app/recovery/recovery_keeper.h"
#include "app/window/canvas.h"
#include "app/window/main_window.h"
#include "bench_pages.h"
#include "document/document.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"
#include "recovery/document_recovery.h"
#include "tools/framework/tool.h"
#include "view/doc_layout.h"

#include "bench_widgets_main.h"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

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

// A pointer event as the window system hands it over, stamped with the moment it arrived.
class ArrivedEvent final : public QMouseEvent {
public:
    ArrivedEvent(Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
        : QMouseEvent(type, QPointF(at), QPointF(at), button, held, Qt::NoModifier) {}
    // Set by the thread that posts it, before it is posted.
    Clock::time_point arrived;
};

// How long each arrived event waited before the window took it.
class WaitRecorder final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (const auto* stamped = dynamic_cast<const ArrivedEvent*>(event))
            waits.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - stamped->arrived).count());
        return false;
    }
    std::vector<double> waits;
};

// The main window showing the largest drawing with the Pencil, and the input of one spell.
struct Scene {
    QtFonts fonts;
    std::unique_ptr<MainWindow> window;
    int clicks = 0;

    Scene() {
        SetFontsPort(&fonts);
        preferences = Preferences{};
        preferences.toolCharacter = '#';
        preferences.pencilAuto = 0;
        preferences.pencilParam = 1 | penOffersShape;
        CalculateFontGrays();
        window = std::make_unique<MainWindow>();
        window->DocumentCanvas().setFixedSize(1200, 800);
        window->show();
        auto document = std::make_unique<Document>();
        document->now.back = MixedPage(pageWidth, pageHeight);
        PageNew(document->last.back, pageWidth, pageHeight);
        document->view.window = &window->DocumentCanvas().View();
        std::strcpy(document->file.data(), "/home/ann/large drawing.txt");
        document->windowFiled = true;
        theDocument = std::move(document);
        QApplication::processEvents();
        DocumentSized(*theDocument);
        ToolSelect(*theDocument, toolPencil);
        // The first paint and the first strokes set up caches; neither run below pays for them.
        Spell(std::chrono::milliseconds(500));
    }
    ~Scene() {
        theDocument.reset();
        window.reset();
        SetFontsPort(nullptr);
    }

    // Feeds `spell` of input to the canvas from another thread at the pace of a moving mouse,
    // as the window system would, and runs the window's event loop meanwhile. The events are
    // made here beforehand: making one touches the pointing device's state, which belongs to
    // the window's thread.
    void Spell(std::chrono::milliseconds spell) {
        Canvas& canvas = window->DocumentCanvas();
        const auto tick = std::chrono::milliseconds(2);
        struct Arrival {
            std::chrono::milliseconds at;
            std::unique_ptr<ArrivedEvent> event;
        };
        std::vector<Arrival> arrivals;
        for (int step = 0; step * tick < spell; ++step) {
            // Over the page, below the button bar; each click on a cell not clicked before.
            QPoint at(40 + (step * 37) % 1100, 80 + (step * 53) % 700);
            if (step % 50 == 0) {
                ++clicks;
                at = QPoint(40 + (clicks * 97) % 1100, 80 + (clicks * 61) % 700);
                arrivals.push_back(
                    {step * tick, std::make_unique<ArrivedEvent>(QEvent::MouseButtonPress, at,
                                                                 Qt::LeftButton, Qt::LeftButton)});
                arrivals.push_back(
                    {step * tick, std::make_unique<ArrivedEvent>(QEvent::MouseButtonRelease, at,
                                                                 Qt::LeftButton, Qt::NoButton)});
            } else {
                arrivals.push_back(
                    {step * tick, std::make_unique<ArrivedEvent>(QEvent::MouseMove, at,
                                                                 Qt::NoButton, Qt::NoButton)});
            }
        }
        std::atomic<bool> done{false};
        std::thread feeder([&] {
            const Clock::time_point start = Clock::now();
            for (Arrival& arrival : arrivals) {
                std::this_thread::sleep_until(start + arrival.at);
                arrival.event->arrived = Clock::now();
                // Qt takes the event over.
                QCoreApplication::postEvent(&canvas, arrival.event.release());
            }
            done = true;
        });
        while (!done) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        feeder.join();
        QApplication::processEvents();
    }
};

// Made at first use and gone before the application (Qt's globals go first at exit).
std::unique_ptr<Scene> scene;

Scene& TheScene() {
    if (!scene) scene = std::make_unique<Scene>();
    return *scene;
}

// Input for 1 s a spell; `recording` keeps a record a few milliseconds after each click.
void InputWait(benchmark::State& state, bool recording) {
    Scene& scene = TheScene();
    QTemporaryDir folder;
    std::unique_ptr<RecoveryKeeper> keeper;
    if (recording) {
        keeper = std::make_unique<RecoveryKeeper>(folder.path(), RecoveryKeeper::Timing{20, 60});
        keeper->Watch(scene.window->DocumentCanvas());
    }
    WaitRecorder recorder;
    QCoreApplication::instance()->installEventFilter(&recorder);
    int records = 0;
    QDateTime lastWritten;
    QTimer watch;
    if (keeper) {
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const QDateTime written = QFileInfo(keeper->RecordPath()).lastModified();
            if (written.isValid() && written != lastWritten) ++records;
            lastWritten = written;
        });
        watch.start(5);
    }
    for (auto _ : state) scene.Spell(std::chrono::milliseconds(1000));
    watch.stop();
    QCoreApplication::instance()->removeEventFilter(&recorder);
    std::vector<double>& waits = recorder.waits;
    std::sort(waits.begin(), waits.end());
    state.counters["events"] = static_cast<double>(waits.size());
    state.counters["longest_wait_ms"] = waits.empty() ? 0 : waits.back();
    state.counters["p99_wait_ms"] = waits.empty() ? 0 : waits[waits.size() * 99 / 100];
    state.counters["median_wait_ms"] = waits.empty() ? 0 : waits[waits.size() / 2];
    state.counters["records"] = records;
    // The keeper goes with the changes saved, so it leaves nothing behind.
    theDocument->windowDirty = false;
    keeper.reset();
}

void BM_InputWaitRecordingOff(benchmark::State& state) {
    InputWait(state, false);
}
BENCHMARK(BM_InputWaitRecordingOff)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_InputWaitWhileRecording(benchmark::State& state) {
    InputWait(state, true);
}
BENCHMARK(BM_InputWaitWhileRecording)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// What the window thread pays for each record: the copy of the drawing.
void BM_RecordCapture(benchmark::State& state) {
    LargestDocument();
    RecoveryRecord record;
    for (auto _ : state) {
        RecoveryCapture(*theDocument, 1, record);
        benchmark::DoNotOptimize(record.page.data.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t{pageWidth} * pageHeight);
    theDocument->windowDirty = false;
    theDocument.reset();
}
BENCHMARK(BM_RecordCapture)->Unit(benchmark::kMillisecond);

void BM_RecordWritten(benchmark::State& state) {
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

int main(int argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("TyploomBench"));
    return RunWidgetBenchmarks(argc, argv, [] { scene.reset(); });
}
