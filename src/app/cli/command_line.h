#pragma once

#include <string>

// Typloom as a command-line converter: when the first argument is an option (it starts with
// "--", and is not "--" alone, which marks a file name that starts with "-"; or it is "-h", the
// short form of "--help"), the program converts and prints instead of opening a window.
//
// Two programs share this: `typloom`, which needs no Qt and runs every command that needs no
// display itself (so a script pays for nothing it does not use), and the window program,
// which `typloom` hands everything else to: the editor, and the commands that need fonts or
// SVG.

// Whether the arguments ask for the command line.
bool IsCommandLine(int argc, char* argv[]);

// Whether argv[1] names a command that needs a display (or is not a command line at all).
bool NeedsWindowProgram(int argc, char* argv[]);

// What the window program sets up before a command that needs a display.
class CliDisplay {
public:
    virtual ~CliDisplay() = default;
    // Makes the offscreen platform and installs the ports (fonts, pictures, preferences).
    virtual void Start() = 0;
};

// Runs the command named by argv[1]. `display` is null in a program without Qt: a command that
// needs one is then refused. The process's exit status: 0 done, 1 the conversion failed (its
// message went to standard error), 2 the arguments were wrong.
int RunCommandLine(int argc, char* argv[], CliDisplay* display);

struct CliArgs;
struct CliCommand;
// Checks argv[2...] against the command's options into `args`. The usage error, or empty.
std::string ParseCliArgs(const CliCommand& command, int argc, char* argv[], CliArgs& args);

// The window program beside this program.
std::string WindowProgramPath();

// Replaces this process by the window program beside it, with the same arguments. Returns
// only when that fails (after saying so on standard error), with the exit status to use.
int ExecWindowProgram(char* argv[]);

// The window program's file name, beside `typloom`.
inline constexpr const char* windowProgramName = "typloom-window";
