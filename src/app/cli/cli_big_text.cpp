// typloom --bigtext and --bigtext-file: text drawn enlarged in an installed font, each black
// pixel a character, printed like a banner (run by the window program, big_text_command.cpp).
#include "app/cli/cli_command.h"

namespace {

const char* const usage = "[--font FACE] [--size PX] [--bold] [--italic] [--columns N] "
                          "[--justify left|centre|right] [--character C]";

std::vector<CliOption> Options() {
    return {{"--font", true},    {"--size", true},    {"--bold", false},    {"--italic", false},
            {"--columns", true}, {"--justify", true}, {"--character", true}};
}

} // namespace

CliCommand BigTextCliCommand() {
    return {"--bigtext",
            "TEXT",
            usage,
            "TEXT drawn enlarged in an installed font at PX pixels (4-127) into N columns "
            "(1-500), made of its own letters or of the character C",
            CliNeeds::display,
            Options(),
            nullptr};
}

CliCommand BigTextFileCliCommand() {
    return {"--bigtext-file",
            "FILE",
            usage,
            "the text of FILE (- for standard input) as --bigtext draws it",
            CliNeeds::display,
            Options(),
            nullptr};
}
