/*
 * Looks at the environment and the arguments for a chosen window system, and words the line on
 * standard error when the editor cannot open. One function serves before the start and the other
 * after a failed one; they share no state and read the environment afresh.
 */
#include "app/cli/editor_display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A variable set to nothing counts as not set.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The variables that choose the display, as "NAME=value", for the message.
std::string DisplayVariables() {
    std::string shown;
    // With two of them set the result reads "DISPLAY=:0, QT_QPA_PLATFORM=xcb".
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!IsSet(name)) continue;
        if (!shown.empty()) shown += ", ";
        shown += std::string(name) + "=" + std::getenv(name);
    }
    return shown;
}

} // namespace

bool EditorHasDisplay(int argc, char* argv[]) {
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i) {
        // What follows "--" is a file name, even if it is spelled "-platform".
        if (std::strcmp(argv[i], "--") == 0) break;
        if (std::strcmp(argv[i], "-platform") == 0) return true;
    }
    std::fputs("typloom: cannot open the editor: no display (DISPLAY and WAYLAND_DISPLAY are not "
               "set)\n",
               stderr);
    return false;
}

void SayEditorCannotOpen(bool connectionFailed) {
    const std::string variables = DisplayVariables();
    std::fprintf(stderr, "typloom: cannot open the editor: %s%s%s%s\n",
                 connectionFailed ? "the display cannot be reached"
                                  : "no window system could be started",
                 variables.empty() ? "" : " (", variables.c_str(), variables.empty() ? "" : ")");
}
