/*
 * Builds the window around a canvas and its two scroll bars, and handles its showing, sizing and
 * closing. Menu choices go to the canvas, and the view's OnLaidOut callback comes back here to
 * limit the window's width. A close request is turned into the Exit command; only DestroyAndQuit
 * sets the flag that lets a close through, and it then ends the event loop.
 */
#include "app/window/main_window.h"

#include "app/ports/app_resources.h"
#include "app/window/canvas.h"
#include "app/window/menus.h"
#include "commands/commands.h"
#include "document/document.h"
#include "view/doc_layout.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    LoadAppResources();
    setWindowTitle(QStringLiteral("Typloom"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/typloom.svg")));
    setMinimumWidth(minWindowWidth);

    auto* client = new QWidget(this);
    auto* layout = new QGridLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    horizontal = new QScrollBar(Qt::Horizontal, client);
    vertical = new QScrollBar(Qt::Vertical, client);
    // The canvas keeps references to both bars, so they are made first.
    canvas = new Canvas(*horizontal, *vertical, client);
    layout->addWidget(canvas, 0, 0);
    layout->addWidget(vertical, 0, 1);
    layout->addWidget(horizontal, 1, 0);
    horizontal->setVisible(false);
    setCentralWidget(client);

    menus = new Menus(
        *menuBar(), [this](uint16_t command) { canvas->RunCommand(command); },
        [this]() -> std::function<bool(uint16_t)> {
            // The state is worked out once per call and copied into the returned check, so all
            // items of a menu are judged by the same document state.
            const MenuEnabling enabling = DocumentEnableMenus(canvas->CurrentDocument());
            return [enabling](uint16_t command) { return enabling.Enabled(command); };
        },
        this);
    canvas->SetMenus(menus);
    canvas->View().OnLaidOut([this] { FitMaximumToPage(); });

    // The system's default size: most of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableGeometry().size();
        resize(std::max(minWindowWidth, available.width() * 3 / 4), available.height() * 3 / 4);
    } else {
        resize(800, 600);
    }
    canvas->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::FitMaximumToPage() {
    const Document* document = canvas->CurrentDocument();
    const QScreen* screen = this->screen();
    if (!document || !screen) return;
    // The window manager draws the frames outside the widget, so none are counted here.
    const QRect area = screen->availableGeometry();
    WindowMetrics metrics;
    // QRect::right() is left + width - 1, so the half-open right edge is taken from the width:
    // 1920 pixels from 0 give 1920, not 1919.
    metrics.workArea =
        Rect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    metrics.scrollBarWidth = vertical->sizeHint().width();
    const Rect fit = DocStandardWindowRect(*document, metrics);
    // A page narrower than the window's minimum must not push the maximum below it.
    setMaximumWidth(std::max(minimumWidth(), fit.right - fit.left));
}

void MainWindow::SetTitle(const QString& title) {
    setWindowTitle(title);
}

void MainWindow::ShowNormalNow() {
    showNormal();
    raise();
    activateWindow();
    canvas->setFocus();
    canvas->repaint();
}

void MainWindow::DestroyAndQuit() {
    // Set before anything else, so that a close event arriving from now on is accepted instead of
    // asking again.
    destroying = true;
    hide();
    // Not at once: the call comes from inside this window's own event handlers.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (destroying) {
        event->accept();
        return;
    }
    // The close request asks the document's closing question; the document itself ends the
    // window when the user does not cancel.
    event->ignore();
    // The document is looked up when the command runs, not now, as a running drag may delay it.
    canvas->WhenIdle([this] { RunCommand(canvas->CurrentDocument(), commandExit); });
}
