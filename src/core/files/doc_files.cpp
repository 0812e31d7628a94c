// The document's lifecycle: making, closing and titling the one document.
#include "files/doc_files.h"

#include "document/document.h"
#include "ports/doc_window_port.h"
#include "ports/files_port.h"
#include "ports/view.h"
#include "prefs/preferences.h"
#include "tools/tool.h"
#include "tools/tool_bar.h"
#include "view/doc_layout.h"

#include <algorithm>
#include <cerrno>
#include <new>

namespace {

constexpr const char* untitledTitle = "Untitled - Typloom";
constexpr const char* titleSuffix = " - Typloom";

int16_t Clamp16(int value, int low, int high) {
    return static_cast<int16_t>(std::clamp(value, low, high));
}

// "Save Changes to Document?" with the title "Confirm Close", owned by the main window.
AlertAnswer AskSaveChanges() {
    constexpr const char* question = "Save Changes to Document?";
    if (DocumentWindowPort* windowPort = DocumentWindow())
        return windowPort->AskYesNoCancel("Confirm Close", question);
    return Messages().Alert(AlertIcon::warning, AlertButtons::yesNoCancel, question);
}

// Shows the new document in the main window: title, scroll bars at 0, layout, a full repaint.
void ShowInWindow(Document& document, const std::string& windowName) {
    DocumentWindowPort* windowPort = DocumentWindow();
    document.view.window = windowPort ? windowPort->View() : nullptr;
    if (windowPort) windowPort->SetTitle(windowName);
    if (ViewPort* view = document.view.window) {
        view->SetScrollPosition(ScrollBar::horizontal, 0);
        view->SetScrollPosition(ScrollBar::vertical, 0);
    }
    DocumentSized(document);
    if (ViewPort* view = document.view.window)
        view->Invalidate(Rect{0, 0, view->ClientWidth(), view->ClientHeight()});
}

// The current tool's activation entry, if it has one.
void TellTool(Document& document, bool activated) {
    const int16_t index = document.now.tool;
    if (index < 0 || index >= numTools) return;
    if (tools[index].activeProc) tools[index].activeProc(document, activated);
}

} // namespace

std::string FileTitle(const std::string& file) {
#ifdef _WIN32
    const size_t slash = file.find_last_of("/\\");
#else
    const size_t slash = file.find_last_of('/');
#endif
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

std::string DocumentWindowTitle(const std::string& file) {
    if (file.empty()) return untitledTitle;
    return FileTitle(file) + titleSuffix;
}

bool IsOwnFile(const std::string& file) {
    constexpr char extension[] = ".TLM";
    if (file.size() < 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        char c = file[file.size() - 4 + i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != extension[i]) return false;
    }
    return true;
}

Document* DocumentCreate(Error& error, const std::string& windowName, int16_t width,
                         int16_t height) {
    error = 0;
    if (theDocument && !DocumentClose(*theDocument, false)) {
        error = userCancelled;
        return nullptr;
    }

    std::unique_ptr<Document> made;
    try {
        made = std::make_unique<Document>();
    } catch (const std::bad_alloc&) {
        error = ReportError(ENOMEM);
        return nullptr;
    }
    error = PageNew(made->now.back, width, height);
    if (!error) error = DocStateCopy(made->now, made->last);
    if (error) return nullptr;

    theDocument = std::move(made);
    Document& document = *theDocument;
    document.windowDirty = false;
    document.windowFiled = false;
    document.view.colUnits = 10;
    document.view.rowUnits = 10;
    document.bar.buttonEnd = firstOptionLeft;
    ShowInWindow(document, windowName);

    TellTool(document, true);
    return &document;
}

Document* DocumentNew(Error& error) {
    // A stored record may hold 0 for either side; a page is at least one cell.
    return DocumentCreate(error, untitledTitle, Clamp16(preferences.defaultWidth, 1, ownFileWidth),
                          Clamp16(preferences.defaultHeight, 1, INT16_MAX));
}

void DocumentKill(Document& document, bool alsoQuit) {
    DocStateKill(document.last);
    DocStateKill(document.now);
    ToolButtonsKill(document);
    if (theDocument.get() == &document) theDocument.reset();
    if (DocumentWindowPort* windowPort = DocumentWindow(); alsoQuit && windowPort)
        windowPort->Quit();
}

bool DocumentClose(Document& document, bool alsoQuit) {
    if (document.windowDirty) {
        switch (AskSaveChanges()) {
        case AlertAnswer::yes:
            if (DocumentSave(document) != 0) return false;
            break;
        case AlertAnswer::no:
            document.windowDirty = false;
            break;
        default:
            return false;
        }
    }
    TellTool(document, false);
    DocumentKill(document, alsoQuit);
    return true;
}
