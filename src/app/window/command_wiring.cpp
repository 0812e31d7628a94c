/*
 * Fills the shared commandHandlers table with small lambdas, so that a menu command reaches the
 * matching document, dialog, mail or help operation. The handlers for New, Open, the dimensions
 * dialog and the preferences dialog keep a reference to the window, so it must outlive their last
 * call. The edit commands are filled in by WireEditCommands, which gets the same table.
 */
#include "app/window/command_wiring.h"

#include "app/about/about_window.h"
#include "app/dialogs/dimensions_dialog.h"
#include "app/dialogs/preferences_dialog.h"
#include "app/help/help_window.h"
#include "app/window/main_window.h"
#include "edit/edit_commands.h"
#include "edit/effects.h"
#include "exchange/mail.h"
#include "files/doc_files.h"
#include "window/commands.h"
#include "window/edit_wiring.h"

void WireCommandHandlers(MainWindow& window) {
    CommandHandlers& handlers = commandHandlers;
    handlers.newDocument = [&window] {
        Error error = 0;
        // The window is restored and painted only when DocumentNew returns true; Open likewise
        // waits for a result of 0.
        if (DocumentNew(error)) window.ShowNormalNow();
    };
    handlers.open = [&window] {
        if (DocumentOpenDialog() == 0) window.ShowNormalNow();
    };
    handlers.save = [](Document& document) { return DocumentSave(document); };
    handlers.saveAs = [](Document& document) { return DocumentSaveAsDialog(document); };
    handlers.exit = [](Document& document) { DocumentClose(document, true); };
    WireEditCommands(handlers);
    handlers.sendEmail = [](Document& document) { DocumentToClient(document); };
    handlers.dimensions = [&window](Document& document) { DocumentDimsDialog(document, &window); };
    handlers.preferencesDialog = [&window](Document& document) {
        DoPreferencesDialog(document, &window);
    };
    handlers.transform = [](Document& document, int code) {
        DocumentTransform(document, static_cast<int16_t>(code));
    };
    handlers.helpContents = [] { ShowHelpContents(); };
    handlers.about = [] { ShowAboutDialog(); };
}
