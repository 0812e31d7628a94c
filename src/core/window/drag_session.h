#pragma once

#include "tools/framework/drag.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class ViewPort;
struct Document;

// The canvas feeds a held button a sample this often, pointer still or not.
constexpr int dragTickMs = 10;

// The one drag a press may start, from the press to exactly one of Finish or Cancel. While it
// runs no other input reaches the document: keys and commands wait in the session's queue
// and run after the release. The canvas turns its events into calls here:
//
//   primary-button press:           Press(document, sample)  (false: nothing follows)
//   moves, Shift/Control changes:   Step(sample)
//   every dragTickMs while active:  Tick(clock)
//   release:                        Release(sample)
//   the window lost the button:     LoseButton(clock)  (finishes, as a release would)
//
// The drag belongs to the document the press went to: when that document is no longer the
// open one in the same window, the drag is cancelled at the next call and never finished.
class DragSession {
public:
    DragSession() = default;
    DragSession(const DragSession&) = delete;
    DragSession& operator=(const DragSession&) = delete;
    ~DragSession();

    // Routes a primary-button press (DocumentPress, which runs the drag's first Step). True
    // when a drag follows. Ignored while a drag runs.
    bool Press(Document& document, const DragSample& press);
    bool Active() const { return drag != nullptr; }
    // The latest sample, which the ticks repeat.
    const DragSample& LastSample() const { return last; }

    // A new sample with the button held: a move, or a change of Shift or Control.
    void Step(const DragSample& sample);
    // Shift or Control changed without a move.
    void Modifiers(bool shift, bool control, uint32_t ticks);
    // The timer: the last sample again, stamped `ticks`.
    void Tick(uint32_t ticks);
    // The release, at `sample`: Finish, the pointer refresh, then what waited.
    void Release(const DragSample& sample);
    // The button went elsewhere (the focus left, a box the drag opened took the release):
    // Finish at the last point, stamped `ticks`.
    void LoseButton(uint32_t ticks);
    // Drops the drag without Finish (its document went away), then runs what waited.
    void Cancel();

    // Runs `action` now, or after the drag has ended when one is running.
    void WhenIdle(std::function<void()> action);
    // The command the drag that just ended chose (the Send Email button), once; 0 for none.
    // The canvas asks after every call and runs it, so the bar runs commands from the top.
    uint16_t TakeChosenCommand() { return std::exchange(chosen, uint16_t{0}); }

private:
    // False (and the drag cancelled) when the press's document is gone from its window.
    bool DocumentStays();
    void RunStep();
    void End();
    void RunWaiting();

    DragPtr drag;
    Document* document = nullptr;
    ViewPort* window = nullptr;
    DragSample last;
    uint16_t chosen = 0;
    // A Step can open a box that takes the focus: the end then waits for the step.
    enum class Pending { none, finish, cancel };
    bool stepping = false;
    Pending pending = Pending::none;
    std::vector<std::function<void()>> waiting;
};
