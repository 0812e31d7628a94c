// The program on Wayland beside X11, in one run: start-up to the first painted window, and a
// full repaint of the window through the window system (the canvas painted into the window's
// buffer and handed to the server or compositor), with the same program and the same page; and
// the full repaint at 200 % beside 100 %. Each figure comes from a fresh process of this
// executable, started with the platform and scale chosen. Needs an X server (DISPLAY) and a
// Wayland compositor (WAYLAND_DISPLAY): bench/wayland_x11.sh starts both and runs it.
#include "document/document.h"
#include "page/page.h"
#include "window/canvas.h"
#include "window/main_window.h"
#include "window/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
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

// In the child: the program started as it starts for the user; at the canvas's first paint,
// either leave at once (start-up) or time full repaints of the page and write the mean in
// nanoseconds to standard output.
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
        canvas.repaint();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < repaints; ++i) canvas.repaint();
        const long long each = timer.nsecsElapsed() / repaints;
        std::printf("%lld\n", each);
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
    FirstPaint watcher(repaint);
    app.installEventFilter(&watcher);
    Program program;
    if (!program.Start({})) std::_Exit(2);
    // The same window size on both, whatever each makes of the screen.
    program.Window()->resize(1280, 860);
    app.exec();
    std::_Exit(3);
}

struct Outcome {
    bool ok = false;
    double seconds = 0;   // from the start of the process to its end
    long long output = 0; // what it printed, if anything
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
    outcome.output = std::atoll(text.c_str());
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

// A full repaint of the window showing a page full of characters; the arguments are the
// platform and the scale in percent.
void BM_FullRepaint(benchmark::State& state) {
    if (std::getenv(childVariable)) return;
    if (!Displays(state)) return;
    QTemporaryDir home;
    const std::string scale = state.range(1) == 100 ? "1" : "2";
    for (auto _ : state) {
        const Outcome outcome =
            Spawn("Repaint", Platform(state.range(0)), scale.c_str(), home.path().toStdString());
        if (!outcome.ok || outcome.output <= 0) {
            state.SkipWithError("the program did not repaint");
            return;
        }
        state.SetIterationTime(static_cast<double>(outcome.output) * 1e-9);
    }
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
