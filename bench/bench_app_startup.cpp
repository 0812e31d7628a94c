// Start-up to the first painted window: the program (ports, preferences, font catalogue, cell
// and darkness measurement, window, untitled document) against a bare QMainWindow, each in a
// fresh process on the offscreen platform. The process is this executable run again with a
// child benchmark selected; it ends the moment its window first paints.
#include "window/canvas.h"
#include "window/program.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
const char* const childVariable = "TYPLOOM_STARTUP_CHILD";
// The exit status of a child that painted its window (any other means it did not get there).
constexpr int paintedExit = 42;

// Ends the process at the first paint of a widget the test accepts.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(bool (*accept)(QObject*)) : accept(accept) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && accept(watched)) {
            // Let this paint happen, then leave without tearing anything down.
            QMetaObject::invokeMethod(
                qApp, [] { std::_Exit(paintedExit); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool (*accept)(QObject*);
};

int childArgc = 1;
char childName[] = "typloom";
char* childArgv[] = {childName, nullptr};

void RunTyploomChild() {
    QApplication app(childArgc, childArgv);
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    QApplication::setApplicationName(QStringLiteral("Typloom"));
    FirstPaint watcher([](QObject* widget) { return qobject_cast<Canvas*>(widget) != nullptr; });
    app.installEventFilter(&watcher);
    Program program;
    if (!program.Start({})) std::_Exit(2);
    app.exec();
    std::_Exit(3);
}

// A bare QMainWindow; with `menu` it also has a menu bar, so that it uses fonts as any
// window with text does.
void RunBareChild(bool menu) {
    QApplication app(childArgc, childArgv);
    FirstPaint watcher([](QObject* widget) { return widget->isWidgetType(); });
    app.installEventFilter(&watcher);
    QMainWindow window;
    if (menu)
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.setCentralWidget(new QWidget(&window));
    window.resize(800, 600);
    window.show();
    app.exec();
    std::_Exit(3);
}

// The child side: only runs inside a process the parent started.
void BM_ChildTyploom(benchmark::State& state) {
    if (std::getenv(childVariable)) RunTyploomChild();
    for (auto _ : state) {
    }
}
BENCHMARK(BM_ChildTyploom)->Iterations(1);

void BM_ChildBare(benchmark::State& state) {
    if (std::getenv(childVariable)) RunBareChild(false);
    for (auto _ : state) {
    }
}
BENCHMARK(BM_ChildBare)->Iterations(1);

void BM_ChildBareMenu(benchmark::State& state) {
    if (std::getenv(childVariable)) RunBareChild(true);
    for (auto _ : state) {
    }
}
BENCHMARK(BM_ChildBareMenu)->Iterations(1);

// Runs this executable with only `child` selected and waits for it; false if it failed.
bool RunChild(const std::string& child, const std::string& configDir) {
    std::string filter = "--benchmark_filter=^" + child + "/";
    char self[] = "/proc/self/exe";
    char* argv[] = {self, filter.data(), nullptr};
    std::vector<std::string> variables = {std::string(childVariable) + "=1",
                                          "QT_QPA_PLATFORM=offscreen",
                                          "XDG_CONFIG_HOME=" + configDir};
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
            variable.rfind("XDG_CONFIG_HOME=", 0) == 0)
            continue;
        variables.push_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == paintedExit;
}

void StartUp(benchmark::State& state, const std::string& child) {
    QTemporaryDir config;
    for (auto _ : state) {
        if (!RunChild(child, config.path().toStdString())) {
            state.SkipWithError("the child process failed");
            break;
        }
    }
}

void BM_StartupTyploom(benchmark::State& state) {
    StartUp(state, "BM_ChildTyploom");
}
BENCHMARK(BM_StartupTyploom)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_StartupBareMainWindow(benchmark::State& state) {
    StartUp(state, "BM_ChildBare");
}
BENCHMARK(BM_StartupBareMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// For reference: the same with a one-item menu bar, which brings in the fonts.
void BM_StartupBareMainWindowWithMenu(benchmark::State& state) {
    StartUp(state, "BM_ChildBareMenu");
}
BENCHMARK(BM_StartupBareMainWindowWithMenu)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);
} // namespace
