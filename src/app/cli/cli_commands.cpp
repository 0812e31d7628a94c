/*
 * Keeps the one list of commands that help, lookup and dispatch share, and turns option strings
 * into numbers or word indexes for the commands. The list is handed out by reference, so a run
 * function put in by CliProvide is there at the next lookup. CliNumber and CliChoice report a bad
 * value themselves, so their callers just return the usage status.
 */
#include "app/cli/cli_command.h"

#include <cstdlib>

#include <cstring>

// The commands, each in its own file.
CliCommand BigTextCliCommand();
CliCommand BigTextFileCliCommand();
CliCommand PictureCliCommand();
CliCommand TableCliCommand();
CliCommand WrapCliCommand();

// Built at the first call; the order here is the order the help prints.
std::vector<CliCommand>& CliCommands() {
    static std::vector<CliCommand> commands = {
        PictureCliCommand(), TableCliCommand(),       WrapCliCommand(),
        BigTextCliCommand(), BigTextFileCliCommand(),
    };
    return commands;
}

// A name that matches no command changes nothing and is not reported.
void CliProvide(const char* name, int (*run)(const CliArgs& args, std::FILE* out)) {
    for (CliCommand& command : CliCommands())
        if (std::strcmp(command.name, name) == 0) command.run = run;
}

int CliUsageError(const std::string& message) {
    std::fprintf(stderr, "typloom: %s\nTry 'typloom --help'.\n", message.c_str());
    return 2;
}

// `value` is written only on success. "12x" fails because strtol stops at the x, not at the
// terminator.
bool CliParseNumber(const std::string& text, int low, int high, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || text[0] == '+' || text[0] == ' ' || number < low ||
        number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

// The fallback skips the range check, so callers pass one already in range.
bool CliNumber(const CliArgs& args, const char* name, int low, int high, int fallback, int& value) {
    const auto it = args.values.find(name);
    if (it == args.values.end()) {
        value = fallback;
        return true;
    }
    const std::string& text = it->second;
    if (!CliParseNumber(text, low, high, value)) {
        CliUsageError(std::string(name) + " needs a whole number from " + std::to_string(low) +
                      " to " + std::to_string(high) + ", not '" + text + "'");
        return false;
    }
    return true;
}

// The result is an index: with left, centre, right, full, "right" gives 2, so the order of `words`
// carries meaning.
bool CliChoice(const CliArgs& args, const char* name, const std::vector<const char*>& words,
               int fallback, int& value) {
    const auto it = args.values.find(name);
    if (it == args.values.end()) {
        value = fallback;
        return true;
    }
    for (size_t i = 0; i < words.size(); ++i)
        if (it->second == words[i]) {
            value = static_cast<int>(i);
            return true;
        }
    std::string list;
    for (const char* word : words) list += (list.empty() ? "" : ", ") + std::string(word);
    CliUsageError(std::string(name) + " takes one of " + list + ", not '" + it->second + "'");
    return false;
}
