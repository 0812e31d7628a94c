#pragma once

#include "app/cli/cli_command.h"

// The window program's side of the command line: the commands that need Qt.

// Runs a command line in the window program: the commands that need a display get the
// offscreen platform, the editor's ports and its preferences.
int RunWindowCommandLine(int argc, char* argv[]);

// typloom --picture.
int RunPictureCommand(const CliArgs& args, std::FILE* out);
