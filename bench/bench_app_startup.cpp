// Start-up to the first painted window: the program (ports, preferences, cell measurement,
// window, untitled document) against bare QMainWindows, each in a fresh process on the offscreen
// platform. The process is this executable run again with a child benchmark selected; it ends
// the moment its window first paints. The children run interleaved, round after round, so that
// the load of the machine weighs on all of them alike; the figures are medians over the rounds.
// The like-for-like window has the program's menu bar (every pop-up and item, from the same
// table), its icon, size and layout (a strip painting the tool and Send Email icons from the
// program's resources, and the two scroll bars): what any window with that much on it costs.
#include "app/ports/app_resources.h"
#include "app/window/canvas.h"
#include "app/window/program.h"
#include "commands/command_table.h"
#include "ports/icon_id.h"
#include "view/doc_layout.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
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

// The button strip of the like-for-like window: the icons of the nine tools and of Send Email,
// rendered from the program's resources at the first paint, as the program renders them.
class IconStrip final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        static constexpr std::array<int, 10> icons = {
            iconSelect, iconText, iconBigText, iconPencil,    iconRubber,
            iconBucket, iconLine, iconCircle,  iconRectangle, iconSendEmail};
        int x = 3;
        for (int icon : icons) {
            QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(icon));
            QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter iconPainter(&image);
            renderer.render(&iconPainter);
            iconPainter.end();
            painter.drawPixmap(x, 4, QPixmap::fromImage(image));
            x += 36;
        }
    }
};

void RunLikeForLikeChild() {
    QApplication app(childArgc, childArgv);
    FirstPaint watcher([](QObject* widget) { return dynamic_cast<IconStrip*>(widget) != nullptr; });
    app.installEventFilter(&watcher);
    LoadAppResources();
    QMainWindow window;
    window.setWindowIcon(QIcon(QStringLiteral(":/icons/typloom.svg")));
    QList<QMenu*> popUps;
    for (const char* title : menuPopups)
        popUps.append(window.menuBar()->addMenu(QString::fromLatin1(title)));
    for (const CommandRow& row : commandTable) {
        if (row.number == 0)
            popUps[row.popup]->addSeparator();
        else
            popUps[row.popup]->addAction(QString::fromLatin1(row.label));
    }
    auto* client = new QWidget(&window);
    auto* layout = new QGridLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new IconStrip(client), 0, 0);
    layout->addWidget(new QScrollBar(Qt::Vertical, client), 0, 1);
    auto* horizontal = new QScrollBar(Qt::Horizontal, client);
    layout->addWidget(horizontal, 1, 0);
    horizontal->setVisible(false);
    window.setCentralWidget(client);
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    window.resize(std::max(minWindowWidth, available.width() * 3 / 4), available.height() * 3 / 4);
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

void BM_ChildLikeForLike(benchmark::State& state) {
    if (std::getenv(childVariable)) RunLikeForLikeChild();
    for (auto _ : state) {
    }
}
BENCHMARK(BM_ChildLikeForLike)->Iterations(1);

// Runs this executable with only `child` selected and waits for it; false if it failed.
bool RunChild(const std::string& child, const std::string& configDir) {
    std::string filter = "--benchmark_filter=^" + child + "/";
    char self[] = "/proc/self/exe";
    char* argv[] = {self, filter.data(), nullptr};
    std::vector<std::string> variables = {std::string(childVariable) + "=1",
                                          "QT_QPA_PLATFORM=offscreen",
                                          "XDG_CONFIG_HOME=" + configDir,
                                          // No recovery records of the user's to ask about.
                                          "XDG_STATE_HOME=" + configDir};
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
            variable.rfind("XDG_CONFIG_HOME=", 0) == 0 || variable.rfind("XDG_STATE_HOME=", 0) == 0)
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

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each round starts every child once, in turn; the counters are the medians in milliseconds
// and Typloom's median over the like-for-like window's.
void BM_StartupInterleaved(benchmark::State& state) {
    struct Child {
        const char* name;
        const char* counter;
        std::vector<double> ms;
    };
    std::array<Child, 4> children = {{{"BM_ChildTyploom", "typloom_ms", {}},
                                      {"BM_ChildLikeForLike", "like_for_like_ms", {}},
                                      {"BM_ChildBareMenu", "bare_one_menu_ms", {}},
                                      {"BM_ChildBare", "bare_ms", {}}}};
    QTemporaryDir config;
    bool failed = false;
    for (auto _ : state) {
        for (Child& child : children) {
            const auto start = std::chrono::steady_clock::now();
            if (!RunChild(child.name, config.path().toStdString())) {
                failed = true;
                break;
            }
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            child.ms.push_back(took.count());
        }
        if (failed) {
            state.SkipWithError("a child process failed");
            break;
        }
    }
    for (const Child& child : children) state.counters[child.counter] = Median(child.ms);
    const double likeForLike = Median(children[1].ms);
    if (likeForLike > 0)
        state.counters["typloom_over_like_for_like"] = Median(children[0].ms) / likeForLike;
}
BENCHMARK(BM_StartupInterleaved)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(25);
} // namespace
