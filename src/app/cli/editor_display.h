#pragma once

// Whether the editor can open a window: checked before the window program starts, so a session
// without a display (ssh, a service, a script) gets one line of explanation and status 1 instead
// of a crash inside Qt.

// False, after "typloom: cannot open the editor: ..." on standard error, when there is plainly no
// display: neither DISPLAY nor WAYLAND_DISPLAY is set and no other window system is chosen
// (QT_QPA_PLATFORM, or -platform among the arguments).
bool EditorHasDisplay(int argc, char* argv[]);

// The one line on standard error when the window system could not be started after all:
// `connectionFailed` when the display given could not be reached, otherwise when no window system
// plug-in could be started. It names the variables that chose the display.
void SayEditorCannotOpen(bool connectionFailed);
