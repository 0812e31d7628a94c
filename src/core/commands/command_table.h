#pragma once

#include "base/command_numbers.h"

#include <cstdint>
#include <span>

struct Document;

// When a command can be chosen; the menus grey it otherwise, and its accelerator does nothing.
enum class CommandRule : uint8_t {
    always,
    changed,     // the document differs from what was made, opened or saved (windowDirty)
    stepBack,    // the history has an earlier state
    stepForward, // the history has a later state
    copy,        // Select, Text or Big Text is current and a page floats
    paste,       // the clipboard holds something that can be pasted
    transform,   // Select is current and a page floats
};

struct CommandRow;
// Carries out a row's command. `document` is null only for the rows that work without one.
using CommandRun = void (*)(Document* document, const CommandRow& row);

// One command: its menu item and everything that makes it work.
struct CommandRow {
    uint16_t number; // 0 marks the separator line between two groups of a pop-up
    int8_t popup;    // index into menuPopups
    // The item text: "&" before the mnemonic letter; after a tab, the accelerator, which
    // the key table is read from (Ctrl+<letter>, Ctrl+Alt+<letter>, Del, F1).
    const char* label;
    CommandRule rule;
    CommandRun run;
    bool withoutDocument = false; // can be chosen when no document could be made
    bool usesPort = false;        // greyed until the command port is installed
    int16_t effect = 0;           // the transformation code of an Effects command
};

// Every command, in the order the menus show them, separators included.
extern const std::span<const CommandRow> commandTable;
// The row of command `number`, or null for a number without one (0 included).
const CommandRow* FindCommand(uint16_t number);

// The pop-up titles of the menu bar: File, Edit, Email, Effects, Help. The Edit pop-up is also
// the context menu of the secondary button.
extern const std::span<const char* const> menuPopups;
constexpr int editPopupIndex = 1;
