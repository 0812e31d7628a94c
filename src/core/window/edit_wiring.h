#pragma once

struct CommandHandlers;

// Sets the Edit menu's handlers (Undo, Step Back and Forward, Cut and Copy, Clear, Paste and its
// enabling, Select All) to the core's edit commands; the application calls it when it wires its
// commands.
void WireEditCommands(CommandHandlers& handlers);
