// typloom: the conversions that need no display run here, without Qt; the editor and
// everything else is the window program, which takes over this process.
#include "cli/command_line.h"

int main(int argc, char* argv[]) {
    if (NeedsWindowProgram(argc, argv)) return ExecWindowProgram(argv);
    return RunCommandLine(argc, argv, nullptr);
}
