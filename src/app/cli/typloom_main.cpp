// typloom: the conversions that need no display run here, without Qt; the editor and
// everything else is the window program, which takes over this process.
#include "cli/command_line.h"
#include "cli/quick_picture.h"

int main(int argc, char* argv[]) {
    if (NeedsWindowProgram(argc, argv)) {
        int status = 0;
        if (QuickPicture(argc, argv, status)) return status;
        return ExecWindowProgram(argv);
    }
    return RunCommandLine(argc, argv, nullptr);
}
