// The document's lifecycle: making, opening and closing the one document.
#include "files/doc_files.h"

#include "document/document.h"
#include "page/page.h"
#include "ports/doc_window_port.h"
#include "ports/files_port.h"
#include "ports/view.h"
#include "prefs/preferences.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "view/doc_layout.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>

namespace {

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
    return DocumentCreate(error, DocumentWindowTitle(""),
                          Clamp16(preferences.defaultWidth, 1, ownFileWidth),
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

Error DocumentOpen(const std::string& file) {
    // Read and wrapped before the old document is closed, so a refusal changes nothing; the
    // file's bytes are gone before the document's pages are made.
    Page page;
    bool lineFeedFile = false;
    Error error = DocumentRead(file, page, lineFeedFile);
    if (error) return error;

    Document* document = DocumentCreate(error, DocumentWindowTitle(file), page.width,
                                        std::max<int16_t>(page.height, 1));
    if (!document) return error;
    // Opaque: empty cells arrive as spaces, so an opened document holds no empty cell.
    PageMerge(document->now.back, page, 0, 0, opaque);
    PageMerge(document->last.back, page, 0, 0, opaque);
    DocumentFiled(*document, file, lineFeedFile);
    return 0;
}

Error DocumentOpenDialog() {
    FilesPort* files = Files();
    if (!files) return ReportError(EINVAL);
    const std::optional<std::string> file = files->OpenDialog();
    if (!file) return userCancelled;
    return DocumentOpen(*file);
}
