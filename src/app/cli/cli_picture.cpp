// typloom --picture: a picture file as characters (run by the window program).
#include "cli/cli_command.h"

CliCommand PictureCliCommand() {
    return {"--picture",
            "FILE",
            "[--columns N] [--rows N] [--scaling direct|proportional|free]",
            "a picture (PNG, JPEG, GIF, BMP, SVG, ...; - for standard input) as characters, at "
            "most N columns wide (1-500) and, with --rows, centred in N rows (1-16000)",
            CliNeeds::display,
            {{"--columns", true}, {"--rows", true}, {"--scaling", true}},
            nullptr}; // run by the window program (qt_picture_command.cpp)
}
