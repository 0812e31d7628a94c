#pragma once

#include "app/ports/qt_view.h"
#include "app/window/page_painter.h"
#include "window/drag_session.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class Menus;
class QScrollBar;
struct Document;

// The client area: routes paint, size, mouse, key and focus events to the document it shows.
// Its drag session runs the one drag a press may start; while it runs no other input reaches
// the document: keys (but Shift and Control, which feed the drag), commands and the close
// request wait in the session until it has ended.
class Canvas final : public QWidget {
    Q_OBJECT
public:
    Canvas(QScrollBar& horizontal, QScrollBar& vertical, QWidget* parent = nullptr);
    ~Canvas() override;

    QtView& View() { return view; }
    void SetMenus(Menus* menus) { this->menus = menus; }

    // The document shown here: the open document when its window is this canvas.
    Document* CurrentDocument() const;
    bool Dragging() const { return session.Active(); }

    // A menu or context-menu command, then the pointer refresh.
    void RunCommand(uint16_t command);
    // Runs `action` now, or after the drag when one is running.
    void WhenIdle(std::function<void()> action);

    // The pointer refresh at wherever the pointer is now.
    void RefreshPointer();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScrollBarAction(ScrollBar bar, int action);
    DragSample Sample(Point point, bool buttonDown, Qt::KeyboardModifiers modifiers) const;
    void StepWithModifiers(const QKeyEvent& event);
    // The 10 ms timer runs exactly while the session has a drag.
    void FollowSession();
    void WheelScroll(QWheelEvent* event);

    QScrollBar& horizontal;
    QScrollBar& vertical;
    QtView view;
    PagePainter painter;
    Menus* menus = nullptr;

    DragSession session;
    QTimer dragTimer;
    int wheelRemainder = 0;
};
