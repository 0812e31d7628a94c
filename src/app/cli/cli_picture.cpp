// typloom --picture: a picture file as characters (run by the window program).
#include "app/cli/cli_command.h"
#include "app/cli/picture_detail_options.h"

// Describes the command but leaves `run` null: CliProvide has to set it before RunCommandLine will
// run it. CliNeeds::display is what makes NeedsWindowProgram answer true for it.
CliCommand PictureCliCommand() {
    CliCommand command{
        "--picture",
        "FILE",
        "[--columns N] [--rows N] [--scaling direct|proportional|free] "
        "[--detail tone|dither|shapes] [--invert] [--brightness N] [--contrast N] [--gamma X]",
        "a picture (PNG, JPEG, GIF, BMP, SVG, ...; - for standard input) as characters, at "
        "most N columns wide (1-500) and, with --rows, centred in N rows (1-16000); the detail, "
        "brightness and contrast (-100-100) and gamma (0.1-10) as the editor's Picture Detail",
        CliNeeds::display,
        {{"--columns", true}, {"--rows", true}, {"--scaling", true}},
        nullptr}; // run by the window program (qt_picture_command.cpp)
    // ParseCliArgs takes only options found in this list, so the shared detail options must be
    // added to be accepted.
    command.options.insert(command.options.end(), pictureDetailOptions.begin(),
                           pictureDetailOptions.end());
    return command;
}
