// The start-up file-type check when everything is recorded already (the case of every start
// but the first): what it reads and compares, on the real desktop port and real files.
#include "files/file_association.h"
#include "ports/qt_desktop.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Recorded {
    QTemporaryDir folder;
    std::unique_ptr<QtDesktop> desktop;
    std::string program;

    Recorded() {
        QtDesktop::Setup setup;
        setup.dataHome = folder.filePath("data");
        setup.configHome = folder.filePath("config");
        setup.programPath = folder.filePath("bin/typloom-window");
        desktop = std::make_unique<QtDesktop>(setup);
        program = setup.programPath.toStdString();
        WriteFileMapping(*desktop, program);
    }
};

void BM_FileMappingCheckWithNothingToDo(benchmark::State& state) {
    Recorded recorded;
    if (FileMappingDifference(*recorded.desktop, recorded.program) != AssociationPart::none) {
        state.SkipWithError("the association could not be recorded");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FileMappingDifference(*recorded.desktop, recorded.program));
}
BENCHMARK(BM_FileMappingCheckWithNothingToDo)->Unit(benchmark::kMicrosecond);

} // namespace
