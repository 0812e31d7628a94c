// Painting the document window: a full repaint of a 1920 x 1080 canvas showing a 500-column
// page in the default display font, through the painter alone and through the widget.
#include "app/ports/qt_fonts.h"
#include "app/window/canvas.h"
#include "app/window/main_window.h"
#include "app/window/page_painter.h"
#include "document/document.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"
#include "view/doc_layout.h"

#include "bench_widgets_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One window with a full page of varied characters, measured in the real display font.
struct Scene {
    QtFonts fonts;
    std::unique_ptr<MainWindow> window;

    Scene() {
        SetFontsPort(&fonts);
        preferences = Preferences{};
        CalculateFontGrays();
        window = std::make_unique<MainWindow>();
        window->DocumentCanvas().setFixedSize(1920, 1080);
        window->show();
        auto document = std::make_unique<Document>();
        PageNew(document->now.back, 500, 200);
        for (int row = 0; row < 200; ++row)
            for (int col = 0; col < 500; ++col)
                document->now.back.At(col, row) =
                    static_cast<uint8_t>(33 + (col * 7 + row * 13) % 94);
        document->view.window = &window->DocumentCanvas().View();
        theDocument = std::move(document);
        QApplication::processEvents();
        DocumentSized(*theDocument);
    }
    ~Scene() {
        theDocument.reset();
        window.reset();
        SetFontsPort(nullptr);
    }
};

// Made at first use and gone before the application: Qt's own globals are torn down before
// static objects are, so a window or application left to static destruction crashes at exit.
std::unique_ptr<Scene> scene;

Scene& TheScene() {
    if (!scene) scene = std::make_unique<Scene>();
    return *scene;
}

void BM_DocumentDrawFullCanvas(benchmark::State& state) {
    Scene& scene = TheScene();
    (void)scene;
    QImage target(1920, 1080, QImage::Format_RGB32);
    PagePainter painter;
    const Rect all{0, 0, 1920, 1080};
    for (auto _ : state) {
        QPainter qpainter(&target);
        painter.DocumentDraw(*theDocument, qpainter, all);
        qpainter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["cells"] = theDocument->view.textColumns * theDocument->view.textRows;
}
BENCHMARK(BM_DocumentDrawFullCanvas)->Unit(benchmark::kMillisecond);

void BM_CanvasRenderFullCanvas(benchmark::State& state) {
    Scene& scene = TheScene();
    Canvas& canvas = scene.window->DocumentCanvas();
    QImage target(canvas.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        canvas.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_CanvasRenderFullCanvas)->Unit(benchmark::kMillisecond);

// Scrolling by one row: the strip uncovered and the ruler, painted at once.
void BM_ScrollOneRowRepaint(benchmark::State& state) {
    Scene& scene = TheScene();
    Canvas& canvas = scene.window->DocumentCanvas();
    QImage target(canvas.size(), QImage::Format_RGB32);
    PagePainter painter;
    const Rect strip{0, 1080 - 2 * fontHeight, 1920, 1080};
    for (auto _ : state) {
        QPainter qpainter(&target);
        painter.DocumentDraw(*theDocument, qpainter, strip);
        qpainter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_ScrollOneRowRepaint)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] { scene.reset(); });
}
