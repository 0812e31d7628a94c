#pragma once

#include "base/error.h"

#include <array>
#include <cstdint>
#include <functional>

struct Document;
enum class DocKey;

// Command numbers of the menu bar, the Edit context menu and the accelerators.
enum Command : uint16_t {
    commandNew = 1,
    commandOpen = 2,
    commandSave = 3,
    commandSaveAs = 4,
    commandExit = 5,
    commandUndo = 11,
    commandStepBack = 18,
    commandStepForward = 19,
    commandCut = 12,
    commandCopy = 13,
    commandPaste = 14,
    commandClear = 15,
    commandSelectAll = 16,
    commandSendEmail = 21,
    commandDimensions = 22,
    commandPreferences = 23,
    commandInvert = 31,
    commandFlipHorizontal = 32,
    commandFlipVertical = 33,
    commandRotateRight = 34,
    commandRotateLeft = 35,
    commandRotate180 = 36,
    commandExplode = 37,
    commandImplode = 38,
    commandHelpContents = 41,
    commandAbout = 42,
};
constexpr uint16_t maxCommand = 42;

// The operations behind the commands, set by the application at start (or by whoever
// implements them). An empty entry greys its commands and makes them do nothing.
// Handlers that replace or end the document (newDocument, open, exit) may leave `theDocument`
// changed or null: after DocumentMenu returns, use `theDocument`, not the old reference.
struct CommandHandlers {
    std::function<void()> newDocument;          // DocumentNew(error, 1)
    std::function<void()> open;                 // DocumentOpenDialog()
    std::function<Error(Document&)> save;       // DocumentSave
    std::function<Error(Document&)> saveAs;     // DocumentSaveAsDialog
    std::function<void(Document&)> exit;        // DocumentClose(document, true)
    std::function<void(Document&)> undo;        // DocumentUndo
    std::function<void(Document&)> stepBack;    // DocumentStepBack
    std::function<void(Document&)> stepForward; // DocumentStepForward
    // A fresh clipboard record, emptied, then DocumentCopy; the first error stops it.
    std::function<Error(Document&)> copy;
    std::function<void(Document&)> clear; // DocumentClear
    std::function<void(Document&)> paste; // ClipInitBoard, DocumentReceive
    // A fresh clipboard record, then DocumentTrack: something there can be pasted.
    std::function<bool(Document&)> canPaste;
    std::function<void(Document&)> selectAll;         // DocumentSelAll
    std::function<void(Document&)> sendEmail;         // DocumentToClient (also the bar button)
    std::function<void(Document&)> dimensions;        // DocumentDimsDialog
    std::function<void(Document&)> preferencesDialog; // DoPreferencesDialog
    std::function<void(Document&, int)> transform;    // DocumentTransform with an effect code
    std::function<void()> helpContents;               // the help window at its contents
    std::function<void()> about;                      // ShowAboutDialog
};
extern CommandHandlers commandHandlers;

// The effect code an Effects command passes to DocumentTransform; 0 for other commands.
int CommandTransformCode(uint16_t command);

// The enabling rule: Undo while windowDirty; Step Back and Step Forward while the history has a
// state to step to; Cut, Copy, Clear while the Select, Text or Big Text tool is current and a
// page floats; Paste when `canPaste`; the Effects while the Select tool is current and a page
// floats; the rest always. A command without handler, or with a
// number that has no entry, is greyed.
bool CommandEnabled(const Document& document, uint16_t command, bool canPaste,
                    const CommandHandlers& handlers);

// The state of every item for a menu about to open (the menu bar or the Edit pop-up); asks
// the clipboard once.
struct MenuEnabling {
    std::array<bool, maxCommand + 1> enabled{};
    bool Enabled(uint16_t command) const { return command <= maxCommand && enabled[command]; }
};
MenuEnabling DocumentEnableMenus(Document& document);

// Carries out command `itemID` through `commandHandlers`; an unknown number or an empty
// handler does nothing. Cut removes the floating page only if its copy worked. Does not
// test the enabling rule (the menus offer only enabled items; see DocumentAccelerator).
void DocumentMenu(Document& document, uint16_t itemID);

// The accelerator table: the command for a key or a character (control characters of
// Ctrl+N/O/S/Z/Y/X/C/V/A/E/D, Delete, F1), or 0. `character` 0 means none. With `alt` (the
// key was pressed with Alt) only the entries that hold Alt match: Ctrl+Alt+Z, Step Back; the
// character entries never do, so Ctrl+Alt+Z is not Ctrl+Z.
uint16_t AcceleratorCommand(DocKey key, uint8_t character, bool alt = false);
// A key event offered to the accelerators first: true when the table takes it (the key then
// reaches no tool); the command runs only if it is enabled at that moment.
bool DocumentAccelerator(Document& document, DocKey key, uint8_t character, bool alt = false);
