#pragma once

#include <cstdint>
#include <span>

// One item of a pop-up: `command` 0 is a separator. `text` has "&" before the mnemonic and a
// tab before the shortcut shown at the right.
struct MenuEntry {
    uint16_t command;
    const char* text;
};

struct MenuPopup {
    const char* title;
    std::span<const MenuEntry> items;
};

// The menu bar: File, Edit, Email, Effects, Help. The Edit pop-up is also the context menu of
// the secondary button.
extern const std::span<const MenuPopup> menuBar;
constexpr int editPopupIndex = 1;
