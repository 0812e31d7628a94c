#pragma once

#include <cstdint>
#include <span>

// One pop-up item; `command` 0 marks a separator. In `text` an ampersand precedes the mnemonic
// letter and a tab separates the right-aligned shortcut.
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
