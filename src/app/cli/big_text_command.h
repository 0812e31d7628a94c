#pragma once

#include "app/cli/cli_command.h"
#include "ports/fonts_port.h"

#include <cstdio>

// typloom --bigtext TEXT and --bigtext-file FILE: the font, size, style, width, justification
// and character default to the editor's Big Text settings. A text too long for one page is
// drawn in pieces of whole lines, so any length prints.
int RunBigTextCommand(const CliArgs& args, std::FILE* out);
int RunBigTextFileCommand(const CliArgs& args, std::FILE* out);

// Whether the system has the face of `font`: an installed family of that name (in any case), or
// a name its font matching gives a face of its own (as Arial is drawn with Liberation Sans),
// not the stand-in every unknown name gets. Needs the window program's Qt running.
bool FaceInstalled(const FontRequest& font);
