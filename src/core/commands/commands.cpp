// Running a command, its enabling rule, and the accelerators read from the menu labels.
#include "commands/commands.h"

#include "commands/command_table.h"
#include "document/document.h"
#include "edit/clip_commands.h"
#include "edit/edit_commands.h"
#include "edit/effects.h"
#include "ports/command_port.h"
#include "window/doc_keys.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {
// Only the paste rule uses canPaste; the others ask the document at the moment of the call.
bool RuleHolds(Document& document, CommandRule rule, bool canPaste) {
    switch (rule) {
    case CommandRule::always:
        return true;
    case CommandRule::changed:
        return document.windowDirty;
    case CommandRule::stepBack:
        return DocumentCanStepBack(document);
    case CommandRule::stepForward:
        return DocumentCanStepForward(document);
    case CommandRule::copy:
        return DocumentCanCopy(document);
    case CommandRule::paste:
        return canPaste;
    case CommandRule::transform:
        // The function that carries out the effects also answers whether one is possible: with
        // effectQuery, a result other than 0 means yes.
        return DocumentTransform(document, effectQuery) != 0;
    }
    return false;
}

// `canPaste` is what the clipboard answered, asked by the caller only when it matters.
bool RowEnabled(Document* document, const CommandRow& row, bool canPaste) {
    // The port is tested before the document, so a row that needs both is greyed when either is
    // absent. Without a document no rule is evaluated, as the rules read from it.
    if (row.usesPort && !CommandsPort()) return false;
    if (!document) return row.withoutDocument;
    return RuleHolds(*document, row.rule, canPaste);
}
} // namespace

void RunCommand(Document* document, uint16_t number) {
    const CommandRow* row = FindCommand(number);
    // These two tests keep what the handlers rely on: they dereference the document, and some the
    // port, without looking.
    if (!row || (!document && !row->withoutDocument)) return;
    if (row->usesPort && !CommandsPort()) return;
    row->run(document, *row);
}

bool CommandEnabled(Document* document, uint16_t number) {
    const CommandRow* row = FindCommand(number);
    if (!row) return false;
    // The order of the tests keeps the clipboard from being asked for any command but Paste, and
    // never without a document.
    const bool canPaste =
        document && row->rule == CommandRule::paste && DocumentCanPaste(*document);
    return RowEnabled(document, *row, canPaste);
}

MenuEnabling DocumentEnableMenus(Document* document) {
    const bool canPaste = document && DocumentCanPaste(*document);
    MenuEnabling result;
    // Separators are skipped, and the upper bound keeps the index inside the array of maxCommand +
    // 1 entries. Numbers without a row stay false.
    for (const CommandRow& row : commandTable)
        if (row.number != 0 && row.number <= maxCommand)
            result.enabled[row.number] = RowEnabled(document, row, canPaste);
    return result;
}

// For "&Undo\tCtrl+Z" the text after the tab is "Ctrl+Z"; past "Ctrl+" remains "Z", giving
// character 26. "Ctrl+Alt+Z" gives 26 too, with alt set.
Accelerator AcceleratorOf(const char* label) {
    Accelerator accelerator;
    const char* keys = label ? std::strchr(label, '\t') : nullptr;
    if (!keys) return accelerator;
    ++keys;
    if (std::strcmp(keys, "Del") == 0) {
        accelerator.del = true;
    } else if (std::strcmp(keys, "F1") == 0) {
        accelerator.f1 = true;
    } else if (std::strncmp(keys, "Ctrl+", 5) == 0) {
        keys += 5;
        if (std::strncmp(keys, "Alt+", 4) == 0) {
            accelerator.alt = true;
            keys += 4;
        }
        // Exactly one capital letter must remain. Anything else resets the whole result, so an alt
        // set just above does not survive.
        if (keys[0] >= 'A' && keys[0] <= 'Z' && keys[1] == 0)
            accelerator.character = static_cast<uint8_t>(keys[0] - 'A' + 1);
        else
            accelerator = Accelerator{};
    }
    return accelerator;
}

uint16_t AcceleratorCommand(DocKey key, uint8_t character, bool alt) {
    // Read from the labels once; every key press asks.
    static const std::vector<std::pair<uint16_t, Accelerator>> keyTable = [] {
        std::vector<std::pair<uint16_t, Accelerator>> table;
        // Rows without an accelerator are kept too; their empty entries match no key.
        for (const CommandRow& row : commandTable)
            if (row.number != 0) table.emplace_back(row.number, AcceleratorOf(row.label));
        return table;
    }();
    for (const auto& [number, accelerator] : keyTable) {
        // Alt must agree both ways, so Alt with Del or F1 matches nothing either.
        if (accelerator.alt != alt) continue;
        const bool byKey =
            (accelerator.del && key == DocKey::del) || (accelerator.f1 && key == DocKey::f1);
        // Without the test for 0, a key that types no character would match the first row that has
        // no letter.
        const bool byCharacter = character != 0 && accelerator.character == character;
        if (byKey || byCharacter) return number;
    }
    return 0;
}

bool DocumentAccelerator(Document& document, DocKey key, uint8_t character, bool alt) {
    const uint16_t command = AcceleratorCommand(key, character, alt);
    if (command == 0) return false;
    // The rule is tested here because RunCommand does not. A disabled command still uses up its
    // key.
    if (CommandEnabled(&document, command)) RunCommand(&document, command);
    return true;
}
