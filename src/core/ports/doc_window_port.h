#pragma once

#include "base/messages.h"

#include <string>

class ViewPort;

// What the document lifecycle asks of the one main window. The application makes its window
// once, before the first document, and implements this on it; tests use a recording double.
// With none installed a new document has no view, titles go nowhere, questions go to the
// messages port and quitting does nothing.
class DocumentWindowPort {
public:
    virtual ~DocumentWindowPort() = default;
    // The canvas every document is shown in; the same for every document.
    virtual ViewPort* View() = 0;
    // The main window's title bar.
    virtual void SetTitle(const std::string& title) = 0;
    // A question with Yes, No and Cancel and the warning icon, owned by the main window and
    // titled `title`.
    virtual AlertAnswer AskYesNoCancel(const std::string& title, const std::string& text) = 0;
    // Ends the program: the main window goes and the event loop returns 0.
    virtual void Quit() = 0;
};

DocumentWindowPort* DocumentWindow();
void SetDocumentWindowPort(DocumentWindowPort* port);
