#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

// The main() of a benchmark that shows widgets: the benchmarks run inside a QApplication on the
// offscreen platform, and `beforeExit` lets the windows go while it still exists (Qt's own
// globals are torn down before static objects are).
inline int RunWidgetBenchmarks(int argc, char** argv, void (*beforeExit)()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    beforeExit();
    return 0;
}
