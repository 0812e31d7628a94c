// Opening a 100 MB file through the real files port, beside the floor of only reading it; and a
// 256 MB own file (the largest read at all) that holds far more rows than a page, refused while
// it is read, beside reading it whole, which is what its refusal took before.
// `peak_MB` is the most memory the process held above what it held before the run (the
// high-water mark is reset for each benchmark): the file and a few copies of the page at most.
#include "app/ports/qt_files.h"
#include "document/document.h"
#include "files/doc_files.h"
#include "ports/files_port.h"

#include "recording_messages.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A /proc/self/status figure in MB ("VmRSS:", "VmHWM:").
double StatusMB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024;
    return 0;
}

// Starts a new high-water mark at the memory held now; returns that.
double ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusMB("VmRSS:");
}

struct Files100MB {
    QTemporaryDir folder;
    std::string fits;    // 16000 lines whose runs of spaces fold away: 32001 rows of 500
    std::string tooLong; // lines of words: far more rows than a page holds

    Files100MB() {
        fits = folder.filePath("wide.TLM").toStdString();
        tooLong = folder.filePath("words.txt").toStdString();
        std::ofstream wide(fits, std::ios::binary);
        const std::string line = "row" + std::string(6540, ' ') + "end\r\n";
        for (int i = 0; i < 16000; ++i) wide << line;
        std::ofstream words(tooLong, std::ios::binary);
        const std::string text = "lorem ipsum dolor sit amet, consectetur adipiscing elit\r\n";
        for (size_t size = 0; size < (size_t{100} << 20); size += text.size()) words << text;
    }
};

Files100MB& Inputs() {
    static Files100MB files;
    return files;
}

// 256 MB of lines of words in an own file: at 500 columns still some 600000 rows.
struct File256MB {
    QTemporaryDir folder;
    std::string tooLong = folder.filePath("words.TLM").toStdString();

    File256MB() {
        std::ofstream words(tooLong, std::ios::binary);
        std::string text;
        while (text.size() < (size_t{1} << 20))
            text += "lorem ipsum dolor sit amet, consectetur adipiscing elit\r\n";
        text.resize(size_t{1} << 20);
        for (int i = 0; i < 256; ++i) words << text;
    }
};

const std::string& TooLong256MB() {
    static File256MB file;
    return file.tooLong;
}

// The floor: the file read whole into memory, nothing else.
void ReadWhole(benchmark::State& state, const std::string& path) {
    const double before = ResetPeak();
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_RDONLY);
        std::vector<uint8_t> bytes(static_cast<size_t>(lseek(fd, 0, SEEK_END)));
        size_t used = 0;
        while (used < bytes.size()) {
            const ssize_t got =
                pread(fd, bytes.data() + used, bytes.size() - used, static_cast<off_t>(used));
            if (got <= 0) break;
            used += static_cast<size_t>(got);
        }
        close(fd);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["peak_MB"] = StatusMB("VmHWM:") - before;
}

void BM_Read100MBFile(benchmark::State& state) {
    ReadWhole(state, Inputs().fits);
}
BENCHMARK(BM_Read100MBFile)->Unit(benchmark::kMillisecond);

void OpenFile(benchmark::State& state, const std::string& path, Error expected) {
    QtFiles files;
    SetFilesPort(&files);
    RecordingMessages messages;
    const double before = ResetPeak();
    for (auto _ : state) {
        if (DocumentOpen(path) != expected) state.SkipWithError("unexpected outcome");
        state.PauseTiming();
        theDocument.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = StatusMB("VmHWM:") - before;
    SetFilesPort(nullptr);
}

// Read, wrapped into 32001 rows of 500 columns, and made the document (both states).
void BM_Open100MBFileThatFits(benchmark::State& state) {
    OpenFile(state, Inputs().fits, 0);
}
BENCHMARK(BM_Open100MBFileThatFits)->Unit(benchmark::kMillisecond);

// Read, wrapped until the rows run out, and refused with a message.
void BM_Refuse100MBFileTooLong(benchmark::State& state) {
    OpenFile(state, Inputs().tooLong, EFBIG);
}
BENCHMARK(BM_Refuse100MBFileTooLong)->Unit(benchmark::kMillisecond);

// Reading it whole: the memory and time its refusal took when the rows were only counted after.
void BM_Read256MBFile(benchmark::State& state) {
    ReadWhole(state, TooLong256MB());
}
BENCHMARK(BM_Read256MBFile)->Unit(benchmark::kMillisecond);

// Refused once the bytes read hold more than a page's rows can: some 16 MB of it.
void BM_Refuse256MBFileTooLong(benchmark::State& state) {
    OpenFile(state, TooLong256MB(), EFBIG);
}
BENCHMARK(BM_Refuse256MBFileTooLong)->Unit(benchmark::kMillisecond);

} // namespace
