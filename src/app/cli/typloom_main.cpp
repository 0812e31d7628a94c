// typloom: the conversions that need no display run here, without Qt; the editor and
// everything else is the window program, which takes over this process.
#include "app/cli/command_line.h"
#include "app/cli/editor_display.h"
#include "app/cli/quick_picture.h"

int main(int argc, char* argv[]) {
    // The editor: refused at once where there is no display to open it on.
    if (!IsCommandLine(argc, argv))
        return EditorHasDisplay(argc, argv) ? ExecWindowProgram(argv) : 1;
    if (NeedsWindowProgram(argc, argv)) {
        int status = 0;
        if (QuickPicture(argc, argv, status)) return status;
        return ExecWindowProgram(argv);
    }
    return RunCommandLine(argc, argv, nullptr);
}
