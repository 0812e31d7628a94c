// The program on Wayland beside X11, in one run: start-up to the first painted window, and a
// full repaint of the window through the window system (the canvas painted into the window's
// buffer and committed to the server or compositor), with the same program and the same page;
// and the full repaint at 200 % beside 100 %. A repaint is timed from the request until the
// frame is committed, each one started only once the window system has shown the one before:
// a compositor that holds a buffer until its next frame (weston's headless output runs at
// 60 Hz) would otherwise make Qt wait for a free buffer, and the figure would be the
// compositor's pace rather than the program's cost. The child checks that no repaint waited
// for a buffer. Beside it, in the same process, the canvas painting the same frame into an
// image like the window's buffer gives the program's own share, and a bare window of the same
// size that only fills itself, repainted the same way, what the window system costs any Qt
// program there (Qt's backing store and the hand-over).
// Each figure comes from a fresh process of this executable, started with the platform and
// scale chosen. Needs an X server (DISPLAY) and a Wayland compositor (WAYLAND_DISPLAY):
// bench/wayland_x11.sh starts both and runs it.
#include "app/about/about_window.h"
#include "app/window/canvas.h"
#include "app/window/main_window.h"
#include "app/window/program.h"
#include "base/messages.h"
#include "document/document.h"
#include "page/page.h"

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
const char* const childVariable = "TYPLOOM_WAYLAND_CHILD";
constexpr int paintedExit = 42;
constexpr int repaints = 40;

int childArgc = 1;
char childName[] = "typloom";
char* childArgv[] = {childName, nullptr};

// Counts the window system's waits for a buffer it has handed to the compositor: Qt's Wayland
// backing store says so on its debug channel each time it has to block for a release.
int bufferWaits = 0;
QtMessageHandler defaultHandler = nullptr;

void CountBufferWaits(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category && std::strcmp(context.category, "qt.qpa.wayland.backingstore") == 0) {
        if (text.contains(QLatin1String("stalling"))) ++bufferWaits;
        return;
    }
    if (defaultHandler) defaultHandler(type, context, text);
}

long long ProcessCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Waits for the window's next update request: on Wayland it comes when the compositor has
// shown the last frame (its frame callback), on X11 after Qt's frame timer. The request is
// taken here, so that the window does not repaint itself for it.
class UpdateRequests final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest || !waiting) return false;
        waiting = false;
        loop.quit();
        return true;
    }
    // Waits until the window system has taken in the last frame: the X server has done every
    // request (a round trip), the compositor has shown the frame. The next repaint then starts
    // with the window system idle on either platform and times only the program's frame. False
    // if no update came within five seconds.
    bool WaitForFrameShown(QWindow& window) {
        QGuiApplication::sync();
        waiting = true;
        window.requestUpdate();
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(5000);
        loop.exec();
        return !waiting;
    }

private:
    QEventLoop loop;
    bool waiting = false;
};

// Runs the event loop until `done` holds, looked at every millisecond; false if it did not
// within five seconds.
bool RunUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    look.start(1);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(5000);
    if (!done()) loop.exec();
    return done();
}

struct Timed {
    long long wall = 0, cpu = 0; // mean nanoseconds of a repaint
    int waits = 0;               // waits for a buffer, all repaints together
};

// Times `repaints` repaints of `widget`, in the window `window`, from the request until the
// frame is committed to the window system, each once the one before has been shown.
Timed TimeRepaints(QWidget& widget, QWindow& window) {
    UpdateRequests requests;
    window.installEventFilter(&requests);
    Timed timed;
    for (int i = 0; i < repaints; ++i) {
        if (!requests.WaitForFrameShown(window)) std::_Exit(5);
        const int waitsBefore = bufferWaits;
        QElapsedTimer timer;
        const long long cpuStart = ProcessCpuNanoseconds();
        timer.start();
        widget.repaint();
        timed.wall += timer.nsecsElapsed();
        timed.cpu += ProcessCpuNanoseconds() - cpuStart;
        timed.waits += bufferWaits - waitsBefore;
    }
    window.removeEventFilter(&requests);
    timed.wall /= repaints;
    timed.cpu /= repaints;
    return timed;
}

