#pragma once

#include "base/command_numbers.h"

#include <array>
#include <cstdint>

struct Document;
enum class DocKey;

// What every command source calls: the menu bar, the Edit context menu, the accelerators and
// the Send Email button. `document` is null when no document could be made; then only the
// commands that make one, and Exit, work.

// Carries out command `number` by its row of the command table; a number without a row, or a
// command that needs a document when there is none, does nothing. Does not test the enabling
// rule (the menus offer only enabled items; see DocumentAccelerator). New, Open and Exit may
// replace or end the document: after the call, ask for the current one again.
void RunCommand(Document* document, uint16_t number);

// Whether command `number` can be chosen now, by its row's rule; asks the clipboard for
// Paste. A number without a row is never enabled.
bool CommandEnabled(Document* document, uint16_t number);

// The state of every item for a menu about to open (the menu bar or the Edit pop-up); asks
// the clipboard once.
struct MenuEnabling {
    std::array<bool, maxCommand + 1> enabled{};
    bool Enabled(uint16_t command) const { return command <= maxCommand && enabled[command]; }
};
MenuEnabling DocumentEnableMenus(Document* document);

// One accelerator, as a label's text after the tab spells it.
struct Accelerator {
    uint8_t character = 0; // Ctrl+<letter>: the control character it types (Ctrl+A is 1)
    bool alt = false;      // Ctrl+Alt+<letter>
    bool del = false;      // Del
    bool f1 = false;       // F1
};
// The accelerator of a menu label: nothing when it has no tab or the text there is none of the
// forms above.
Accelerator AcceleratorOf(const char* label);

// The command whose accelerator a key or a typed character is, or 0. `character` 0 means none.
// With `alt` (the key was pressed with Alt) only the accelerators that hold Alt match, so
// Ctrl+Alt+Z is not Ctrl+Z.
uint16_t AcceleratorCommand(DocKey key, uint8_t character, bool alt = false);
// A key event offered to the accelerators first: true when one takes it (the key then reaches
// no tool); the command runs only if it is enabled at that moment.
bool DocumentAccelerator(Document& document, DocKey key, uint8_t character, bool alt = false);
