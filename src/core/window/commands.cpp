// Menu commands: their enabling rule, their dispatch and the accelerator table.
#include "window/commands.h"

#include "document/document.h"
#include "edit/clip_commands.h"
#include "edit/edit_commands.h"
#include "tools/framework/tool.h"
#include "window/doc_keys.h"

// Decides which menu commands are available and passes chosen ones to the functions registered in
// this shared table. Menus and accelerator keys use the same rule, CommandEnabled, and the same
// dispatch, DocumentMenu. A command whose handler is not set is disabled, and choosing it does
// nothing. DocumentMenu checks handlers but not the enabling rule, so its caller has to do that
// first, as DocumentAccelerator does.
CommandHandlers commandHandlers;

// Maps a command to the code the transform handler receives. The result 0 means "not a transform",
// and both CommandEnabled and DocumentMenu rely on that in their default cases, so no transform
// may be given code 0.
int CommandTransformCode(uint16_t command) {
    switch (command) {
    case commandInvert:
        return 10;
    case commandFlipHorizontal:
        return 1;
    case commandFlipVertical:
        return 2;
    case commandRotateRight:
        return 3;
    case commandRotateLeft:
        return 4;
    case commandRotate180:
        return 5;
    case commandExplode:
        return 8;
    case commandImplode:
        return 9;
    default:
        return 0;
    }
}

bool CommandEnabled(const Document& document, uint16_t command, bool canPaste,
                    const CommandHandlers& handlers) {
    const bool canCopy = DocumentCanCopy(document);
    // Transforms need a floating page of the Select tool; a floating text rectangle does not
    // qualify.
    const bool canTransform = document.now.floating != 0 && document.now.tool == toolSelect;
    switch (command) {
    case commandNew:
        return bool(handlers.newDocument);
    case commandOpen:
        return bool(handlers.open);
    case commandSave:
        return bool(handlers.save);
    case commandSaveAs:
        return bool(handlers.saveAs);
    case commandExit:
        return bool(handlers.exit);
    case commandUndo:
        return document.windowDirty && handlers.undo;
    case commandStepBack:
        return handlers.stepBack && DocumentCanStepBack(document);
    case commandStepForward:
        return handlers.stepForward && DocumentCanStepForward(document);
    // Cut is a copy followed by a clear, so it needs both handlers, just as its dispatch does.
    case commandCut:
        return canCopy && handlers.copy && handlers.clear;
    case commandCopy:
        return canCopy && handlers.copy;
    case commandPaste:
        return canPaste && handlers.paste;
    case commandClear:
        return canCopy && handlers.clear;
    case commandSelectAll:
        return bool(handlers.selectAll);
    case commandSendEmail:
        return bool(handlers.sendEmail);
    case commandDimensions:
        return bool(handlers.dimensions);
    case commandPreferences:
        return bool(handlers.preferencesDialog);
    case commandHelpContents:
        return bool(handlers.helpContents);
    case commandAbout:
        return bool(handlers.about);
    default:
        // Reached by transforms and by unknown numbers alike; the latter have code 0 and come out
        // disabled, so callers may pass any number.
        return CommandTransformCode(command) != 0 && canTransform && handlers.transform;
    }
}

MenuEnabling DocumentEnableMenus(Document& document) {
    // Asked once ahead of the loop, since the answer is the same for every command of this pass.
    const bool canPaste = commandHandlers.canPaste && commandHandlers.canPaste(document);
    MenuEnabling result;
    // Command 0 stands for no command and is skipped; maxCommand itself is included, so the
    // enabled array needs maxCommand + 1 entries.
    for (uint16_t command = 1; command <= maxCommand; ++command)
        result.enabled[command] = CommandEnabled(document, command, canPaste, commandHandlers);
    return result;
}

namespace {
// Calls a handler only if it is set, because calling an empty std::function throws. A returned
// value is dropped, which is why Cut does not use this helper.
template <typename Handler, typename... Args> void Run(const Handler& handler, Args&&... args) {
    if (handler) handler(std::forward<Args>(args)...);
}
} // namespace

void DocumentMenu(Document& document, uint16_t itemID) {
    const CommandHandlers& h = commandHandlers;
    // The handlers of New, Open and Exit may end `document`: nothing touches it after them.
    switch (itemID) {
    case commandNew:
        Run(h.newDocument);
        break;
    case commandOpen:
        Run(h.open);
        break;
    case commandSave:
        Run(h.save, document);
        break;
    case commandSaveAs:
        Run(h.saveAs, document);
        break;
    case commandExit:
        Run(h.exit, document);
        break;
    case commandUndo:
        Run(h.undo, document);
        break;
    case commandStepBack:
        Run(h.stepBack, document);
        break;
    case commandStepForward:
        Run(h.stepForward, document);
        break;
    case commandCut:
        // The clear runs only after copy returned 0, so a failed copy leaves the selection in the
        // drawing instead of losing it.
        if (h.copy && h.clear && h.copy(document) == 0) h.clear(document);
        break;
    case commandCopy:
        Run(h.copy, document);
        break;
    case commandPaste:
        Run(h.paste, document);
        break;
    case commandClear:
        Run(h.clear, document);
        break;
    case commandSelectAll:
        Run(h.selectAll, document);
        break;
    case commandSendEmail:
        Run(h.sendEmail, document);
        break;
    case commandDimensions:
        Run(h.dimensions, document);
        break;
    case commandPreferences:
        Run(h.preferencesDialog, document);
        break;
    case commandHelpContents:
        Run(h.helpContents);
        break;
    case commandAbout:
        Run(h.about);
        break;
    default:
        // An unknown command has code 0 and falls through without calling anything.
        if (int code = CommandTransformCode(itemID)) Run(h.transform, document, code);
        break;
    }
}

// The character values are ASCII control codes, where Ctrl with a letter gives the letter's place
// in the alphabet: Ctrl+S is 19, Ctrl+Z is 26. The result 0 means the key is no accelerator.
uint16_t AcceleratorCommand(DocKey key, uint8_t character, bool alt) {
    // Tested first, so that with Alt held neither Delete nor F1 nor another control code starts a
    // command; only character 26 does, as Step Back instead of Undo.
    if (alt) return character == 26 ? commandStepBack : 0;
    if (key == DocKey::del) return commandClear;
    if (key == DocKey::f1) return commandHelpContents;
    switch (character) {
    case 14:
        return commandNew;
    case 15:
        return commandOpen;
    case 19:
        return commandSave;
    case 26:
        return commandUndo;
    case 25:
        return commandStepForward;
    case 24:
        return commandCut;
    case 3:
        return commandCopy;
    case 22:
        return commandPaste;
    case 1:
        return commandSelectAll;
    case 5:
        return commandSendEmail;
    case 4:
        return commandDimensions;
    default:
        return 0;
    }
}

bool DocumentAccelerator(Document& document, DocKey key, uint8_t character, bool alt) {
    const uint16_t command = AcceleratorCommand(key, character, alt);
    if (command == 0) return false;
    // The paste check is made only for the Paste key, so other keys do not cause a query;
    // CommandEnabled ignores the value for other commands.
    const bool canPaste =
        command == commandPaste && commandHandlers.canPaste && commandHandlers.canPaste(document);
    if (CommandEnabled(document, command, canPaste, commandHandlers))
        DocumentMenu(document, command);
    // True even when the command was disabled: Ctrl+C with nothing to copy does nothing but still
    // counts as an accelerator. The result is a constant because the command may have ended the
    // document.
    return true;
}
