#pragma once

#include <optional>
#include <string>

class DesktopPort;

// The association the desktop already has in force for our document files, wherever it was
// recorded: in the user's folders, or in the system's by a system-wide install. Reads only;
// runs nothing.

// The launcher `typloom`, which hands the editor over to the window program beside it.
constexpr char launcherProgramName[] = "typloom";
constexpr char windowProgramFileName[] = "typloom-window";

// A desktop entry file, its text and the executable file its command runs.
struct HandlerEntryFound {
    std::string path;
    std::string text;
    std::string program;
};

// The desktop entry the desktop opens application/x-typloom with, resolved as
// `xdg-mime query default` resolves it: the first installed handler of the mimeapps.list files
// (the user's configuration folder, the system's, then the applications folders of the user's
// and the system's data folders, a desktop's own list before the common one), then of
// defaults.list and mimeinfo.cache; else our own entry when it names the type. An entry is
// looked for in the user's applications folder, then in the system's; a hidden one is deleted,
// and one whose program cannot be found is not installed.
std::optional<HandlerEntryFound> DefaultHandlerEntry(DesktopPort& desktop);

// Whether the desktop knows the type (our shared-mime-info package, its database built, in one
// data folder) and opens it with the program at `programPath`, or with the launcher beside it.
bool AssociationInForce(DesktopPort& desktop, const std::string& programPath);
