// Any bytes read from the desktop's key files (desktop entries, mimeapps.list) by the
// association check; and, for any program path a desktop entry can carry, the entry written for
// it reads back to the same path: escaping and quoting undo exactly (after env, for a path
// holding "%").
#include "fuzz_ports.h"

#include "files/desktop_entry.h"
#include "files/file_association.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const DesktopGroups groups = ParseDesktopEntry(text);
    for (const auto& [group, keys] : groups)
        for (const auto& [key, value] : keys) {
            FUZZ_CHECK(value.find('\n') == std::string::npos);
            std::vector<std::string> arguments;
            DesktopExecArguments(DesktopUnescape(value), arguments);
            for (const std::string& entry : DesktopListValues(value)) FUZZ_CHECK(!entry.empty());
        }

    FUZZ_CHECK(DesktopUnescape(DesktopEscape(text)) == text);
    std::vector<std::string> arguments;
    FUZZ_CHECK(DesktopExecArguments(DesktopExecQuote(text), arguments));
    FUZZ_CHECK(arguments.size() == 1 && arguments[0] == text);

    const std::string path = "/" + text;
    if (!DesktopPathAllowed(path)) return 0;
    const DesktopGroups written = ParseDesktopEntry(DesktopEntryFor(path));
    const auto entry = written.find("Desktop Entry");
    FUZZ_CHECK(entry != written.end());
    const auto exec = entry->second.find("Exec");
    FUZZ_CHECK(exec != entry->second.end());
    arguments.clear();
    FUZZ_CHECK(DesktopExecArguments(DesktopUnescape(exec->second), arguments));
    // A path holding "%" is run through env.
    const size_t program = path.find('%') != std::string::npos ? 1 : 0;
    FUZZ_CHECK(arguments.size() == program + 2 && (program == 0 || arguments[0] == "env"));
    FUZZ_CHECK(arguments[program] == path && arguments[program + 1] == "%f");
    return 0;
}
