#pragma once

#include <QtGlobal>

// Held while the editor's QApplication is made: a display that is named but cannot be reached
// (or a window system that cannot start) ends the program with one line and status 1, instead
// of Qt's advice to reinstall and an abort. What Qt says meanwhile is held, and passed on to
// the handler before when the application was made after all.
class EditorDisplayGuard {
public:
    EditorDisplayGuard();
    EditorDisplayGuard(const EditorDisplayGuard&) = delete;
    EditorDisplayGuard& operator=(const EditorDisplayGuard&) = delete;
    ~EditorDisplayGuard();

    // The application was made: the handler before is back, with what was held.
    void Done();

private:
    QtMessageHandler previous = nullptr;
    bool done = false;
};
