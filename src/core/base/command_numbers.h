#pragma once

#include <cstdint>

// The number of every command of the menu bar, the Edit context menu, the accelerators and the
// Send Email button. Numbers between them are unused and do nothing.
enum Command : uint16_t {
    commandNew = 1,
    commandOpen = 2,
    commandSave = 3,
    commandSaveAs = 4,
    commandExit = 5,
    commandUndo = 11,
    commandCut = 12,
    commandCopy = 13,
    commandPaste = 14,
    commandClear = 15,
    commandSelectAll = 16,
    commandStepBack = 18,
    commandStepForward = 19,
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
