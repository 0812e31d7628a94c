// The drag a press starts, its samples and ticks, and the input that waits for its end.
#include "window/drag_session.h"

#include "document/document.h"
#include "window/doc_mouse.h"

#include <utility>

// This calls the drag's own Cancel, not the session's, so actions still waiting are dropped with
// the queue and do not run.
DragSession::~DragSession() {
    if (drag) drag->Cancel();
}

bool DragSession::Press(Document& pressed, const DragSample& press) {
    if (drag) return false;
    last = press;
    // The drag's first Step runs inside this call, before the session's `drag` is set.
    DragPtr started = DocumentPress(pressed, press);
    if (!started) return false;
    drag = std::move(started);
    document = &pressed;
    window = pressed.view.window;
    return true;
}

bool DragSession::DocumentStays() {
    // The pointers are compared before `document` is followed, so a document that is no longer the
    // open one is never dereferenced.
    if (theDocument.get() == document && document->view.window == window) return true;
    Cancel();
    return false;
}

void DragSession::Step(const DragSample& sample) {
    if (!drag || pending != Pending::none) return;
    last = sample;
    RunStep();
}

void DragSession::Modifiers(bool shift, bool control, uint32_t ticks) {
    if (!drag || pending != Pending::none) return;
    last.shift = shift;
    last.control = control;
    last.ticks = ticks;
    RunStep();
}

void DragSession::Tick(uint32_t ticks) {
    if (!drag || pending != Pending::none) return;
    last.ticks = ticks;
    RunStep();
}

void DragSession::RunStep() {
    // A tick that arrives while a Step is still running only updates `last`; it does not enter the
    // drag a second time.
    if (stepping || !DocumentStays()) return;
    stepping = true;
    drag->Step(*document, last);
    stepping = false;
    // `pending` is cleared and `stepping` is already false here, so End or Cancel now acts instead
    // of postponing itself again.
    const Pending then = std::exchange(pending, Pending::none);
    if (then == Pending::finish) End();
    if (then == Pending::cancel) Cancel();
}

void DragSession::Release(const DragSample& sample) {
    if (!drag || pending != Pending::none) return;
    last = sample;
    End();
}

void DragSession::LoseButton(uint32_t ticks) {
    if (!drag || pending != Pending::none) return;
    last.ticks = ticks;
    End();
}

void DragSession::End() {
    if (stepping) {
        pending = Pending::finish;
        return;
    }
    last.buttonDown = false;
    if (!DocumentStays()) return;
    chosen = DocumentDragFinish(*document, drag, last);
    drag.reset();
    document = nullptr;
    window = nullptr;
    RunWaiting();
}

void DragSession::Cancel() {
    if (!drag) return;
    if (stepping) {
        // The drag must outlive the Step that is still running it.
        pending = Pending::cancel;
        return;
    }
    // The session is emptied before the drag's Cancel runs, so a nested call to Cancel finds
    // nothing to do.
    DragPtr cancelled = std::move(drag);
    document = nullptr;
    window = nullptr;
    cancelled->Cancel();
    RunWaiting();
}

void DragSession::WhenIdle(std::function<void()> action) {
    if (drag) {
        waiting.push_back(std::move(action));
        return;
    }
    action();
}

// Each action leaves the queue before it runs, so it may add others. If one starts a drag, the
// loop stops and the rest wait for that drag's end.
void DragSession::RunWaiting() {
    while (!waiting.empty() && !drag) {
        std::function<void()> action = std::move(waiting.front());
        waiting.erase(waiting.begin());
        action();
    }
}