// The least a window of Qt's costs: one that fills itself with a colour.
class BareWindow final : public QWidget {
public:
    BareWindow() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

// Answers the start-up question (recording the file type) No, as a user who is not asked.
class AnswerNo final : public MessagesPort {
public:
    AlertAnswer Alert(AlertIcon, AlertButtons buttons, const std::string&) override {
        return buttons == AlertButtons::ok ? AlertAnswer::ok : AlertAnswer::no;
    }
};

// Notes the pixel format of the window's buffer while the canvas paints into it.
class BufferFormat final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            if (QBackingStore* store = static_cast<QWidget*>(watched)->backingStore())
                if (auto* image = dynamic_cast<QImage*>(store->paintDevice()))
                    format = image->format();
        return false;
    }
    QImage::Format format = QImage::Format_Invalid;
};

// In the child: the program started as it starts for the user; at the canvas's first paint,
// either leave at once (start-up) or time full repaints of the page and write to standard
// output, in nanoseconds, the mean wall time and the mean processor time of the process (all
// its threads) of a repaint, the number of waits for a buffer, and the mean time of the
// canvas painting the same frame into an image like the window's buffer, without the window
// system.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(bool repaint) : repaint(repaint) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !qobject_cast<Canvas*>(watched) || seen) return false;
        seen = true;
        auto* canvas = static_cast<Canvas*>(watched);
        QMetaObject::invokeMethod(
            qApp,
            [this, canvas] {
                if (repaint) Repaint(*canvas);
                std::_Exit(paintedExit);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    static void Repaint(Canvas& canvas) {
        // A full page of varied characters.
        Page& back = theDocument->now.back;
        for (int row = 0; row < back.height; ++row)
            for (int col = 0; col < back.width; ++col)
                back.At(col, row) = static_cast<uint8_t>(33 + (col * 7 + row * 13) % 94);
        // The start-up greeting first (its question answered No), and its About box closed,
        // so that only the page's window is painted.
        RunUntil([] { return OpenAboutWindow() != nullptr; });
        if (AboutWindow* about = OpenAboutWindow()) about->close();
        QWindow* window = canvas.window()->windowHandle();
        if (!window) std::_Exit(4);
        BufferFormat buffer;
        canvas.installEventFilter(&buffer);
        canvas.repaint();
        canvas.removeEventFilter(&buffer);
        const Timed program = TimeRepaints(canvas, *window);
        // The program's own share: the same frame painted into an image of the window's pixel
        // ratio and pixel format.
        const qreal ratio = canvas.devicePixelRatioF();
        QImage image((QSizeF(canvas.size()) * ratio).toSize(),
                     buffer.format != QImage::Format_Invalid ? buffer.format
                                                             : QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        canvas.render(&image);
        QElapsedTimer painting;
        painting.start();
        for (int i = 0; i < repaints; ++i) canvas.render(&image);
        const long long paint = painting.nsecsElapsed();
        // Beside it, a bare window of the same size repainted the same way: what the window
        // system costs any Qt program on this platform and scale.
        BareWindow bare;
        bare.resize(canvas.window()->size());
        bare.show();
        if (!RunUntil([&] { return bare.windowHandle() && bare.windowHandle()->isExposed(); }))
            std::_Exit(6);
        bare.repaint();
        const Timed alone = TimeRepaints(bare, *bare.windowHandle());
        std::printf("%lld %lld %d %lld %lld\n", program.wall, program.cpu,
                    program.waits + alone.waits, paint / repaints, alone.wall);
        std::fflush(stdout);
    }

    bool repaint;
    bool seen = false;
};

void RunChild(bool repaint) {
    QApplication app(childArgc, childArgv);
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    QApplication::setApplicationName(QStringLiteral("Typloom"));
    QGuiApplication::setDesktopFileName(QStringLiteral("typloom"));
    if (repaint) {
        defaultHandler = qInstallMessageHandler(CountBufferWaits);
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.wayland.backingstore.debug=true"));
    }
    FirstPaint watcher(repaint);
    app.installEventFilter(&watcher);
    Program program;
    AnswerNo answers;
    if (repaint) SetMessagesPort(&answers);
    if (!program.Start({})) std::_Exit(2);
    // The same window size on both, whatever each makes of the screen.
    program.Window()->resize(1280, 860);
    app.exec();
    std::_Exit(3);
}

struct Outcome {
    bool ok = false;
    double seconds = 0; // from the start of the process to its end
    // What a repaint child printed: mean wall and processor nanoseconds, buffer waits, and the
    // mean nanoseconds of the canvas painting alone.
    long long wall = 0, cpu = 0, paint = 0, bare = 0;
    int waits = -1;
};

// Runs this executable as a child on `platform` at `scale`, in `mode`.
Outcome Spawn(const char* mode, const char* platform, const char* scale, const std::string& home) {
    char self[] = "/proc/self/exe";
    std::string filter = std::string("--benchmark_filter=^BM_Child") + mode + "/";
    char* argv[] = {self, filter.data(), nullptr};
    std::vector<std::string> variables = {std::string(childVariable) + "=" + mode,
                                          std::string("QT_QPA_PLATFORM=") + platform,
                                          std::string("QT_SCALE_FACTOR=") + scale,
                                          "XDG_CONFIG_HOME=" + home,
                                          "XDG_STATE_HOME=" + home,
                                          "XDG_DATA_HOME=" + home};
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        bool replaced = false;
        for (const char* name : {"QT_QPA_PLATFORM=", "QT_SCALE_FACTOR=", "XDG_CONFIG_HOME=",
                                 "XDG_STATE_HOME=", "XDG_DATA_HOME="})
            replaced = replaced || variable.rfind(name, 0) == 0;
        if (!replaced) variables.push_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return {};
    }
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return {};
    Outcome outcome;
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == paintedExit;
    if (std::sscanf(text.c_str(), "%lld %lld %d %lld %lld", &outcome.wall, &outcome.cpu,
                    &outcome.waits, &outcome.paint, &outcome.bare) != 5)
        outcome.waits = -1;
    return outcome;
}

const char* Platform(int64_t which) {
    return which == 0 ? "xcb" : "wayland";
}

bool Displays(benchmark::State& state) {
    if (std::getenv("DISPLAY") && std::getenv("WAYLAND_DISPLAY")) return true;
    state.SkipWithError("needs DISPLAY and WAYLAND_DISPLAY (bench/wayland_x11.sh)");
    return false;
}

// Start-up to the first paint of the page; the argument is the platform (0 X11, 1 Wayland).
void BM_StartupToFirstPaint(benchmark::State& state) {
    if (std::getenv(childVariable)) return;
    if (!Displays(state)) return;
    QTemporaryDir home;
    for (auto _ : state) {
        const Outcome outcome =
            Spawn("Startup", Platform(state.range(0)), "1", home.path().toStdString());
        if (!outcome.ok) {
            state.SkipWithError("the program did not paint");
            return;
        }
        state.SetIterationTime(outcome.seconds);
    }
    state.SetLabel(Platform(state.range(0)));
}
BENCHMARK(BM_StartupToFirstPaint)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// A full repaint of the window showing a page full of characters, from the request until the
// frame is committed to the window system, each frame spaced until the last was shown so that no
// wait for the server or compositor is counted; the arguments are the platform and the scale in
// percent. "cpu_ms" is the processor time of all the program's threads for the same repaints;
// "paint_ms" the canvas painting the same frame into an image like the window's buffer: the
// program's own share; "bare_ms" a bare window of the same size, repainted the same way: the
// least any Qt program pays the window system (Qt's backing store and its hand-over to the
// server or compositor) on that platform and scale.
void BM_FullRepaint(benchmark::State& state) {
    if (std::getenv(childVariable)) return;
    if (!Displays(state)) return;
    QTemporaryDir home;
    const std::string scale = state.range(1) == 100 ? "1" : "2";
    double cpu = 0, paint = 0, bare = 0;
    for (auto _ : state) {
        const Outcome outcome =
            Spawn("Repaint", Platform(state.range(0)), scale.c_str(), home.path().toStdString());
        if (!outcome.ok || outcome.wall <= 0 || outcome.waits < 0) {
            state.SkipWithError("the program did not repaint");
            return;
        }
        if (outcome.waits > 0) {
            state.SkipWithError("a repaint waited for the compositor to release a buffer");
            return;
        }
        state.SetIterationTime(static_cast<double>(outcome.wall) * 1e-9);
        cpu += static_cast<double>(outcome.cpu) * 1e-6;
        paint += static_cast<double>(outcome.paint) * 1e-6;
        bare += static_cast<double>(outcome.bare) * 1e-6;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["paint_ms"] = benchmark::Counter(paint, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] = benchmark::Counter(bare, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string(Platform(state.range(0))) + " at " + std::to_string(state.range(1)) +
                   " %");
}
BENCHMARK(BM_FullRepaint)
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({0, 200})
    ->Args({1, 200})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The children: selected alone, they run the program and end the process.
void BM_ChildStartup(benchmark::State& state) {
    if (std::getenv(childVariable)) RunChild(false);
    for (auto _ : state) {
    }
}
BENCHMARK(BM_ChildStartup)->Iterations(1);

void BM_ChildRepaint(benchmark::State& state) {
    if (std::getenv(childVariable)) RunChild(true);
    for (auto _ : state) {
    }
}
BENCHMARK(BM_ChildRepaint)->Iterations(1);

} // namespace
