#pragma once

#include "cli/cli_command.h"

#include <cstdio>

// typloom --bigtext TEXT and --bigtext-file FILE: the font, size, style, width, justification
// and character default to the editor's Big Text settings. A text too long for one page is
// drawn in pieces of whole lines, so any length prints.
int RunBigTextCommand(const CliArgs& args, std::FILE* out);
int RunBigTextFileCommand(const CliArgs& args, std::FILE* out);
