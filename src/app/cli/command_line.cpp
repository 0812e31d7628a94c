/*
 * Tells a command from a request for the editor, then parses and runs the command or starts the
 * window program in this one's place. IsCommandLine and NeedsWindowProgram only look at the first
 * argument; RunCommandLine relies on it being there and does the rest: parse, set up messages and
 * preferences, run, flush. Errors in the arguments are found before any preferences are loaded or
 * a display is started. The result is an exit status: 0 for success, 2 for wrong usage, 1 for
 * other failures found here.
 */
#include "app/cli/command_line.h"

#include "app/cli/cli_command.h"
#include "app/cli/cli_settings.h"
#include "base/messages.h"
#include "base/strings.h"
#include "prefs/prefs_storage.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const char* const generalUsage =
    "Usage: typloom [FILE]            open FILE (or an untitled page) in the editor\n"
    "       typloom -- FILE           open FILE, whose name may start with '-'\n"
    "       typloom COMMAND [OPTION]...\n"
    "\n"
    "Commands convert and print the characters on standard output instead of opening a "
    "window:\n";

const char* const generalOptions =
    "\n"
    "Every command also takes --crlf: end the lines with CR LF instead of LF.\n"
    "Input text may end its lines with LF or CR LF; UTF-8 is read and written.\n"
    "Defaults (columns, scaling, rules, fonts) come from the editor's preferences.\n"
    "\n"
    "  -h, --help  show this help\n"
    "  --version   show the version\n";

// Walks the same list that dispatch uses, so a command added to CliCommands appears here by
// itself.
void PrintHelp() {
    std::fputs(generalUsage, stdout);
    for (const CliCommand& command : CliCommands()) {
        std::printf("\n  %s%s%s %s\n", command.name, command.operand ? " " : "",
                    command.operand ? command.operand : "", command.usage);
        std::printf("      %s\n", command.summary);
    }
    std::fputs(generalOptions, stdout);
}

void PrintVersion() {
    // The first line of the About box's text.
    std::string about = StringText(601);
    // Without a CR, find gives npos and the whole text is kept.
    about = about.substr(0, about.find('\r'));
    std::printf("Typloom %s\n", about.c_str());
}

// The pointer leads into the static list, so it stays good as long as no command is added or
// removed.
const CliCommand* FindCommand(const std::string& name) {
    for (const CliCommand& command : CliCommands())
        if (name == command.name) return &command;
    return nullptr;
}

const CliOption* FindOption(const CliCommand& command, const std::string& name) {
    for (const CliOption& option : command.options)
        if (name == option.name) return &option;
    return nullptr;
}

// The program's messages, as the command line shows them.
class CliMessages final : public MessagesPort {
public:
    // Registers itself for as long as it lives. The destructor sets null rather than an earlier
    // port, so two of these must not overlap.
    CliMessages() { SetMessagesPort(this); }
    ~CliMessages() override { SetMessagesPort(nullptr); }
    // Line breaks become spaces so that a message stays on one line. Nothing is asked: the answer
    // is cancel whatever buttons were offered.
    AlertAnswer Alert(AlertIcon, AlertButtons, const std::string& text) override {
        std::string line = text;
        for (char& c : line)
            if (c == '\r' || c == '\n') c = ' ';
        std::fprintf(stderr, "typloom: %s\n", line.c_str());
        return AlertAnswer::cancel;
    }
};

} // namespace

