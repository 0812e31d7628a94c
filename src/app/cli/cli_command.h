#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// One conversion of the command line: its option, what it needs, and how it runs. Adding one
// is a new file with its CliCommand and one line in the table of cli_commands.cpp (and, for a
// command that needs a display, one CliProvide in qt_command_line.cpp).

// What a command needs set up before it runs. Display: a QGuiApplication on the offscreen
// platform, for fonts (the picture characters' darkness) or for drawing SVG. Nothing more is
// ever made: no window, no About box, no file-association check.
enum class CliNeeds { nothing, display };

struct CliOption {
    const char* name; // "--columns"
    bool takesValue;  // followed by one argument
};

// The arguments of one run, checked against the command's options.
struct CliArgs {
    std::string operand;                       // the argument after the command's own option
    std::map<std::string, std::string> values; // options given, with their values ("" for flags)
    bool crlf = false;                         // lines end with CR LF instead of LF

    bool Has(const std::string& name) const { return values.count(name) != 0; }
};

struct CliCommand {
    const char* name;    // "--picture"
    const char* operand; // what follows it ("FILE"), or null when nothing does
    const char* usage;   // the rest of its synopsis, for --help
    const char* summary; // one line for --help
    CliNeeds needs;
    std::vector<CliOption> options;                  // beside --crlf, which every command takes
    int (*run)(const CliArgs& args, std::FILE* out); // null until provided
};

// Every command, in the order --help lists them. A command that needs a display has no `run`
// in `typloom`; the window program provides it (CliProvide) before running it.
std::vector<CliCommand>& CliCommands();
void CliProvide(const char* name, int (*run)(const CliArgs& args, std::FILE* out));

// A usage error: "typloom: MESSAGE" and a pointer to --help on standard error; returns 2.
int CliUsageError(const std::string& message);

// A whole number in [low, high] as CliNumber takes it, without a message.
bool CliParseNumber(const std::string& text, int low, int high, int& value);

// The value of a numeric option in [low, high], or `fallback` when it is not given. False after
// a usage error was written.
bool CliNumber(const CliArgs& args, const char* name, int low, int high, int fallback, int& value);

// The value of an option that is one of `words` (its index in `value`), or `fallback`.
bool CliChoice(const CliArgs& args, const char* name, const std::vector<const char*>& words,
               int fallback, int& value);
