/*
 * Points the edit entries of a handler table at the core's edit functions, replacing what those
 * entries held and leaving the others alone.
 */
#include "window/edit_wiring.h"

#include "edit/clip_commands.h"
#include "edit/edit_commands.h"
#include "window/commands.h"

void WireEditCommands(CommandHandlers& handlers) {
    handlers.undo = [](Document& document) { DocumentUndo(document); };
    handlers.stepBack = [](Document& document) { DocumentStepBack(document); };
    handlers.stepForward = [](Document& document) { DocumentStepForward(document); };
    // Cut has no entry of its own: it relies on the Error returned here to decide whether the
    // floating page may go.
    handlers.copy = [](Document& document) { return DocumentCopyCommand(document); };
    handlers.clear = [](Document& document) { DocumentClear(document); };
    handlers.paste = [](Document& document) { DocumentPasteCommand(document); };
    handlers.canPaste = [](Document& document) { return DocumentCanPaste(document); };
    handlers.selectAll = [](Document& document) { DocumentSelAll(document); };
}