std::string ParseCliArgs(const CliCommand& command, int argc, char* argv[], CliArgs& args) {
    // argv[0] is the program and argv[1] the command, so its own arguments begin at 2.
    int at = 2;
    if (command.operand) {
        if (at >= argc) return std::string(command.name) + " needs " + command.operand;
        // Taken as it stands, even if it looks like an option: in "--wrap --crlf" the operand is
        // "--crlf".
        args.operand = argv[at++];
    }
    for (; at < argc; ++at) {
        const std::string name = argv[at];
        if (name == "--crlf") {
            args.crlf = true;
            continue;
        }
        const CliOption* option = FindOption(command, name);
        if (!option)
            return name.rfind("--", 0) == 0 ? std::string(command.name) + " has no option " + name
                                            : "unexpected argument '" + name + "'";
        // An option without a value is stored with an empty string, so being in the map is what
        // marks it as given. --crlf is handled above and may be repeated.
        if (args.Has(name)) return name + " is given twice";
        std::string value;
        if (option->takesValue) {
            if (at + 1 >= argc) return name + " needs a value";
            // The next argument is the value even when it starts with a dash, as in "--brightness
            // -20".
            value = argv[++at];
        }
        args.values[name] = value;
    }
    return "";
}

// A lone "--" is not a command, since it introduces a file name; other single-dash words besides
// -h are left to the editor too.
bool IsCommandLine(int argc, char* argv[]) {
    return argc >= 2 && ((std::strncmp(argv[1], "--", 2) == 0 && std::strcmp(argv[1], "--") != 0) ||
                         std::strcmp(argv[1], "-h") == 0);
}

bool NeedsWindowProgram(int argc, char* argv[]) {
    if (!IsCommandLine(argc, argv)) return true;
    const CliCommand* command = FindCommand(argv[1]);
    // An unknown command gives false, so RunCommandLine can report it without the window program.
    return command && command->needs == CliNeeds::display;
}

int RunCommandLine(int argc, char* argv[], CliDisplay* display) {
    const std::string name = argv[1];
    if (name == "--help" || name == "-h") {
        PrintHelp();
        return 0;
    }
    if (name == "--version") {
        PrintVersion();
        return 0;
    }
    const CliCommand* command = FindCommand(name);
    if (!command) return CliUsageError("unknown command " + name);
    CliArgs args;
    const std::string wrong = ParseCliArgs(*command, argc, argv, args);
    if (!wrong.empty()) return CliUsageError(wrong);
    // In place before the preferences are loaded and the command runs, so alerts raised by either
    // go to standard error.
    CliMessages messages;
    // The editor's preferences give the defaults: read here without Qt, or by the display.
    CliSettingsStore settings;
    if (command->needs == CliNeeds::display) {
        if (!display || !command->run) {
            std::fprintf(stderr, "typloom: %s needs the window program\n", command->name);
            return 1;
        }
        display->Start();
    } else {
        // The store must be set before LoadPreferences reads through it, and both must come before
        // the run, which takes its fallback values from the preferences.
        SetSettingsStore(&settings);
        LoadPreferences();
    }
    const int status = command->run(args, stdout);
    // `settings` is a local, so the pointer to it is withdrawn before it goes out of scope.
    if (command->needs != CliNeeds::display) SetSettingsStore(nullptr);
    // A full disk may only show when the buffer is flushed. A command that has already failed
    // keeps its own status.
    if (std::fflush(stdout) != 0 && status == 0) {
        std::fprintf(stderr, "typloom: writing the output: %s\n", std::strerror(errno));
        return 1;
    }
    return status;
}

std::string WindowProgramPath() {
    // Beside this program, wherever it was started from.
    char self[PATH_MAX];
    // readlink adds no terminator, so the path is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path;
    if (length > 0) {
        path.assign(self, static_cast<size_t>(length));
        // Keeps everything up to and including the last slash: "/usr/bin/typloom" leaves
        // "/usr/bin/".
        path = path.substr(0, path.rfind('/') + 1);
    }
    return path + windowProgramName;
}

int ExecWindowProgram(char* argv[]) {
    const std::string path = WindowProgramPath();
    // A successful execv replaces the process and would lose whatever stdio still holds.
    std::fflush(stdout);
    execv(path.c_str(), argv);
    // Reached only when execv failed, since it does not return otherwise.
    std::fprintf(stderr, "typloom: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
}
