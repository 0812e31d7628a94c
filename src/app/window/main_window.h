#pragma once

#include <QMainWindow>

class Canvas;
class Menus;
class QScrollBar;

// The one document window: the menu bar, and as its client area the canvas with a vertical
// scroll bar beside it and a horizontal one below. The window is made once and reused for
// every later document.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Canvas& DocumentCanvas() const { return *canvas; }
    Menus& DocumentMenus() const { return *menus; }
    QScrollBar& HorizontalBar() const { return *horizontal; }
    QScrollBar& VerticalBar() const { return *vertical; }

    // "<name> - Typloom" and the like, as the document's lifecycle sets it.
    void SetTitle(const QString& title);
    // Shows the window (normal state: a maximized or minimized window is restored) and paints
    // it at once.
    void ShowNormalNow();
    // The document ended with the program: the window goes and the event loop ends with 0.
    void DestroyAndQuit();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Gives the window manager the widest the window may be, maximized or not: the page's
    // width with the row ruler and the vertical scroll bar (at least 608 pixels, at most the
    // screen's work area), so a maximized window shows no grey area beside a narrow page.
    void FitMaximumToPage();

    QScrollBar* horizontal = nullptr;
    QScrollBar* vertical = nullptr;
    Canvas* canvas = nullptr;
    Menus* menus = nullptr;
    bool destroying = false;
};
