#include "window/command_wiring.h"

#include "exchange/mail.h"
#include "files/doc_files.h"
#include "window/commands.h"
#include "window/main_window.h"

void WireCommandHandlers(MainWindow& window) {
    CommandHandlers& handlers = commandHandlers;
    handlers.newDocument = [&window] {
        Error error = 0;
        if (DocumentNew(error)) window.ShowNormalNow();
    };
    handlers.open = [&window] {
        if (DocumentOpenDialog() == 0) window.ShowNormalNow();
    };
    handlers.save = [](Document& document) { return DocumentSave(document); };
    handlers.saveAs = [](Document& document) { return DocumentSaveAsDialog(document); };
    handlers.exit = [](Document& document) { DocumentClose(document, true); };
    handlers.sendEmail = [](Document& document) { DocumentToClient(document); };
    // Still to come from their own modules: undo, copy, clear, paste, canPaste, selectAll,
    // dimensions, preferencesDialog, transform, helpContents, about. Until then their items
    // are greyed.
}
