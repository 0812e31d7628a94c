// The texts of the menu bar.
#include "window/menu_bar.h"

#include "window/commands.h"

namespace {
// A separator has a null text as well as command 0, so test `command` before reading `text`.
constexpr MenuEntry fileItems[] = {
    {commandNew, "&New\tCtrl+N"},   {commandOpen, "&Open...\tCtrl+O"}, {0, nullptr},
    {commandSave, "&Save\tCtrl+S"}, {commandSaveAs, "Save &As..."},    {0, nullptr},
    {commandExit, "E&xit"},
};
// The shortcut after the tab is display text; the key itself is matched by AcceleratorCommand, so
// a change to one needs the same change in the other. Copy holds the mnemonic C, so Cut answers to
// t and Clear to e.
constexpr MenuEntry editItems[] = {
    {commandUndo, "&Undo\tCtrl+Z"},
    {commandStepBack, "Step &Back\tCtrl+Alt+Z"},
    {commandStepForward, "Step &Forward\tCtrl+Y"},
    {0, nullptr},
    {commandCut, "Cu&t\tCtrl+X"},
    {commandCopy, "&Copy\tCtrl+C"},
    {commandPaste, "&Paste\tCtrl+V"},
    {commandClear, "Cl&ear\tDel"},
    {0, nullptr},
    {commandSelectAll, "Select &All\tCtrl+A"},
};
constexpr MenuEntry emailItems[] = {
    {commandSendEmail, "&Send Email\tCtrl+E"},
    {0, nullptr},
    {commandDimensions, "&Dimensions...\tCtrl+D"},
    {commandPreferences, "&Preferences..."},
};
constexpr MenuEntry effectsItems[] = {
    {commandInvert, "In&vert"},
    {0, nullptr},
    {commandFlipHorizontal, "Flip &Horizontal"},
    {commandFlipVertical, "Flip &Vertical"},
    {0, nullptr},
    {commandRotateRight, "Rotate &Right"},
    {commandRotateLeft, "Rotate &Left"},
    {commandRotate180, "Rotate &180"},
    {0, nullptr},
    {commandExplode, "&Explode"},
    {commandImplode, "&Implode"},
};
constexpr MenuEntry helpItems[] = {
    {commandHelpContents, "Contents...\tF1"},
    {0, nullptr},
    {commandAbout, "About Typloom..."},
};
// The order is part of the interface: editPopupIndex is 1, so Edit must stay second or the context
// menu would show another pop-up.
constexpr MenuPopup popups[] = {
    {"&File", fileItems},       {"&Edit", editItems}, {"E&mail", emailItems},
    {"E&ffects", effectsItems}, {"&Help", helpItems},
};
} // namespace

// The spans copy nothing; they point into the arrays above, which last as long as the program.
const std::span<const MenuPopup> menuBar{popups};
