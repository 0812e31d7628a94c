#pragma once

#include "ports/view.h"

#include <QCursor>
#include <QRegion>

#include <array>
#include <functional>
#include <optional>

class QScrollBar;
class QWidget;

// The view port on the canvas widget and its two scroll bars. Invalid areas are kept here as
// well as handed to Qt, so that UpdateNow can paint exactly them at once.
class QtView final : public ViewPort {
public:
    QtView(QWidget& canvas, QScrollBar& horizontal, QScrollBar& vertical);

    void Invalidate(const Rect& area) override;
    void UpdateNow() override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void ScrollPixels(const Rect& area, int dx, int dy) override;
    void SetScrollRange(ScrollBar bar, int maximum) override;
    void SetScrollPosition(ScrollBar bar, int position) override;
    bool SetPointer(uint32_t cursorKind) override;
    uint32_t Ticks() const override;
    bool ShiftDown() const override;
    bool ControlDown() const override;
    void LaidOut() override;

    // What runs after each layout of the canvas (the window fits its maximum width to the page).
    void OnLaidOut(std::function<void()> action) { laidOut = std::move(action); }

    // The canvas painted `region`: it is no longer waiting.
    void Painted(const QRegion& region) { pending -= region; }
    // The position the core last gave `bar`.
    int ScrollPosition(ScrollBar bar) const;

    // The cursor of a cursor kind: a system shape, or one of our images with its hot spot;
    // nullopt for a kind that has none.
    static std::optional<QCursor> CursorForKind(uint32_t cursorKind);
    // The millisecond clock the drag samples are stamped with.
    static uint32_t Clock();

private:
    QScrollBar& Bar(ScrollBar bar) const;

    QWidget& canvas;
    QScrollBar& horizontal;
    QScrollBar& vertical;
    QRegion pending;
    std::array<int, 2> positions{0, 0};
    std::function<void()> laidOut;
};
